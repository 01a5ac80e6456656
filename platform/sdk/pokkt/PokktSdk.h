#pragma once
// Stand-in for the Pokkt SDK: configured with an application id and security
// key, it caches a rewarded video per screen and shows it, raising its eight
// video events on the network's thread. A show asked with nothing cached
// fails to show. Calls: any thread. Failure: caching-failed and
// failed-to-show events.

#include "platform/sdk/adnetwork/SdkEvent.h"
#include "platform/sdk/adnetwork/StandInAdNetwork.h"

#include <atomic>
#include <string>

namespace Sdk {

struct PokktAdViewConfig {
    bool backButtonDisabled = false;
    int defaultSkipTime = 0;
    bool shouldAllowSkip = false;
    bool shouldAllowMute = false;
    bool shouldConfirmSkip = false;
    std::string skipConfirmMessage;
    std::string skipConfirmYesLabel;
    std::string skipConfirmNoLabel;
    std::string skipTimerMessage;
};

class PokktAds {
public:
    static PokktAds& Instance();

    void SetPokktConfig(const std::string& appId, const std::string& securityKey);
    bool configured() const { return configured_; }
    void SetThirdPartyUserId(const std::string& userId);
    void SetAdPlayerViewConfig(const PokktAdViewConfig& config);
    void CacheRewarded(const std::string& screen);
    void ShowRewarded(const std::string& screen);

    SdkEvent<const std::string&> VideoCachingCompleted;
    SdkEvent<const std::string&, const std::string&> VideoCachingFailed;
    SdkEvent<const std::string&> VideoDisplayed;
    SdkEvent<const std::string&, const std::string&> VideoFailedToShow;
    SdkEvent<const std::string&> VideoSkipped;
    SdkEvent<const std::string&> VideoCompleted;
    SdkEvent<const std::string&> VideoClosed;
    SdkEvent<const std::string&, double> VideoGratified;

    StandInAdNetwork& network() { return network_; }
    void Reset();

private:
    PokktAds();

    StandInAdNetwork network_;
    std::atomic<bool> configured_{false};
    std::atomic<bool> completed_{false};  // the video on screen played to its end
};

}  // namespace Sdk
