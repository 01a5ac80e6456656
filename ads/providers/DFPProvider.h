#pragma once
// The two Google Ad Manager interstitial wrappers, twins that differ only in
// their name, built-in unit and counter: "dfp" for house ads, "dfptp" for
// other advertisers'. Each keeps only its newest interstitial object; the ad
// going away (closed, or the player left for another app) counts, answers the
// show and asks for the next one at once. Requests name test devices only
// when the build sets some. Events arrive on the network's thread.

#include "ads/providers/AdProviderBase.h"
#include "ads/providers/ProfileCounter.h"

#include "platform/sdk/googlemobileads/GoogleMobileAdsSdk.h"

#include <memory>
#include <mutex>

namespace Orvel::Ads {

class DFPProvider : public AdProviderBase {
public:
    DFPProvider() : DFPProvider("dfp", PlayerProfile_DFP()) {}
    ~DFPProvider() override;

    std::string Name() const override { return name_; }
    bool IsReady() const override;
    bool IsLoaded() const { return IsReady(); }
    void Init(Engine::GameObject* go, std::shared_ptr<AdConfig> config) override;
    void Refresh() override;
    using AdProviderBase::ShowAd;
    void ShowAd(const Engine::Json* config, ShowCallback callback, CloseCallback closeCallback) override;

protected:
    struct Counter {
        ProfileCounter::Getter get;
        ProfileCounter::Setter set;
    };
    DFPProvider(std::string name, Counter counter)
        : AdProviderBase(AdContentType::Interstitial), name_(std::move(name)), counter_(counter)
    {
    }
    static Counter PlayerProfile_DFP();
    void Present() override;

private:
    void CreateAndLoadInterstitial();
    void HandleAdClosed();

    const std::string name_;
    const Counter counter_;
    mutable std::recursive_mutex mutex_;  // guards the object, replaced from SDK threads too
    std::unique_ptr<Sdk::InterstitialAd> interstitial_;
};

class DFPProviderThirdParty : public DFPProvider {
public:
    DFPProviderThirdParty();
};

}  // namespace Orvel::Ads
