#pragma once
// Stand-in for the Google Mobile Ads SDK: initialised with an application id,
// one rewarded-video object for the process and interstitial objects made per
// ad unit, each loading a request and raising its own events on the
// network's thread. A request carries the test devices it names, so a test
// can see what production asks. Calls: any thread. Failure: the objects'
// failed-to-load events.

#include "platform/sdk/adnetwork/SdkEvent.h"
#include "platform/sdk/adnetwork/StandInAdNetwork.h"

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

namespace Sdk {

struct AdRequest {
    std::vector<std::string> testDevices;
};

class MobileAds {
public:
    static void Initialize(const std::string& appId);
    static bool initialized();
    // The network under every object (tests set its failure mode).
    static StandInAdNetwork& network();
    static void Reset();
};

class RewardBasedVideoAd {
public:
    static RewardBasedVideoAd& Instance();

    void LoadAd(const AdRequest& request, const std::string& adUnitId);
    bool IsLoaded() const;
    void Show();
    AdRequest lastRequest() const;

    SdkEvent<> OnAdLoaded;
    SdkEvent<const std::string&> OnAdFailedToLoad;
    SdkEvent<> OnAdOpening;
    SdkEvent<> OnAdStarted;
    SdkEvent<const std::string&, double> OnAdRewarded;
    SdkEvent<> OnAdClosed;
    SdkEvent<> OnAdLeavingApplication;

    void Reset();

private:
    mutable std::mutex mutex_;
    std::string unit_;
    AdRequest request_;
};

class InterstitialAd {
public:
    explicit InterstitialAd(std::string adUnitId);
    ~InterstitialAd();
    InterstitialAd(const InterstitialAd&) = delete;
    InterstitialAd& operator=(const InterstitialAd&) = delete;

    void LoadAd(const AdRequest& request);
    bool IsLoaded() const;
    void Show();
    // Releases the SDK's ad; the object raises nothing afterwards.
    void Destroy();
    AdRequest lastRequest() const;

    SdkEvent<> OnAdLoaded;
    SdkEvent<const std::string&> OnAdFailedToLoad;
    SdkEvent<> OnAdOpening;
    SdkEvent<> OnAdClosed;
    SdkEvent<> OnAdLeavingApplication;

private:
    friend class MobileAds;
    std::string key_;  // this object's unit in the stand-in network
    mutable std::mutex mutex_;
    AdRequest request_;
};

}  // namespace Sdk
