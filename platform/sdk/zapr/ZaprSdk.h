#pragma once
// Stand-in for the Zapr SDK: plugin components that the game attaches to a
// kept object (the video plugin, the interstitial plugin and the data
// service), each ad unit loaded for a listener that hears the unit's events
// on the network's thread. Calls: any thread; the plugins' life is their
// object's. Failure: the listeners' error events.

#include "platform/engine/Component.h"
#include "platform/sdk/adnetwork/StandInAdNetwork.h"

#include <string>

namespace Sdk {

class IZaprVideoListener {
public:
    virtual ~IZaprVideoListener() = default;
    virtual void onVideoAdReady(const std::string& vast) = 0;
    virtual void onVideoAdStarted() = 0;
    virtual void onVideoAdFinished() = 0;
    virtual void onVideoPlayerClosed() = 0;
    virtual void onVideoAdError(const std::string& message) = 0;
    virtual void onVideoAdClicked() = 0;
    virtual void onResponseReceived() = 0;
};

class IZaprInterstitialListener {
public:
    virtual ~IZaprInterstitialListener() = default;
    virtual void onInterstitialAdReady() = 0;
    virtual void onInterstitialAdShown() = 0;
    virtual void onInterstitialAdClosed() = 0;
    virtual void onInterstitialAdError(const std::string& message) = 0;
    virtual void onInterstitialAdClicked() = 0;
};

class ZaprNetwork {
public:
    static StandInAdNetwork& network();
    // Forgets every listener (tests, a fresh start of the ads).
    static void Reset();
};

class ZaprVideoAdPlugin : public Engine::Component {
public:
    void SetLogLevel(const std::string&) {}
    void SetCloseButton(bool shown) { closeButton_ = shown; }
    bool closeButton() const { return closeButton_; }
    void loadVideoAd(const std::string& adUnit, IZaprVideoListener* listener);
    void showVideoAd();
    void OnDestroy() override;
    std::string TypeName() const override { return "ZaprVideoAdPlugin"; }

private:
    std::string unit_;
    bool closeButton_ = true;
};

class ZaprInterstitialPlugin : public Engine::Component {
public:
    void LoadAd(const std::string& adUnit, IZaprInterstitialListener* listener);
    void ShowAd();
    void OnDestroy() override;
    std::string TypeName() const override { return "ZaprInterstitialPlugin"; }

private:
    std::string unit_;
};

class ZaprDataPlugin : public Engine::Component {
public:
    void StartService() { started_ = true; }
    bool started() const { return started_; }
    std::string TypeName() const override { return "ZaprDataPlugin"; }

private:
    bool started_ = false;
};

}  // namespace Sdk
