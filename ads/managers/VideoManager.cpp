#include "ads/managers/VideoManager.h"

#include "ads/providers/AdColonyAdProvider.h"
#include "ads/providers/AdMobProvider.h"
#include "ads/providers/IronSourceAdProvider.h"
#include "ads/providers/PokktVideoAdProvider.h"
#include "ads/providers/ZaprAdProvider.h"

namespace Orvel::Ads {

bool VideoManager::ShowAd(IAdProvider::ShowCallback callback, IAdProvider::CloseCallback closeCallback)
{
    if (Providers().empty()) {
        return false;
    }
    Refresh();
    return IAdManager::ShowAd(std::move(callback), std::move(closeCallback));
}

std::unique_ptr<IAdProvider> VideoManager::Create(std::string_view name) const
{
    if (name == "iron") {
        return std::make_unique<IronSourceAdProvider>(AdContentType::RewardedVideo);
    }
    if (name == "pokkt") {
        auto made = std::make_unique<PokktVideoAdProvider>();
        made->AddEvents();
        return made;
    }
    if (name == "zapr") {
        return std::make_unique<ZaprAdProvider>();
    }
    if (name == "admob") {
        return std::make_unique<AdMobProvider>(AdContentType::RewardedVideo);
    }
    if (name == "adc") {
        auto made = std::make_unique<AdColonyAdProvider>();
        made->AddEvents();
        return made;
    }
    return nullptr;
}

}  // namespace Orvel::Ads
