/*
 * Turns the "configs" array into shared item objects on first use and answers lookups by scanning
 * that list. Lookups hand out the same objects, so an identifier edited through one is seen
 * wherever that item is held.
 */
#include "ads/config/AdSettingConfig.h"

namespace Orvel::Ads {

const AdSettingConfig::ConfigList& AdSettingConfig::AdConfigList()
{
    if (!configs_) {
        // When no list can be read an empty one is stored, so the read is not repeated.
        configs_ = GetModelListFromArray("configs", [](Core::DocRef item) { return std::make_shared<AdConfig>(item); })
                       .value_or(ConfigList{});
    }
    return *configs_;
}

std::shared_ptr<AdConfig> AdSettingConfig::GetConfig(std::string_view provider, std::string_view adType)
{
    for (const auto& item : AdConfigList()) {
        if (item->ProviderName() == provider && item->AdType() == adType) {
            return item;
        }
    }
    return nullptr;
}

AdSettingConfig::ConfigList AdSettingConfig::GetConfigForType(std::string_view adType)
{
    ConfigList found;
    for (const auto& item : AdConfigList()) {
        if (item->AdType() == adType) {
            found.push_back(item);
        }
    }
    return found;
}

void AdSettingConfig::UpdateAdConfigByAdTypeAndProv(std::string_view provider, std::string_view adType,
                                                    std::string adId, std::string adKey, std::string screen)
{
    // Only the first match changes; without a match nothing does. An empty argument makes that
    // identifier come from the document again at its next read.
    if (const auto item = GetConfig(provider, adType)) {
        item->SetAdId(std::move(adId));
        item->SetAdKey(std::move(adKey));
        item->SetAdScreen(std::move(screen));
    }
}

}  // namespace Orvel::Ads
