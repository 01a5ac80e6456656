#pragma once
// The AdColony wrapper, for rewarded videos. It subscribes when it is made
// (not at Init), holds the last ad the SDK made available and answers the
// show through the SDK's reward event. Counts starts and rewards in the
// profile. SDK events arrive on the network's thread. Failure: a request
// without fill reports (false, "No ad"); a refused reward answers false.

#include "ads/providers/AdProviderBase.h"

#include "platform/sdk/adcolony/AdColonySdk.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Orvel::Ads {

class AdColonyAdProvider : public AdProviderBase {
public:
    AdColonyAdProvider();
    ~AdColonyAdProvider() override;

    std::string Name() const override { return "adc"; }
    bool IsReady() const override;
    void Init(Engine::GameObject* go, std::shared_ptr<AdConfig> config) override;
    void Refresh() override;

    void AddEvents();
    void RemoveEvents();

protected:
    void Present() override;

private:
    mutable std::mutex adMutex_;
    std::shared_ptr<Sdk::AdColonyInterstitial> ad_;
    std::vector<std::function<void()>> unsubscribe_;
};

}  // namespace Orvel::Ads
