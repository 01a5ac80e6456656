#pragma once
// Stand-in for the ironSource SDK: one agent for the process, initialised
// with an application key; it loads rewarded videos by itself (after start-up,
// after each show and after an empty load) and reports their availability,
// and loads interstitials on request. Its events come on the network's event
// thread, never the main thread. Calls: any thread. Failure: the SDK's own
// events (load failed, show failed with an error code and description).

#include "platform/sdk/adnetwork/SdkEvent.h"
#include "platform/sdk/adnetwork/StandInAdNetwork.h"

#include <atomic>
#include <mutex>
#include <string>

namespace Sdk {

struct IronSourceError {
    int code = 0;
    std::string description;
};

class IronSourceSdk {
public:
    static constexpr int kShowFailCode = 520;

    static IronSourceSdk& Agent();

    void Init(const std::string& appKey);
    bool initialized() const { return initCount_ > 0; }
    int initCount() const { return initCount_; }
    void SetUserId(const std::string& userId);
    void ShouldTrackNetworkState(bool track);
    void OnApplicationPause(bool paused);
    bool paused() const { return paused_; }

    bool IsRewardedVideoAvailable() const;
    void ShowRewardedVideo(const std::string& placement);
    void LoadInterstitial();
    bool IsInterstitialReady() const;
    void ShowInterstitial(const std::string& placement);

    SdkEvent<bool> onRewardedVideoAvailabilityChanged;
    SdkEvent<> onRewardedVideoAdOpened;
    SdkEvent<const std::string&> onRewardedVideoAdRewarded;
    SdkEvent<> onRewardedVideoAdClosed;
    SdkEvent<const IronSourceError&> onRewardedVideoAdShowFailed;
    SdkEvent<> onInterstitialAdReady;
    SdkEvent<const IronSourceError&> onInterstitialAdLoadFailed;
    SdkEvent<> onInterstitialAdShowSucceeded;
    SdkEvent<const IronSourceError&> onInterstitialAdShowFailed;
    SdkEvent<> onInterstitialAdClicked;
    SdkEvent<> onInterstitialAdOpened;
    SdkEvent<> onInterstitialAdClosed;

    StandInAdNetwork& network() { return network_; }
    // Back to an uninitialised agent without handlers (tests).
    void Reset();

private:
    IronSourceSdk();
    void KeepVideoLoaded();

    StandInAdNetwork network_;
    std::atomic<int> initCount_{0};
    std::atomic<bool> paused_{false};
    mutable std::mutex placementMutex_;
    std::string placement_;  // the placement of the video on screen
};

}  // namespace Sdk
