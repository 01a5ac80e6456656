#pragma once
// The Appnext wrapper, for rewarded videos and for interstitials (one ad
// object per instance, for the item's "aid"). Readiness is the SDK's own.
// An interstitial is answered when it closes (its show first, then its
// close, so the facade hears the success); a video when it ends. Counts the
// video's starts and ends and each interstitial close in the profile, on the
// main thread. Events arrive on the network's thread; the open flag is
// atomic. Failure: the SDK's one error event answers false for loads and shows.

#include "ads/providers/AdProviderBase.h"
#include "ads/providers/SdkSubscriptions.h"

#include "platform/sdk/appnext/AppnextSdk.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

namespace Orvel::Ads {

class AppNextAdProvider : public AdProviderBase {
public:
    explicit AppNextAdProvider(AdContentType type) : AdProviderBase(type) {}
    ~AppNextAdProvider() override;

    std::string Name() const override { return "appnext"; }
    bool IsReady() const override { return initialized_ && ad_ && ad_->isAdLoaded(); }
    void Init(Engine::GameObject* go, std::shared_ptr<AdConfig> config) override;
    void Refresh() override;
    // Coming back to the game while an ad of this wrapper is open ends it.
    void CloseAd() override;
    bool IsSupported() const { return true; }
    void RemoveCallbacks() { DropShowCallbacks(); }

    // Last status line (the ad tester shows it).
    std::string status() const;
    bool isAdOpened() const { return adOpened_; }
    Sdk::AppnextAd* ad() const { return ad_.get(); }

protected:
    void Present() override;

private:
    void SetStatus(std::string text);
    void HandleClosed();

    std::unique_ptr<Sdk::AppnextAd> ad_;  // the interstitial or the rewarded video
    std::atomic<bool> adOpened_{false};
    mutable std::mutex statusMutex_;
    std::string status_;
    SdkSubscriptions subscriptions_;
};

}  // namespace Orvel::Ads
