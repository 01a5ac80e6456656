/*
 * Plays the Mintegral SDK over one network that serves three kinds of ad. Each ad unit gets a kind
 * prefix before it reaches the network, and the constructor's handlers read that prefix to choose
 * which event to raise. A request passes only after InitMBSDK and once the unit's plugin is
 * loaded, while show calls go straight to the network. A video's reward is remembered when it is
 * earned and reported at its close.
 */
#include "platform/sdk/mintegral/MintegralSdk.h"

#include <string_view>

namespace Sdk {

namespace {

// Network units carry their kind, so one unit name may serve two kinds.
constexpr std::string_view kVideo = "rv:";
constexpr std::string_view kInter = "it:";
constexpr std::string_view kInterVideo = "iv:";

// Builds the name the network and both sets use: kind "rv:" and ad unit "42" give "rv:42".
std::string Unit(std::string_view kind, const std::string& adUnit) { return std::string(kind) + adUnit; }

// The length of kVideo is cut off whatever the kind, so the three prefixes must stay equally long.
// With three characters each, "iv:42" gives "42".
std::string AdUnit(const std::string& unit) { return unit.substr(kVideo.size()); }

}  // namespace

MintegralSdk& MintegralSdk::Instance()
{
    // Never destroyed: wrappers in other statics unsubscribe while the process ends.
    static MintegralSdk* sdk = new MintegralSdk();
    return *sdk;
}

MintegralSdk::MintegralSdk() : network_("mintegral")
{
    StandInAdNetwork::Events events;
    events.loaded = [this](const std::string& unit) {
        if (unit.starts_with(kVideo)) {
            onRewardedVideoLoadedSuccessfulEvent.Raise(AdUnit(unit));
        } else if (unit.starts_with(kInter)) {
            // Interstitial loaded events carry a message rather than the bare ad unit: "it:7" is
            // raised as "loaded 7", where the video event above would pass just "7".
            onInterstitialLoadedEvent.Raise("loaded " + AdUnit(unit));
        } else {
            onInterstitialVideoLoadedEvent.Raise("loaded " + AdUnit(unit));
        }
    };
    events.loadFailed = [this](const std::string& unit, const std::string& error) {
        if (unit.starts_with(kVideo)) {
            // Only the error text is passed on, so a handler cannot tell from the event which ad
            // unit failed.
            onRewardedVideoLoadedFailedEvent.Raise(error);
        } else if (unit.starts_with(kInter)) {
            onInterstitialFailedEvent.Raise(error);
        } else {
            onInterstitialVideoLoadFailedEvent.Raise(error);
        }
    };
    // A rewarded video has no shown event, so its prefix matches neither branch and nothing is
    // raised. That is why the second kind is tested by name here instead of falling into a plain
    // else.
    events.opened = [this](const std::string& unit) {
        if (unit.starts_with(kInter)) {
            onInterstitialShownEvent.Raise();
        } else if (unit.starts_with(kInterVideo)) {
            onInterstitialVideoShownEvent.Raise();
        }
    };
    // Nothing is raised yet; the unit is only marked for the closed handler to find.
    events.rewarded = [this](const std::string& unit) {
        std::lock_guard lock(mutex_);
        rewarded_.insert(unit);
    };
    events.showFailed = [this](const std::string& unit, const std::string& error) {
        if (unit.starts_with(kVideo)) {
            onRewardedVideoShownFailedEvent.Raise(error);
        } else if (unit.starts_with(kInter)) {
            onInterstitialShownFailedEvent.Raise(error);
        } else {
            onInterstitialVideoShownFailedEvent.Raise(error);
        }
    };
    events.closed = [this](const std::string& unit) {
        if (unit.starts_with(kVideo)) {
            bool converted = false;
            {
                std::lock_guard lock(mutex_);
                // Erasing reads and clears the mark in one step. A video that earned its reward
                // gives 1 and converted true; one closed without it gives 0 and false. The mark
                // cannot carry over to the next show, and the lock is released before the event so
                // handlers may call back into this object.
                converted = rewarded_.erase(unit) > 0;
            }
            onRewardedVideoClosedEvent.Raise(MTGRewardData{"coins", "1", converted});
        } else if (unit.starts_with(kInter)) {
            onInterstitialDismissedEvent.Raise();
        } else {
            onInterstitialVideoDismissedEvent.Raise();
        }
    };
    network_.SetEvents(std::move(events));
}

void MintegralSdk::InitMBSDK(const std::string&, const std::string&) { ++initCount_; }

// Takes the prefixed unit name. A request made before initialisation or without a plugin is
// dropped silently, with no failure event. The mutex covers the check alone and is free again when
// the network is called.
void MintegralSdk::Request(const std::string& unit, bool rewarded)
{
    {
        std::lock_guard lock(mutex_);
        if (initCount_ == 0 || !plugins_.contains(unit)) {
            return;
        }
    }
    network_.Load(unit, rewarded);
}

// Plugins may be loaded before or after InitMBSDK, since only Request checks both. Naming an ad
// unit twice changes nothing, as the set keeps one entry.
void MintegralSdk::LoadRewardedVideoPluginsForAdUnits(const std::vector<std::string>& adUnits)
{
    std::lock_guard lock(mutex_);
    for (const auto& adUnit : adUnits) {
        plugins_.insert(Unit(kVideo, adUnit));
    }
}

void MintegralSdk::RequestRewardedVideo(const std::string& adUnit) { Request(Unit(kVideo, adUnit), true); }

bool MintegralSdk::IsVideoReadyToPlay(const std::string& adUnit) const
{
    return network_.IsLoaded(Unit(kVideo, adUnit));
}

void MintegralSdk::ShowRewardedVideo(const std::string& adUnit, const std::string&, const std::string&)
{
    network_.Show(Unit(kVideo, adUnit));
}

void MintegralSdk::LoadInterstitialPluginsForAdUnits(const std::vector<MTGInterstitialInfo>& infos)
{
    std::lock_guard lock(mutex_);
    // Only the ad unit id is used; the category has no effect.
    for (const auto& info : infos) {
        plugins_.insert(Unit(kInter, info.adUnitId));
    }
}

void MintegralSdk::RequestInterstitialAd(const std::string& adUnit) { Request(Unit(kInter, adUnit), false); }

void MintegralSdk::ShowInterstitialAd(const std::string& adUnit) { network_.Show(Unit(kInter, adUnit)); }

void MintegralSdk::LoadInterstitialVideoPluginsForAdUnits(const std::vector<MTGInterstitialInfo>& infos)
{
    std::lock_guard lock(mutex_);
    for (const auto& info : infos) {
        plugins_.insert(Unit(kInterVideo, info.adUnitId));
    }
}

void MintegralSdk::RequestInterstitialVideo(const std::string& adUnit)
{
    // Counted before Request checks anything, so dropped requests are included.
    ++interstitialVideoRequests_;
    Request(Unit(kInterVideo, adUnit), false);
}

void MintegralSdk::ShowInterstitialVideo(const std::string& adUnit) { network_.Show(Unit(kInterVideo, adUnit)); }

void MintegralSdk::Reset()
{
    onRewardedVideoLoadedSuccessfulEvent.Clear();
    onRewardedVideoLoadedFailedEvent.Clear();
    onRewardedVideoShownFailedEvent.Clear();
    onRewardedVideoClosedEvent.Clear();
    // Each list can hold pointers of one type only, so events with a message are cleared here and
    // those without arguments in the next loop.
    for (auto* event : {&onInterstitialLoadedEvent, &onInterstitialFailedEvent, &onInterstitialShownFailedEvent,
                        &onInterstitialVideoLoadedEvent, &onInterstitialVideoLoadFailedEvent,
                        &onInterstitialVideoShownFailedEvent}) {
        event->Clear();
    }
    for (auto* event : {&onInterstitialShownEvent, &onInterstitialDismissedEvent, &onInterstitialVideoShownEvent,
                        &onInterstitialVideoDismissedEvent}) {
        event->Clear();
    }
    network_.Reset();
    initCount_ = 0;
    interstitialVideoRequests_ = 0;
    // The lock is taken only now, so the network reset above runs without the mutex that the
    // rewarded and closed handlers also need.
    std::lock_guard lock(mutex_);
    plugins_.clear();
    rewarded_.clear();
}

}  // namespace Sdk
