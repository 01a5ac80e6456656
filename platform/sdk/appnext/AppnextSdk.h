#pragma once
// Stand-in for the Appnext SDK: one ad object per placement, an interstitial
// or a rewarded video, each loading and showing its placement and raising
// its own events on the network's event thread (loaded, opened, closed, and
// video ended at a video's end). The show settings (back button, auto-play,
// creative type, orientation, video length) are kept for the next show.
// Calls: any thread. Failure: one error event, for loads and shows alike.

#include "platform/sdk/adnetwork/SdkEvent.h"
#include "platform/sdk/adnetwork/StandInAdNetwork.h"

#include <memory>
#include <mutex>
#include <string>

namespace Sdk {

class AppnextAd {
public:
    enum class Kind { Interstitial, RewardedVideo };

    struct Events {
        SdkEvent<> onAdLoaded;
        SdkEvent<> onAdOpened;
        SdkEvent<> onAdClicked;
        SdkEvent<> onAdClosed;
        SdkEvent<const std::string&> onAdError;
        SdkEvent<> onVideoEnded;
    };

    // What the next show is told.
    struct ShowSettings {
        bool backButtonCanClose = true;
        bool autoPlay = false;
        std::string creativeType = "managed";
        std::string orientation = "automatic";
        std::string videoLength = "30";
    };

    AppnextAd(Kind kind, std::string placementId);
    ~AppnextAd();
    AppnextAd(const AppnextAd&) = delete;
    AppnextAd& operator=(const AppnextAd&) = delete;

    Kind kind() const { return kind_; }
    const std::string& placementId() const { return placementId_; }
    void loadAd();
    bool isAdLoaded() const;
    void showAd();
    void setBackButtonCanClose(bool value);
    void setAutoPlay(bool value);
    void setCreativeType(const std::string& value);
    void setOrientation(const std::string& value);
    void setVideoLength(const std::string& value);
    ShowSettings settings() const;
    Events& events() { return *events_; }

    static StandInAdNetwork& network();
    // Forgets every ad object's events and the network's units (tests).
    static void Reset();

private:
    Kind kind_;
    std::string placementId_;
    std::string unit_;
    std::shared_ptr<Events> events_;
    mutable std::mutex mutex_;  // guards settings_
    ShowSettings settings_;
};

}  // namespace Sdk
