/*
 * Connects one ad type to the ironSource SDK, a single agent shared by the instances. Init sets
 * the user id, takes the identifiers, subscribes to the events of its own type and only then
 * starts the SDK. Interstitial readiness is asked of the agent each time, while video readiness is
 * the last availability report, kept in a flag. Show, close and fetch answers all come from the
 * event handlers; Present and Refresh just pass requests on.
 */
#include "ads/providers/IronSourceAdProvider.h"

#include "ads/config/AdNetworkDefaults.h"
#include "ads/providers/ProfileCounter.h"

#include "framework/util/Util.h"
#include "platform/engine/DeviceInfo.h"
#include "platform/sdk/ironsource/IronSourceSdk.h"
#include "profile/PlayerProfile.h"

namespace Orvel::Ads {

namespace {

Sdk::IronSourceSdk& Agent() { return Sdk::IronSourceSdk::Agent(); }

}  // namespace

bool IronSourceAdProvider::IsReady() const
{
    if (CurrentAdType == AdContentType::Interstitial) {
        return initialized_ && Agent().IsInterstitialReady();
    }
    // No check of initialized_ is needed: the flag rises only in a handler that Init subscribes.
    return ready_;
}

void IronSourceAdProvider::Init(Engine::GameObject*, std::shared_ptr<AdConfig> config)
{
    if (initialized_.exchange(true)) {
        return;
    }
    SetStatus("[IronSource] Init");
    Agent().SetUserId(Engine::DeviceInfo::deviceUniqueIdentifier());
    const bool video = CurrentAdType == AdContentType::RewardedVideo;
    TakeIdentifiers(std::move(config), AdNetworkDefaults::Get(Name(), video ? "videoPlacement" : "interPlacement"),
                    AdNetworkDefaults::Get(Name(), "appKey"), "");
    if (video) {
        Agent().ShouldTrackNetworkState(true);
        SubscribeVideo();
    } else {
        SubscribeInterstitial();
    }
    // Last, so events sent while the SDK starts already find their handlers.
    Agent().Init(AdKey());
}

void IronSourceAdProvider::SubscribeVideo()
{
    Sdk::IronSourceSdk& sdk = Agent();
    subscriptions_.Add(sdk.onRewardedVideoAvailabilityChanged, [this](bool available) {
        SetStatus(std::string("[IronSourceVideoAd] VideoAvailabilityChangedEvent: ") + (available ? "True" : "False"));
        ready_ = available;
        // A change in either direction ends a waiting fetch: true gives (true, ""), false gives
        // (false, "No ad available").
        AnswerFetch(available, available ? "" : "No ad available");
    });
    subscriptions_.Add(sdk.onRewardedVideoAdOpened, [] {
        ProfileCounter::Add(PlayerProfile::IronSourceStarted, PlayerProfile::SetIronSourceStarted);
    });
    subscriptions_.Add(sdk.onRewardedVideoAdRewarded, [this](const std::string&) {
        ProfileCounter::Add(PlayerProfile::IronSourceCompleted, PlayerProfile::SetIronSourceCompleted);
        AnswerShow(true);
        SetStatus("[IronSourceVideoAd] RewardedVideoAdRewardedEvent");
    });
    // After a reward the show slot is already empty and only the close is heard; without one, the
    // close is the show's only answer.
    subscriptions_.Add(sdk.onRewardedVideoAdClosed, [this] { AnswerClose(); });
    subscriptions_.Add(sdk.onRewardedVideoAdShowFailed, [this](const Sdk::IronSourceError& error) {
        SetStatus("[IronSourceVideoAd] SupersonicEvents_AdFailed: " + error.description);
        ready_ = false;
        // A video that fails to show is reported through the close slot; the show slot gets no
        // false here.
        AnswerClose();
        // Only these three codes also fail a waiting fetch. With 510 the caller gets the SDK's
        // description; with any other code the fetch keeps waiting for the next availability
        // report.
        if (error.code == 510 || error.code == 520 || error.code == 526) {
            AnswerFetch(false, error.description);
        }
    });
}

void IronSourceAdProvider::SubscribeInterstitial()
{
    Sdk::IronSourceSdk& sdk = Agent();
    subscriptions_.Add(sdk.onInterstitialAdReady, [this] { AnswerFetch(true, ""); });
    subscriptions_.Add(sdk.onInterstitialAdLoadFailed, [this](const Sdk::IronSourceError& error) {
        AnswerFetch(false, error.description);
    });
    // Opened and show-succeeded both come: the emptied slot answers once.
    subscriptions_.Add(sdk.onInterstitialAdOpened, [this] { AnswerShow(true); });
    subscriptions_.Add(sdk.onInterstitialAdShowSucceeded, [this] { AnswerShow(true); });
    subscriptions_.Add(sdk.onInterstitialAdShowFailed, [this](const Sdk::IronSourceError&) { AnswerShow(false); });
    subscriptions_.Add(sdk.onInterstitialAdClosed, [this] { AnswerClose(); });
}

void IronSourceAdProvider::Refresh()
{
    // Videos load by themselves inside the SDK.
    if (CurrentAdType == AdContentType::Interstitial && initialized_ && Util::IsInternetReachable()) {
        Agent().LoadInterstitial();
    }
}

void IronSourceAdProvider::Present()
{
    if (CurrentAdType == AdContentType::Interstitial) {
        Agent().ShowInterstitial(AdId());
        return;
    }
    // Cleared before the call: done afterwards, it could wipe out an availability report that came
    // in meanwhile.
    ready_ = false;
    Agent().ShowRewardedVideo(AdId());
}

std::string IronSourceAdProvider::status() const
{
    // Copied under the lock, since SDK threads replace the text.
    std::lock_guard lock(statusMutex_);
    return status_;
}

void IronSourceAdProvider::SetStatus(std::string text)
{
    std::lock_guard lock(statusMutex_);
    status_ = std::move(text);
}

}  // namespace Orvel::Ads
