/*
 * Plays the ironSource agent over a network with two fixed units, one for rewarded videos and one
 * for interstitials. Public calls load or show a unit, and the handlers set in the constructor
 * turn the network's answers into agent events, chosen by unit name. The video unit keeps itself
 * going: Init starts the first load, and a failed load, a failed show or a close asks for the
 * next. Interstitials load only on request, and no load of either kind starts before Init.
 */
#include "platform/sdk/ironsource/IronSourceSdk.h"

namespace Sdk {

namespace {

constexpr const char* kVideoUnit = "rewarded";
constexpr const char* kInterUnit = "interstitial";

}  // namespace

IronSourceSdk& IronSourceSdk::Agent()
{
    // Never destroyed: wrappers in other statics unsubscribe while the process ends.
    static IronSourceSdk* agent = new IronSourceSdk();
    return *agent;
}

IronSourceSdk::IronSourceSdk() : network_("ironsource")
{
    StandInAdNetwork::Events events;
    // The handlers capture this, which stays valid because Agent() never deletes the object.
    events.loaded = [this](const std::string& unit) {
        if (unit == kVideoUnit) {
            onRewardedVideoAvailabilityChanged.Raise(true);
        } else {
            onInterstitialAdReady.Raise();
        }
    };
    events.loadFailed = [this](const std::string& unit, const std::string& error) {
        // Videos have no load-failed event of their own: an empty load is reported as availability
        // false, without the error text. The new load requested here can fail too, so attempts
        // repeat while the agent is initialised.
        if (unit == kVideoUnit) {
            onRewardedVideoAvailabilityChanged.Raise(false);
            KeepVideoLoaded();
        } else {
            onInterstitialAdLoadFailed.Raise(IronSourceError{509, error});
        }
    };
    events.opened = [this](const std::string& unit) {
        if (unit == kVideoUnit) {
            onRewardedVideoAdOpened.Raise();
        } else {
            // One network event stands for two agent events, and handlers see opened before show
            // succeeded.
            onInterstitialAdOpened.Raise();
            onInterstitialAdShowSucceeded.Raise();
        }
    };
    events.rewarded = [this](const std::string&) {
        // The placement is copied under the lock and raised after its release, so a handler may
        // call ShowRewardedVideo without deadlocking on placementMutex_.
        std::string placement;
        {
            std::lock_guard lock(placementMutex_);
            placement = placement_;
        }
        onRewardedVideoAdRewarded.Raise(placement);
    };
    events.showFailed = [this](const std::string& unit, const std::string& error) {
        if (unit == kVideoUnit) {
            onRewardedVideoAdShowFailed.Raise(IronSourceError{kShowFailCode, error});
            KeepVideoLoaded();
        } else {
            onInterstitialAdShowFailed.Raise(IronSourceError{kShowFailCode, error});
        }
    };
    events.closed = [this](const std::string& unit) {
        if (unit == kVideoUnit) {
            // Handlers hear of the close before the next load is requested.
            onRewardedVideoAdClosed.Raise();
            KeepVideoLoaded();
        } else {
            onInterstitialAdClosed.Raise();
        }
    };
    network_.SetEvents(std::move(events));
}

void IronSourceSdk::Init(const std::string&)
{
    // The atomic increment lets just one caller see 1, so repeated or simultaneous calls start the
    // video loading once. The count must rise first, because KeepVideoLoaded does nothing while it
    // is 0.
    if (++initCount_ == 1) {
        KeepVideoLoaded();
    }
}

void IronSourceSdk::KeepVideoLoaded()
{
    if (initialized()) {
        network_.Load(kVideoUnit, true);
    }
}

void IronSourceSdk::SetUserId(const std::string&) {}

void IronSourceSdk::ShouldTrackNetworkState(bool) {}

void IronSourceSdk::OnApplicationPause(bool paused) { paused_ = paused; }

bool IronSourceSdk::IsRewardedVideoAvailable() const { return network_.IsLoaded(kVideoUnit); }

void IronSourceSdk::ShowRewardedVideo(const std::string& placement)
{
    {
        // The placement is stored before the show starts, so it is in place when the reward
        // handler reads it.
        std::lock_guard lock(placementMutex_);
        placement_ = placement;
    }
    network_.Show(kVideoUnit);
}

void IronSourceSdk::LoadInterstitial()
{
    if (initialized()) {
        network_.Load(kInterUnit, false);
    }
}

bool IronSourceSdk::IsInterstitialReady() const { return network_.IsLoaded(kInterUnit); }

void IronSourceSdk::ShowInterstitial(const std::string&) { network_.Show(kInterUnit); }

void IronSourceSdk::Reset()
{
    // Events without arguments share one type and fit in one list; those with arguments are
    // cleared one by one below.
    for (auto* event : {&onRewardedVideoAdOpened, &onRewardedVideoAdClosed, &onInterstitialAdReady,
                        &onInterstitialAdShowSucceeded, &onInterstitialAdClicked, &onInterstitialAdOpened,
                        &onInterstitialAdClosed}) {
        event->Clear();
    }
    onRewardedVideoAvailabilityChanged.Clear();
    onRewardedVideoAdRewarded.Clear();
    onRewardedVideoAdShowFailed.Clear();
    onInterstitialAdLoadFailed.Clear();
    onInterstitialAdShowFailed.Clear();
    // The count goes to 0 before the network is reset, so a callback arriving in between finds the
    // agent uninitialised and requests no new video.
    initCount_ = 0;
    paused_ = false;
    network_.Reset();
}

}  // namespace Sdk
