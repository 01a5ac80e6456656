/*
 * Plays the MoPub SDK over one network whose units carry a kind prefix. InitializeSdk turns the
 * receiver on at once and queues the step that marks the SDK initialised. Until that step has run
 * and the ad unit's plugin is loaded, requests are counted but go no further. Network callbacks
 * choose the video or interstitial event by prefix and pass on the ad unit under the game's own
 * name.
 */
#include "platform/sdk/mopub/MoPubSdk.h"

#include <string_view>

namespace Sdk {

namespace {

// Each prefix must hold a single colon, at its end, because AdUnit cuts after the first one. An ad
// unit may contain colons itself: "video:a:b" gives back "a:b".
constexpr std::string_view kVideo = "video:";
constexpr std::string_view kInter = "interstitial:";

bool IsVideo(const std::string& unit) { return unit.starts_with(kVideo); }

// The ad unit as the game named it.
std::string AdUnit(const std::string& unit) { return unit.substr(unit.find(':') + 1); }

std::string VideoUnit(const std::string& adUnit) { return std::string(kVideo) + adUnit; }

std::string InterUnit(const std::string& adUnit) { return std::string(kInter) + adUnit; }

}  // namespace

MoPubSdk& MoPubSdk::Instance()
{
    // Never destroyed: wrappers in other statics unsubscribe while the process ends.
    static MoPubSdk* sdk = new MoPubSdk();
    return *sdk;
}

MoPubSdk::MoPubSdk() : network_("mopub")
{
    StandInAdNetwork::Events events;
    // Both events have the same type, so the conditional yields the chosen member itself and not a
    // copy, and its own handlers are called.
    events.loaded = [this](const std::string& unit) {
        (IsVideo(unit) ? OnRewardedVideoLoadedEvent : OnInterstitialLoadedEvent).Raise(AdUnit(unit));
    };
    events.loadFailed = [this](const std::string& unit, const std::string& error) {
        (IsVideo(unit) ? OnRewardedVideoFailedEvent : OnInterstitialFailedEvent).Raise(AdUnit(unit), error);
    };
    events.opened = [this](const std::string& unit) {
        (IsVideo(unit) ? OnRewardedVideoShownEvent : OnInterstitialShownEvent).Raise(AdUnit(unit));
    };
    events.rewarded = [this](const std::string& unit) {
        OnRewardedVideoReceivedRewardEvent.Raise(AdUnit(unit), "coins", 1.0f);
    };
    events.showFailed = [this](const std::string& unit, const std::string& error) {
        if (IsVideo(unit)) {
            OnRewardedVideoFailedToPlayEvent.Raise(AdUnit(unit), error);
        }
    };
    events.closed = [this](const std::string& unit) {
        (IsVideo(unit) ? OnRewardedVideoClosedEvent : OnInterstitialDismissedEvent).Raise(AdUnit(unit));
    };
    network_.SetEvents(std::move(events));
}

void MoPubSdk::InitializeSdk(const std::string& adUnitId, const std::vector<std::string>&, bool, int logLevel)
{
    // Every call is counted and sets the log level, even one that returns early below.
    ++initCount_;
    logLevel_ = logLevel;
    // The exchange returns the old value, so the first call since the start or a Reset gets false
    // and goes on. Later or simultaneous calls get true and stop, which keeps the initialised
    // event from being queued twice.
    if (receiver_.exchange(true)) {
        return;
    }
    // The ad unit id is captured by value, since the caller's string may be gone when the queued
    // step runs. The flag is set before the event, so a handler can request ads at once.
    network_.Later([this, adUnitId] {
        sdkInitialized_ = true;
        OnSdkInitializedEvent.Raise(adUnitId);
    });
}

// Expects the prefixed name, so a plugin loaded for an interstitial does not count for a video
// with the same ad unit.
bool MoPubSdk::HasPlugin(const std::string& unit) const
{
    std::lock_guard lock(pluginMutex_);
    return plugins_.contains(unit);
}

void MoPubSdk::LoadInterstitialPluginsForAdUnits(const std::vector<std::string>& adUnits)
{
    std::lock_guard lock(pluginMutex_);
    for (const auto& adUnit : adUnits) {
        plugins_.insert(InterUnit(adUnit));
    }
}

void MoPubSdk::LoadRewardedVideoPluginsForAdUnits(const std::vector<std::string>& adUnits)
{
    std::lock_guard lock(pluginMutex_);
    for (const auto& adUnit : adUnits) {
        plugins_.insert(VideoUnit(adUnit));
    }
}

void MoPubSdk::RequestInterstitialAd(const std::string& adUnit, const std::string&, const std::string&)
{
    // The count rises even when the check below drops the request, which happens without a failure
    // event.
    ++interstitialRequests_;
    if (sdkInitialized_ && HasPlugin(InterUnit(adUnit))) {
        network_.Load(InterUnit(adUnit), false);
    }
}

void MoPubSdk::ShowInterstitialAd(const std::string& adUnit) { network_.Show(InterUnit(adUnit)); }

void MoPubSdk::RequestRewardedVideo(const std::string& adUnit, const std::vector<std::string>&, const std::string&,
                                    const std::string&, double, double, const std::string&)
{
    ++rewardedVideoRequests_;
    if (sdkInitialized_ && HasPlugin(VideoUnit(adUnit))) {
        network_.Load(VideoUnit(adUnit), true);
    }
}

bool MoPubSdk::HasRewardedVideo(const std::string& adUnit) const { return network_.IsLoaded(VideoUnit(adUnit)); }

std::vector<MoPubSdk::Reward> MoPubSdk::GetAvailableRewards(const std::string& adUnit) const
{
    // There is no reward to list until the video is loaded. After that it is one fixed entry, with
    // the same label and amount as the reward event.
    if (!HasRewardedVideo(adUnit)) {
        return {};
    }
    return {Reward{"coins", 1}};
}

void MoPubSdk::ShowRewardedVideo(const std::string& adUnit, const std::string&) { network_.Show(VideoUnit(adUnit)); }

void MoPubSdk::Reset()
{
    // The events here all take a single string and so share one type; those with other arguments
    // are cleared singly below.
    for (auto* event : {&OnSdkInitializedEvent, &OnInterstitialLoadedEvent, &OnInterstitialShownEvent,
                        &OnInterstitialClickedEvent, &OnInterstitialDismissedEvent, &OnInterstitialExpiredEvent,
                        &OnRewardedVideoLoadedEvent, &OnRewardedVideoExpiredEvent, &OnRewardedVideoShownEvent,
                        &OnRewardedVideoClickedEvent, &OnRewardedVideoClosedEvent,
                        &OnRewardedVideoLeavingApplicationEvent}) {
        event->Clear();
    }
    OnInterstitialFailedEvent.Clear();
    OnRewardedVideoFailedEvent.Clear();
    OnRewardedVideoFailedToPlayEvent.Clear();
    OnRewardedVideoReceivedRewardEvent.Clear();
    network_.Reset();
    receiver_ = false;
    sdkInitialized_ = false;
    initCount_ = 0;
    logLevel_ = kLogLevelNone;
    interstitialRequests_ = 0;
    rewardedVideoRequests_ = 0;
    // Only the plugin set needs this lock, so it is taken after the network has been reset.
    std::lock_guard lock(pluginMutex_);
    plugins_.clear();
}

}  // namespace Sdk
