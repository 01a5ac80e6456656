#pragma once
// The AdMob wrapper of the Google Mobile Ads SDK, for rewarded videos (the
// SDK's one video object) and for interstitials (an object per unit, replaced
// when a show finds it unloaded). Its requests name test devices only when
// the build sets some (AdManager::testDevices); a player's build names none.
// SDK events arrive on the network's thread. Failure: the contract's callbacks.

#include "ads/providers/AdProviderBase.h"

#include "platform/sdk/googlemobileads/GoogleMobileAdsSdk.h"

#include <functional>
#include <memory>
#include <vector>

namespace Orvel::Ads {

class AdMobProvider : public AdProviderBase {
public:
    explicit AdMobProvider(AdContentType type) : AdProviderBase(type) {}
    ~AdMobProvider() override;

    std::string Name() const override { return "admob"; }
    bool IsReady() const override;
    void Init(Engine::GameObject* go, std::shared_ptr<AdConfig> config) override;
    void Refresh() override;
    using AdProviderBase::ShowAd;
    void ShowAd(const Engine::Json* config, ShowCallback callback, CloseCallback closeCallback) override;

    // What this wrapper's last request named (tests).
    Sdk::AdRequest lastRequest() const;

protected:
    void Present() override;

private:
    Sdk::AdRequest Request() const;
    void SetUpVideoAd();
    void SetUpInterstitialAd();
    void ReleaseInterstitial();
    void RequestVideoAd();
    void RequestInterstitial();

    bool videoSubscribed_ = false;
    std::vector<std::function<void()>> unsubscribe_;  // the video object's handlers
    std::unique_ptr<Sdk::InterstitialAd> interstitial_;
};

}  // namespace Orvel::Ads
