#pragma once
// The Zapr wrappers: the video one is the SDK's video listener and attaches
// the video and data plugins to the manager's kept object; the interstitial
// one attaches the interstitial plugin. Both load on Refresh when online.
// Listener calls arrive on the network's thread; counters are written on the
// main thread. Failure: the listeners' errors become the contract's false answers.

#include "ads/providers/AdProviderBase.h"

#include "platform/engine/Object.h"
#include "platform/sdk/zapr/ZaprSdk.h"

namespace Orvel::Ads {

class ZaprAdProvider : public AdProviderBase, public Sdk::IZaprVideoListener {
public:
    ZaprAdProvider() : AdProviderBase(AdContentType::RewardedVideo) {}

    std::string Name() const override { return "zapr"; }
    bool IsReady() const override { return ready_; }
    void Init(Engine::GameObject* go, std::shared_ptr<AdConfig> config) override;
    void Refresh() override;

    void onVideoAdReady(const std::string& vast) override;
    void onVideoAdStarted() override {}
    void onVideoAdFinished() override;
    void onVideoPlayerClosed() override { AnswerClose(); }
    void onVideoAdError(const std::string& message) override;
    void onVideoAdClicked() override {}
    void onResponseReceived() override {}

protected:
    void Present() override;

private:
    Engine::ObjectRef<Sdk::ZaprVideoAdPlugin> videoPlugin;
    Engine::ObjectRef<Sdk::ZaprDataPlugin> zaprDataPlugin;
};

class ZaprInterstitialProvider : public AdProviderBase, public Sdk::IZaprInterstitialListener {
public:
    ZaprInterstitialProvider() : AdProviderBase(AdContentType::Interstitial) {}

    std::string Name() const override { return "zapr"; }
    bool IsReady() const override { return ready_; }
    void Init(Engine::GameObject* go, std::shared_ptr<AdConfig> config) override;
    void Refresh() override;

    void onInterstitialAdReady() override;
    void onInterstitialAdShown() override {}
    void onInterstitialAdClosed() override;
    void onInterstitialAdError(const std::string& message) override;
    void onInterstitialAdClicked() override {}

protected:
    void Present() override;

private:
    Engine::ObjectRef<Sdk::ZaprInterstitialPlugin> interstitialPlugin;
};

}  // namespace Orvel::Ads
