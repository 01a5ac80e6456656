#pragma once
// One row of the ad tester: a network and ad type (or "all", every network
// through the facade) with init, fetch and show buttons and their status
// words. A fetch is guarded for one real second; results after a success are
// ignored until the next fetch or show. Main thread. Failure: a network that
// is not ready shows nothing; every outcome is written to the log console.

#include "ads/config/AdConfig.h"

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

#include <functional>
#include <memory>
#include <string>

namespace Engine {
class UIButton;
class UILabel;
class UISprite;
}  // namespace Engine

class AdItem : public Engine::Component {
public:
    static constexpr float kFetchGuardSeconds = 1.0f;

    std::string provider = "pokkt";
    std::string adType = "Video";
    std::shared_ptr<Orvel::Ads::AdConfig> adConfig;
    Engine::ObjectRef<Engine::UIButton> InitButton;
    Engine::ObjectRef<Engine::UIButton> ShowAdButton;
    Engine::ObjectRef<Engine::UIButton> FetchAdButton;
    Engine::ObjectRef<Engine::UILabel> NameLabel;
    Engine::ObjectRef<Engine::UILabel> InitStatusLabel;
    Engine::ObjectRef<Engine::UILabel> ReadyStatusLabel;
    Engine::ObjectRef<Engine::UILabel> ShowStatusLabel;
    Engine::ObjectRef<Engine::UISprite> BG;
    std::function<void()> OnInit;
    std::function<void()> OnAdShown;
    std::function<void()> OnAdFetched;
    bool isFetching = false;
    bool isWatchingAd = false;
    bool hasFetchedAd = false;

    void Init(std::string prov, std::string aType, std::shared_ptr<Orvel::Ads::AdConfig> config);
    void InitButtonTapped();
    void ShowAdButtonTapped();
    void FetchAdButtonTapped();
    void HandleAdShown(bool status);
    void HandleAdClosed();
    void HandleFetchAd(bool fetchStatus, const std::string& msg);
    void ResetFetchFlag();
    void UpdateFetchStatus(bool fetchStatus, const std::string& msg);
    bool all() const { return provider == "all"; }
    // "PROV - TYPE", both upper-cased: how every tester row names itself.
    static std::string RowName(const std::string& prov, const std::string& aType);

    void Start() override;
    void Update() override;
    std::string TypeName() const override { return "AdItem"; }

private:
    void Say(Engine::UILabel* label, const char* text);
    std::string Tag() const { return "[" + provider + "-" + adType + "]"; }

    float resetIn_ = -1;
};
