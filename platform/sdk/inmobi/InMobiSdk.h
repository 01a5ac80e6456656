#pragma once
// Stand-in for the InMobi SDK: a plugin object made for the game's account,
// which creates one ad object per placement, an interstitial or a rewarded
// video. Each ad object loads and shows its placement and raises its own
// events on the network's event thread: ad received then load succeeded for
// a fill, will display then displayed when it opens, reward action completed
// at a video's end, dismissed at the close. Calls: any thread. Failure: the
// load-failed and display-failed events.

#include "platform/sdk/adnetwork/SdkEvent.h"
#include "platform/sdk/adnetwork/StandInAdNetwork.h"

#include <memory>
#include <string>

namespace Sdk {

class InMobiAd {
public:
    struct Events {
        SdkEvent<> onAdLoadSucceeded;
        SdkEvent<const std::string&> onAdLoadFailed;
        SdkEvent<> onAdReceived;
        SdkEvent<> onAdWillDisplay;
        SdkEvent<> onAdDisplayed;
        SdkEvent<> onAdDisplayFailed;
        SdkEvent<> onAdInteraction;
        SdkEvent<> onUserLeftApplication;
        SdkEvent<> onAdDismissed;
        // The reward's name and value, as the placement was set up.
        SdkEvent<const std::string&, int> onAdRewardActionCompleted;
    };

    InMobiAd(std::string placementId, bool rewarded);
    ~InMobiAd();
    InMobiAd(const InMobiAd&) = delete;
    InMobiAd& operator=(const InMobiAd&) = delete;

    const std::string& placementId() const { return placementId_; }
    bool rewarded() const { return rewarded_; }
    void Load();
    void Show();
    Events& events() { return *events_; }

private:
    std::string placementId_;
    bool rewarded_;
    std::string unit_;
    std::shared_ptr<Events> events_;
};

class InMobiPlugin {
public:
    explicit InMobiPlugin(std::string accountId);
    const std::string& accountId() const { return accountId_; }
    std::unique_ptr<InMobiAd> CreateInterstitial(const std::string& placementId) const;
    std::unique_ptr<InMobiAd> CreateRewardedVideo(const std::string& placementId) const;
    // Plugins made since the last Reset (tests: each wrapper makes its own).
    static int created();

    static StandInAdNetwork& network();
    // Forgets every ad object's events and the network's units (tests).
    static void Reset();

private:
    std::string accountId_;
};

}  // namespace Sdk
