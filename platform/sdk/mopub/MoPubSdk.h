#pragma once
// Stand-in for the MoPub SDK: one instance for the process. Initialising it
// makes its event receiver at once and reports the SDK initialised at the
// next tick; ad units load only once their plugins are loaded. Its events
// are the SDK's for all ad units and come on the network's event thread,
// never the main thread. Calls: any thread. Failure: the load-failed and
// failed-to-play events (an interstitial has no show failure of its own).

#include "platform/sdk/adnetwork/SdkEvent.h"
#include "platform/sdk/adnetwork/StandInAdNetwork.h"

#include <atomic>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace Sdk {

class MoPubSdk {
public:
    static constexpr int kLogLevelDebug = 20;
    static constexpr int kLogLevelNone = 70;
    // The SDK's marker for a request without a position.
    static constexpr double kNoLocation = 99999;

    struct Reward {
        std::string label;
        int amount = 0;
    };

    static MoPubSdk& Instance();

    bool HasEventReceiver() const { return receiver_; }
    void InitializeSdk(const std::string& adUnitId, const std::vector<std::string>& mediatedNetworks,
                       bool allowLegitimateInterest, int logLevel);
    bool IsSdkInitialized() const { return sdkInitialized_; }
    int initCount() const { return initCount_; }
    int logLevel() const { return logLevel_; }

    void LoadInterstitialPluginsForAdUnits(const std::vector<std::string>& adUnits);
    void LoadRewardedVideoPluginsForAdUnits(const std::vector<std::string>& adUnits);
    void RequestInterstitialAd(const std::string& adUnit, const std::string& keywords,
                               const std::string& userDataKeywords);
    void ShowInterstitialAd(const std::string& adUnit);
    void RequestRewardedVideo(const std::string& adUnit, const std::vector<std::string>& mediationSettings,
                              const std::string& keywords, const std::string& userDataKeywords, double latitude,
                              double longitude, const std::string& customerId);
    bool HasRewardedVideo(const std::string& adUnit) const;
    std::vector<Reward> GetAvailableRewards(const std::string& adUnit) const;
    void ShowRewardedVideo(const std::string& adUnit, const std::string& customData);
    // Requests made since the last Reset, per kind (tests).
    int interstitialRequests() const { return interstitialRequests_; }
    int rewardedVideoRequests() const { return rewardedVideoRequests_; }

    SdkEvent<const std::string&> OnSdkInitializedEvent;
    SdkEvent<const std::string&> OnInterstitialLoadedEvent;
    SdkEvent<const std::string&, const std::string&> OnInterstitialFailedEvent;
    SdkEvent<const std::string&> OnInterstitialShownEvent;
    SdkEvent<const std::string&> OnInterstitialClickedEvent;
    SdkEvent<const std::string&> OnInterstitialDismissedEvent;
    SdkEvent<const std::string&> OnInterstitialExpiredEvent;
    SdkEvent<const std::string&> OnRewardedVideoLoadedEvent;
    SdkEvent<const std::string&, const std::string&> OnRewardedVideoFailedEvent;
    SdkEvent<const std::string&> OnRewardedVideoExpiredEvent;
    SdkEvent<const std::string&> OnRewardedVideoShownEvent;
    SdkEvent<const std::string&> OnRewardedVideoClickedEvent;
    SdkEvent<const std::string&, const std::string&> OnRewardedVideoFailedToPlayEvent;
    SdkEvent<const std::string&, const std::string&, float> OnRewardedVideoReceivedRewardEvent;
    SdkEvent<const std::string&> OnRewardedVideoClosedEvent;
    SdkEvent<const std::string&> OnRewardedVideoLeavingApplicationEvent;

    StandInAdNetwork& network() { return network_; }
    // Back to an SDK without receiver, plugins or handlers (tests).
    void Reset();

private:
    MoPubSdk();
    bool HasPlugin(const std::string& unit) const;

    StandInAdNetwork network_;
    std::atomic<bool> receiver_{false};
    std::atomic<bool> sdkInitialized_{false};
    std::atomic<int> initCount_{0};
    std::atomic<int> logLevel_{kLogLevelNone};
    std::atomic<int> interstitialRequests_{0};
    std::atomic<int> rewardedVideoRequests_{0};
    mutable std::mutex pluginMutex_;
    std::set<std::string> plugins_;  // network units whose plugin is loaded
};

}  // namespace Sdk
