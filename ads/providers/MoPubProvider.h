#pragma once
// The MoPub wrapper, for rewarded videos and for interstitials (one instance
// each; the video one also starts Zapr's data service on the manager's kept
// object). Nothing loads until the SDK reports itself initialised; that
// report starts each wrapper's first load. The SDK's events carry every ad
// unit's news, and each wrapper listens to its own kind only. A closed or
// dismissed ad answers the close callback, so a video closed before its
// reward is still answered. Events arrive on the network's thread.
// Failure: load failures name the ad unit; a video that fails to play
// answers false; an interstitial has no show failure of its own.

#include "ads/providers/AdProviderBase.h"
#include "ads/providers/SdkSubscriptions.h"

#include "platform/engine/Object.h"
#include "platform/sdk/zapr/ZaprSdk.h"

#include <atomic>
#include <string>

namespace Orvel::Ads {

class MoPubProvider : public AdProviderBase {
public:
    explicit MoPubProvider(AdContentType type) : AdProviderBase(type) {}

    std::string Name() const override { return "mop"; }
    bool IsReady() const override;
    void Init(Engine::GameObject* go, std::shared_ptr<AdConfig> config) override;
    void Refresh() override;
    bool IsSupported() const { return true; }
    bool IsSdkInitialized() const { return sdkInitialized_; }

    // "[MOP]- Failed to load <kind> ad unit <unit>", then ": <error>" when there is one.
    static std::string LoadFailure(std::string_view kind, const std::string& adUnit, const std::string& error);

protected:
    void Present() override;

private:
    void SubscribeInterstitial();
    void SubscribeVideo();

    std::atomic<bool> sdkInitialized_{false};
    Engine::ObjectRef<Sdk::ZaprDataPlugin> zaprDataPlugin;
    SdkSubscriptions subscriptions_;
};

}  // namespace Orvel::Ads
