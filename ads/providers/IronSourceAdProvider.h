#pragma once
// The ironSource wrapper, for rewarded videos and for interstitials (one
// instance each). The SDK loads videos by itself and reports availability;
// interstitials load on Refresh when online. Counts the video's starts and
// rewards in the profile. SDK events arrive on the network's thread; the
// counters are written on the main thread. Failure: the contract's callbacks.

#include "ads/providers/AdProviderBase.h"
#include "ads/providers/SdkSubscriptions.h"

#include <cstddef>
#include <string>
#include <vector>

namespace Orvel::Ads {

class IronSourceAdProvider : public AdProviderBase {
public:
    explicit IronSourceAdProvider(AdContentType type) : AdProviderBase(type) {}

    std::string Name() const override { return "iron"; }
    bool IsReady() const override;
    void Init(Engine::GameObject* go, std::shared_ptr<AdConfig> config) override;
    void Refresh() override;

    // Last status line (the ad tester shows it).
    std::string status() const;

protected:
    void Present() override;

private:
    void SetStatus(std::string text);
    void SubscribeVideo();
    void SubscribeInterstitial();

    mutable std::mutex statusMutex_;
    std::string status_;
    SdkSubscriptions subscriptions_;
};

}  // namespace Orvel::Ads
