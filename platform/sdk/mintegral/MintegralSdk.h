#pragma once
// Stand-in for the Mintegral SDK: one instance for the process, initialised
// with an application id and an API key, serving three kinds of ad units
// (rewarded videos, plain interstitials, interstitial videos), each loaded
// once its plugins are loaded. Its events are the SDK's for all units of a
// kind and come on the network's event thread. A rewarded video reports its
// reward only in its closed event, as reward data with a converted flag.
// Calls: any thread. Failure: the load-failed and shown-failed events.

#include "platform/sdk/adnetwork/SdkEvent.h"
#include "platform/sdk/adnetwork/StandInAdNetwork.h"

#include <atomic>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Sdk {

struct MTGInterstitialInfo {
    enum class AdCategory { All, Game, App };
    std::string adUnitId;
    AdCategory adCategory = AdCategory::All;
};

struct MTGRewardData {
    std::string rewardName;
    std::string rewardAmount;
    bool converted = false;
};

class MintegralSdk {
public:
    static MintegralSdk& Instance();

    void InitMBSDK(const std::string& appId, const std::string& apiKey);
    int initCount() const { return initCount_; }

    void LoadRewardedVideoPluginsForAdUnits(const std::vector<std::string>& adUnits);
    void RequestRewardedVideo(const std::string& adUnit);
    bool IsVideoReadyToPlay(const std::string& adUnit) const;
    void ShowRewardedVideo(const std::string& adUnit, const std::string& rewardId, const std::string& userId);

    void LoadInterstitialPluginsForAdUnits(const std::vector<MTGInterstitialInfo>& infos);
    void RequestInterstitialAd(const std::string& adUnit);
    void ShowInterstitialAd(const std::string& adUnit);

    void LoadInterstitialVideoPluginsForAdUnits(const std::vector<MTGInterstitialInfo>& infos);
    void RequestInterstitialVideo(const std::string& adUnit);
    void ShowInterstitialVideo(const std::string& adUnit);
    // Interstitial-video requests since the last Reset (tests).
    int interstitialVideoRequests() const { return interstitialVideoRequests_; }

    SdkEvent<const std::string&> onRewardedVideoLoadedSuccessfulEvent;
    SdkEvent<const std::string&> onRewardedVideoLoadedFailedEvent;
    SdkEvent<const std::string&> onRewardedVideoShownFailedEvent;
    SdkEvent<const std::optional<MTGRewardData>&> onRewardedVideoClosedEvent;

    SdkEvent<const std::string&> onInterstitialLoadedEvent;
    SdkEvent<const std::string&> onInterstitialFailedEvent;
    SdkEvent<> onInterstitialShownEvent;
    SdkEvent<> onInterstitialDismissedEvent;
    SdkEvent<const std::string&> onInterstitialShownFailedEvent;

    SdkEvent<const std::string&> onInterstitialVideoLoadedEvent;
    SdkEvent<const std::string&> onInterstitialVideoLoadFailedEvent;
    SdkEvent<> onInterstitialVideoShownEvent;
    SdkEvent<const std::string&> onInterstitialVideoShownFailedEvent;
    SdkEvent<> onInterstitialVideoDismissedEvent;

    StandInAdNetwork& network() { return network_; }
    // Back to an uninitialised SDK without plugins or handlers (tests).
    void Reset();

private:
    MintegralSdk();
    void Request(const std::string& unit, bool rewarded);

    StandInAdNetwork network_;
    std::atomic<int> initCount_{0};
    std::atomic<int> interstitialVideoRequests_{0};
    mutable std::mutex mutex_;  // guards the sets
    std::set<std::string> plugins_;   // network units whose plugin is loaded
    std::set<std::string> rewarded_;  // videos that played to their end, until their close
};

}  // namespace Sdk
