#pragma once
// Stand-in for the AdColony SDK: configured once with an application id and
// its zones, it answers each ad request with an ad-available event carrying
// the ad object (null when the zone has no fill), shows a held ad, and grants
// or refuses its reward when the ad ends. Events come on the network's event
// thread. Calls: any thread. Failure: a null ad, or a reward refused.

#include "platform/sdk/adnetwork/SdkEvent.h"
#include "platform/sdk/adnetwork/StandInAdNetwork.h"

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace Sdk {

struct AdColonyInterstitial {
    std::string zoneId;
};

class AdColonySdk {
public:
    static AdColonySdk& Instance();

    void Configure(const std::string& appId, const std::vector<std::string>& zoneIds);
    bool configured() const { return configured_; }
    // The pre- and post-popups are the SDK's own dialogs; the stand-in has none.
    void RequestInterstitialAd(const std::string& zoneId, bool prePopup, bool postPopup);
    void ShowAd(const AdColonyInterstitial& ad);

    // The ad object, or null when the request found nothing.
    SdkEvent<std::shared_ptr<AdColonyInterstitial>> onRequestInterstitial;
    // zone, success, reward name, amount
    SdkEvent<const std::string&, bool, const std::string&, int> onRewardGranted;

    StandInAdNetwork& network() { return network_; }
    void Reset();

private:
    AdColonySdk();

    StandInAdNetwork network_;
    std::atomic<bool> configured_{false};
    std::atomic<bool> granted_{false};  // the ad on screen earned its reward
};

}  // namespace Sdk
