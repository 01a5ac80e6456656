/*
 * Holds two wrappers over the shared Mintegral SDK: one for rewarded videos and plain
 * interstitials, and one derived from it for interstitial videos. The base's Init does the common
 * work: identifiers, SDK start, subscriptions, then unit registration. The derived class supplies
 * its own events, default unit and plugin call to that sequence, and has its own delayed Refresh
 * and its own Present. In both, AdId is the app id, AdKey the API key and AdScreen the ad unit.
 */
#include "ads/providers/MobVistaAdProvider.h"

#include "ads/config/AdNetworkDefaults.h"

#include "framework/util/Util.h"
#include "platform/sdk/mintegral/MintegralSdk.h"

namespace Orvel::Ads {

namespace {

Sdk::MintegralSdk& Mintegral() { return Sdk::MintegralSdk::Instance(); }

// Both wrappers share the network's defaults under the plain wrapper's name.
std::string Default(std::string_view key) { return AdNetworkDefaults::Get("mobv", key); }

}  // namespace

bool MobVistaAdProvider::IsReady() const
{
    const std::string unit = AdScreen();
    // No unit means nothing to ask the SDK about, as before Init has taken the identifiers.
    if (unit.empty()) {
        return false;
    }
    return CurrentAdType == AdContentType::RewardedVideo ? Mintegral().IsVideoReadyToPlay(unit) : ready_.load();
}

// The five events SubscribeInterstitial listens to. The derived wrapper returns the interstitial
// video's five in the same order, so one set of handlers serves both; a swapped pair would send
// answers to the wrong slot.
MobVistaAdProvider::InterstitialEvents MobVistaAdProvider::Events() const
{
    Sdk::MintegralSdk& sdk = Mintegral();
    return {sdk.onInterstitialLoadedEvent, sdk.onInterstitialFailedEvent, sdk.onInterstitialShownEvent,
            sdk.onInterstitialDismissedEvent, sdk.onInterstitialShownFailedEvent};
}

std::string MobVistaAdProvider::DefaultInterstitialUnit() const { return Default("interUnit"); }

void MobVistaAdProvider::LoadPlugins()
{
    Mintegral().LoadInterstitialPluginsForAdUnits({{AdScreen(), Sdk::MTGInterstitialInfo::AdCategory::All}});
}

void MobVistaAdProvider::Init(Engine::GameObject*, std::shared_ptr<AdConfig> config)
{
    // The flag rises at the start, so a repeated call neither restarts the SDK nor doubles the
    // subscriptions.
    if (initialized_.exchange(true)) {
        return;
    }
    const bool video = CurrentAdType == AdContentType::RewardedVideo;
    TakeIdentifiers(std::move(config), Default("appId"), Default("apiKey"),
                    video ? Default("videoUnit") : DefaultInterstitialUnit());
    // Needs the identifiers from the step above, and comes before any unit is registered.
    Mintegral().InitMBSDK(AdId(), AdKey());
    if (video) {
        SubscribeVideo();
        Mintegral().LoadRewardedVideoPluginsForAdUnits({AdScreen()});
    } else {
        SubscribeInterstitial();
        LoadPlugins();
    }
}

void MobVistaAdProvider::SubscribeVideo()
{
    Sdk::MintegralSdk& sdk = Mintegral();
    subscriptions_.Add(sdk.onRewardedVideoLoadedSuccessfulEvent, [this](const std::string&) { AnswerFetch(true, ""); });
    subscriptions_.Add(sdk.onRewardedVideoLoadedFailedEvent, [this](const std::string& message) {
        AnswerFetch(false, message);
        // A show still waiting when its load fails is ended as closed without a reward; with no
        // show waiting the slot is empty and nothing happens.
        AnswerClose();
    });
    subscriptions_.Add(sdk.onRewardedVideoClosedEvent, [this](const std::optional<Sdk::MTGRewardData>& reward) {
        // Only a reward marked converted earns true, and it goes out before the close. No reward
        // data, or converted false, gives the close alone.
        if (reward && reward->converted) {
            AnswerShow(true);
        }
        AnswerClose();
    });
    subscriptions_.Add(sdk.onRewardedVideoShownFailedEvent, [this](const std::string&) { AnswerShow(false); });
}

void MobVistaAdProvider::SubscribeInterstitial()
{
    const InterstitialEvents events = Events();
    subscriptions_.Add(events.loaded, [this](const std::string& text) {
        ready_ = true;
        AnswerFetch(true, "");
        Log("[mobvvi-I] HandleInterLoaded: " + text);
    });
    subscriptions_.Add(events.failed, [this](const std::string& message) {
        ready_ = false;
        AnswerFetch(false, message);
        Log("[mobvvi-I] HandleInterLoadFailed: " + message);
    });
    // Being shown is already the success, so a dismissal later only adds the close. The flag drops
    // here because the loaded ad is now used up.
    subscriptions_.Add(events.shown, [this] {
        ready_ = false;
        AnswerShow(true);
        Log("[mobvvi-I] HandleInterShown: ");
    });
    subscriptions_.Add(events.dismissed, [this] {
        ready_ = false;
        AnswerClose();
        Log("[mobvvi-I] HandleInterClosed ");
    });
    subscriptions_.Add(events.shownFailed, [this](const std::string& message) {
        ready_ = false;
        AnswerShow(false);
        Log("[mobvvi-I] HandleInterShownFailed: " + message);
    });
}

void MobVistaAdProvider::Refresh()
{
    if (!initialized_ || !Util::IsInternetReachable()) {
        return;
    }
    if (CurrentAdType == AdContentType::RewardedVideo) {
        Mintegral().RequestRewardedVideo(AdScreen());
    } else {
        Mintegral().RequestInterstitialAd(AdScreen());
    }
}

void MobVistaAdProvider::Present()
{
    if (CurrentAdType == AdContentType::RewardedVideo) {
        Mintegral().ShowRewardedVideo(AdScreen(), "rewardid", "userId");
    } else {
        Mintegral().ShowInterstitialAd(AdScreen());
    }
}

// ---------------------------------------------------------------- interstitial videos

MobVistaAdVinterProvider::~MobVistaAdVinterProvider()
{
    // A load still waiting would call into this wrapper after it is gone.
    // No line here: the last wrappers go while the process ends, after the
    // settings that switch the debug lines may be gone.
    for (const auto& job : loads_) {
        job->Kill();
    }
}

MobVistaAdProvider::InterstitialEvents MobVistaAdVinterProvider::Events() const
{
    Sdk::MintegralSdk& sdk = Mintegral();
    return {sdk.onInterstitialVideoLoadedEvent, sdk.onInterstitialVideoLoadFailedEvent,
            sdk.onInterstitialVideoShownEvent, sdk.onInterstitialVideoDismissedEvent,
            sdk.onInterstitialVideoShownFailedEvent};
}

std::string MobVistaAdVinterProvider::DefaultInterstitialUnit() const { return Default("interVideoUnit"); }

void MobVistaAdVinterProvider::LoadPlugins()
{
    Mintegral().LoadInterstitialVideoPluginsForAdUnits({{AdScreen(), Sdk::MTGInterstitialInfo::AdCategory::All}});
}

void MobVistaAdVinterProvider::Init(Engine::GameObject* go, std::shared_ptr<AdConfig> config)
{
    // Keeps the line to the first call; the base's Init makes the real check.
    if (!initialized_) {
        Log("[mobvvi-I] Init ");
    }
    MobVistaAdProvider::Init(go, std::move(config));
}

void MobVistaAdVinterProvider::Refresh()
{
    Log("[mobvvi] Refresh ");
    if (!initialized_ || !Util::IsInternetReachable()) {
        return;
    }
    // Finished jobs go first, so the list holds only loads still waiting and does not grow with
    // each Refresh. Waiting ones are kept: two calls within the delay send two requests.
    std::erase_if(loads_, [](const std::shared_ptr<Job>& job) { return job->HasEnded(); });
    // Kept so the destructor can stop it: the routine uses this wrapper again after its wait.
    loads_.push_back(Job::Create(LoadInterstitial()));
}

Engine::Routine MobVistaAdVinterProvider::LoadInterstitial()
{
    // The wait is in real time. The unit is read after it, so the request uses the identifier held
    // at that moment.
    co_await Engine::WaitForSecondsRealtime{kLoadDelaySeconds};
    Log("[mobvvi] LoadInterstitial ");
    Mintegral().RequestInterstitialVideo(AdScreen());
}

// Replaces the base's version, whose calls would show a plain interstitial instead of the
// interstitial video.
void MobVistaAdVinterProvider::Present()
{
    Log("[mobvvi]  ShowAd");
    Mintegral().ShowInterstitialVideo(AdScreen());
}

void MobVistaAdVinterProvider::Log(std::string_view line) const { Util::LogDebugMsg(line); }

}  // namespace Orvel::Ads
