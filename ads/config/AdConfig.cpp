/*
 * Resolves the item's identifiers lazily: an override in memory wins, otherwise the document's
 * value is read and kept as the override, so later calls skip the document.
 */
#include "ads/config/AdConfig.h"

namespace Orvel::Ads {

namespace {

std::string WithDefault(const AdConfig& config, std::string& overrideValue, const char* key, const char* fallback)
{
    if (!overrideValue.empty()) {
        return overrideValue;
    }
    std::string value = config.GetString(key).value_or("");
    // An empty document value counts as missing, so both give the fallback. Once stored, "nokey"
    // is returned like an override until a setter replaces it; setting an empty string makes the
    // next call read the document again.
    overrideValue = value.empty() ? fallback : value;
    return overrideValue;
}

}  // namespace

std::string AdConfig::AdId()
{
    if (adId_.empty()) {
        adId_ = GetString("aid").value_or("");
    }
    return adId_;
}

std::string AdConfig::AdKey() { return WithDefault(*this, adKey_, "ak", "nokey"); }

std::string AdConfig::AdScreen() { return WithDefault(*this, adScreen_, "as", "noscreen"); }

std::string AdConfig::ToString()
{
    return "[AdConfig: AdType=" + AdType() + ", AdId=" + AdId() + ", AdKey=" + AdKey() + ", AdScreen=" + AdScreen() +
           ", ProviderName=" + ProviderName() + ", IsActive=" + (IsActive() ? "True" : "False") +
           ", Priority=" + std::to_string(Priority()) + ", Group=" + std::to_string(Group()) + "]";
}

}  // namespace Orvel::Ads
