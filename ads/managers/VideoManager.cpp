/*
 * Makes the rewarded-video wrappers by network name and puts a refresh pass in front of each show.
 * The base class keeps the list and picks the provider; this class adds only the factory and that
 * extra pass.
 */
#include "ads/managers/VideoManager.h"

#include "ads/providers/AdColonyAdProvider.h"
#include "ads/providers/AdMobProvider.h"
#include "ads/providers/AppNextAdProvider.h"
#include "ads/providers/InmobiAdProvider.h"
#include "ads/providers/IronSourceAdProvider.h"
#include "ads/providers/MoPubProvider.h"
#include "ads/providers/MobVistaAdProvider.h"
#include "ads/providers/PokktVideoAdProvider.h"
#include "ads/providers/ZaprAdProvider.h"

namespace Orvel::Ads {

bool VideoManager::ShowAd(IAdProvider::ShowCallback callback, IAdProvider::CloseCallback closeCallback)
{
    // Checked first, because a pass over an empty list would still move the tier on and clear the
    // throttle.
    if (Providers().empty()) {
        return false;
    }
    Refresh();
    // The qualified call runs the base version; an unqualified one would call this override again
    // without end.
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
        // Neither the constructor nor Init subscribes. Without this call no ad would be stored, so
        // IsReady would stay false and fetches and shows would go unanswered.
        made->AddEvents();
        return made;
    }
    if (name == "appnext") {
        return std::make_unique<AppNextAdProvider>(AdContentType::RewardedVideo);
    }
    if (name == "inmobi") {
        return std::make_unique<InmobiAdProvider>(AdContentType::RewardedVideo);
    }
    if (name == "mop") {
        return std::make_unique<MoPubProvider>(AdContentType::RewardedVideo);
    }
    if (name == "mobv") {
        return std::make_unique<MobVistaAdProvider>(AdContentType::RewardedVideo);
    }
    // A name without a video wrapper gives null, and Make then adds nothing to the list.
    return nullptr;
}

}  // namespace Orvel::Ads
