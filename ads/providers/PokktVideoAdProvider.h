#pragma once
// The Pokkt wrapper, for rewarded videos: it subscribes when made, caches a
// video per screen on Refresh (online or not) and asks the SDK to show even
// when nothing is cached, counting every start. Events arrive on the
// network's thread. Failure: a failed show answers through the close only;
// the facade turns that into a false answer.

#include "ads/providers/AdProviderBase.h"

#include <functional>
#include <vector>

namespace Orvel::Ads {

class PokktVideoAdProvider : public AdProviderBase {
public:
    PokktVideoAdProvider() : AdProviderBase(AdContentType::RewardedVideo) {}
    ~PokktVideoAdProvider() override { RemoveEvents(); }

    std::string Name() const override { return "pokkt"; }
    bool IsReady() const override { return ready_; }
    void Init(Engine::GameObject* go, std::shared_ptr<AdConfig> config) override;
    void Refresh() override;

    void AddEvents();
    void RemoveEvents();

protected:
    void Present() override;
    bool ShowsWithoutReady() const override { return true; }

private:
    std::vector<std::function<void()>> unsubscribe_;
};

}  // namespace Orvel::Ads
