#pragma once
// The InMobi wrapper, for rewarded videos and for interstitials (one instance
// each, each with its own plugin and ad object for its placement, the item's
// "as"). Ready from the ad-received or load-succeeded event until the ad
// displays, fails or is dismissed. Each instance keeps its own show slot, so
// a show asked of one type never takes the other's answer. Events arrive on
// the network's thread. Failure: load and display failures answer false.

#include "ads/providers/AdProviderBase.h"
#include "ads/providers/SdkSubscriptions.h"

#include "platform/sdk/inmobi/InMobiSdk.h"

#include <memory>

namespace Orvel::Ads {

class InmobiAdProvider : public AdProviderBase {
public:
    explicit InmobiAdProvider(AdContentType type) : AdProviderBase(type) {}
    ~InmobiAdProvider() override;

    std::string Name() const override { return "inmobi"; }
    bool IsReady() const override { return initialized_ && ready_; }
    void Init(Engine::GameObject* go, std::shared_ptr<AdConfig> config) override;
    void Refresh() override;
    bool IsSupported() const { return true; }
    Sdk::InMobiAd* ad() const { return ad_.get(); }

protected:
    void Present() override;

private:
    std::unique_ptr<Sdk::InMobiPlugin> inmobiPlugin;
    std::unique_ptr<Sdk::InMobiAd> ad_;  // the interstitial or the rewarded video
    SdkSubscriptions subscriptions_;
};

}  // namespace Orvel::Ads
