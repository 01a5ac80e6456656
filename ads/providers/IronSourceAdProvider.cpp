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

template <class Event, class Handler>
std::function<void()> Subscribe(Event& event, Handler handler)
{
    const std::size_t token = event.Add(std::move(handler));
    return [&event, token] { event.Remove(token); };
}

}  // namespace

IronSourceAdProvider::~IronSourceAdProvider()
{
    for (const auto& remove : unsubscribe_) {
        remove();
    }
}

bool IronSourceAdProvider::IsReady() const
{
    if (CurrentAdType == AdContentType::Interstitial) {
        return initialized_ && Agent().IsInterstitialReady();
    }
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
    Agent().Init(AdKey());
}

void IronSourceAdProvider::SubscribeVideo()
{
    Sdk::IronSourceSdk& sdk = Agent();
    unsubscribe_.push_back(Subscribe(sdk.onRewardedVideoAvailabilityChanged, [this](bool available) {
        SetStatus(std::string("[IronSourceVideoAd] VideoAvailabilityChangedEvent: ") + (available ? "True" : "False"));
        ready_ = available;
        AnswerFetch(available, available ? "" : "No ad available");
    }));
    unsubscribe_.push_back(Subscribe(sdk.onRewardedVideoAdOpened, [] {
        ProfileCounter::Add(PlayerProfile::IronSourceStarted, PlayerProfile::SetIronSourceStarted);
    }));
    unsubscribe_.push_back(Subscribe(sdk.onRewardedVideoAdRewarded, [this](const std::string&) {
        ProfileCounter::Add(PlayerProfile::IronSourceCompleted, PlayerProfile::SetIronSourceCompleted);
        AnswerShow(true);
        SetStatus("[IronSourceVideoAd] RewardedVideoAdRewardedEvent");
    }));
    unsubscribe_.push_back(Subscribe(sdk.onRewardedVideoAdClosed, [this] { AnswerClose(); }));
    unsubscribe_.push_back(Subscribe(sdk.onRewardedVideoAdShowFailed, [this](const Sdk::IronSourceError& error) {
        SetStatus("[IronSourceVideoAd] SupersonicEvents_AdFailed: " + error.description);
        ready_ = false;
        AnswerClose();
        if (error.code == 510 || error.code == 520 || error.code == 526) {
            AnswerFetch(false, error.description);
        }
    }));
}

void IronSourceAdProvider::SubscribeInterstitial()
{
    Sdk::IronSourceSdk& sdk = Agent();
    unsubscribe_.push_back(Subscribe(sdk.onInterstitialAdReady, [this] { AnswerFetch(true, ""); }));
    unsubscribe_.push_back(Subscribe(sdk.onInterstitialAdLoadFailed, [this](const Sdk::IronSourceError& error) {
        AnswerFetch(false, error.description);
    }));
    // Opened and show-succeeded both come: the emptied slot answers once.
    unsubscribe_.push_back(Subscribe(sdk.onInterstitialAdOpened, [this] { AnswerShow(true); }));
    unsubscribe_.push_back(Subscribe(sdk.onInterstitialAdShowSucceeded, [this] { AnswerShow(true); }));
    unsubscribe_.push_back(
        Subscribe(sdk.onInterstitialAdShowFailed, [this](const Sdk::IronSourceError&) { AnswerShow(false); }));
    unsubscribe_.push_back(Subscribe(sdk.onInterstitialAdClosed, [this] { AnswerClose(); }));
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
    ready_ = false;
    Agent().ShowRewardedVideo(AdId());
}

std::string IronSourceAdProvider::status() const
{
    std::lock_guard lock(statusMutex_);
    return status_;
}

void IronSourceAdProvider::SetStatus(std::string text)
{
    std::lock_guard lock(statusMutex_);
    status_ = std::move(text);
}

}  // namespace Orvel::Ads
