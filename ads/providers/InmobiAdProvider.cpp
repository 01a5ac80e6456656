/*
 * Turns the events of one InMobi ad object into a readiness flag and the base's answers. Init
 * takes the placement, makes the plugin and then the ad, and subscribes; Refresh and Present only
 * ask the ad to load or show, and everything after that arrives as events. An interstitial
 * succeeds when it displays, a video when its reward action completes.
 */
#include "ads/providers/InmobiAdProvider.h"

#include "ads/config/AdNetworkDefaults.h"

#include "framework/util/Util.h"

namespace Orvel::Ads {

InmobiAdProvider::~InmobiAdProvider()
{
    // Before the ad object goes, so no event reaches a half-gone wrapper.
    subscriptions_.Clear();
}

void InmobiAdProvider::Init(Engine::GameObject*, std::shared_ptr<AdConfig> config)
{
    // Tests and sets in one step, so a second call leaves before it could replace the ad or
    // subscribe again.
    if (initialized_.exchange(true)) {
        return;
    }
    const bool video = CurrentAdType == AdContentType::RewardedVideo;
    TakeIdentifiers(std::move(config), "", "",
                    AdNetworkDefaults::Get(Name(), video ? "videoPlacement" : "interPlacement"));
    if (!inmobiPlugin) {
        inmobiPlugin = std::make_unique<Sdk::InMobiPlugin>(AdNetworkDefaults::Get(Name(), "accountId"));
    }
    // Needs the identifiers taken above: AdScreen() is the placement.
    ad_ = video ? inmobiPlugin->CreateRewardedVideo(AdScreen()) : inmobiPlugin->CreateInterstitial(AdScreen());
    Sdk::InMobiAd::Events& events = ad_->events();
    subscriptions_.Add(events.onAdLoadSucceeded, [this] {
        ready_ = true;
        AnswerFetch(true, "");
    });
    subscriptions_.Add(events.onAdLoadFailed, [this](const std::string& error) {
        ready_ = false;
        AnswerFetch(false, error);
    });
    subscriptions_.Add(events.onAdReceived, [this] { ready_ = true; });
    // A video gets no answer yet, since being displayed earns nothing. Watched through, it answers
    // true at the reward and then the close; dismissed early, only the close.
    subscriptions_.Add(events.onAdDisplayed, [this] {
        ready_ = false;
        if (CurrentAdType == AdContentType::Interstitial) {
            AnswerShow(true);
        }
    });
    subscriptions_.Add(events.onAdDisplayFailed, [this] { AnswerShow(false); });
    subscriptions_.Add(events.onAdDismissed, [this] {
        ready_ = false;
        AnswerClose();
    });
    subscriptions_.Add(events.onAdWillDisplay, [] {});
    subscriptions_.Add(events.onAdInteraction, [] {});
    subscriptions_.Add(events.onUserLeftApplication, [] {});
    // Interstitials have no reward, so only a video listens for one.
    if (video) {
        subscriptions_.Add(events.onAdRewardActionCompleted, [this](const std::string&, int) {
            ready_ = false;
            AnswerShow(true);
        });
    }
}

void InmobiAdProvider::Refresh()
{
    if (initialized_ && ad_ && Util::IsInternetReachable()) {
        ad_->Load();
    }
}

void InmobiAdProvider::Present()
{
    // Readiness is cleared by the SDK's events, not here.
    if (ad_) {
        ad_->Show();
    }
}

}  // namespace Orvel::Ads
