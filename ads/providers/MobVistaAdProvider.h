#pragma once
// The Mintegral wrappers. MobVistaAdProvider serves rewarded videos and plain
// interstitials (one instance each); MobVistaAdVinterProvider serves
// interstitial videos, loads each one 10 seconds after it is asked to, and
// writes debug lines. Every instance initialises the SDK with its own
// application id and key. A video's reward comes in its closed event, when
// the reward data is converted; an interstitial answers when shown. Each
// instance keeps its own show slot, so one type never takes the other's
// answer. Events arrive on the network's thread; delayed loads are jobs on
// the main thread, killed with their wrapper. Failure: the SDK's failed and
// shown-failed events answer false.

#include "ads/providers/AdProviderBase.h"
#include "ads/providers/SdkSubscriptions.h"

#include "framework/util/Job.h"
#include "platform/engine/Routine.h"
#include "platform/sdk/adnetwork/SdkEvent.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Orvel::Ads {

class MobVistaAdProvider : public AdProviderBase {
public:
    explicit MobVistaAdProvider(AdContentType type) : AdProviderBase(type) {}

    std::string Name() const override { return "mobv"; }
    bool IsReady() const override;
    void Init(Engine::GameObject* go, std::shared_ptr<AdConfig> config) override;
    void Refresh() override;

protected:
    // The interstitial events a wrapper listens to: the plain ones or the video ones.
    struct InterstitialEvents {
        Sdk::SdkEvent<const std::string&>& loaded;
        Sdk::SdkEvent<const std::string&>& failed;
        Sdk::SdkEvent<>& shown;
        Sdk::SdkEvent<>& dismissed;
        Sdk::SdkEvent<const std::string&>& shownFailed;
    };

    void Present() override;
    virtual InterstitialEvents Events() const;
    virtual void LoadPlugins();
    virtual std::string DefaultInterstitialUnit() const;
    // Debug lines; only the interstitial-video wrapper writes them.
    virtual void Log(std::string_view) const {}

private:
    void SubscribeVideo();
    void SubscribeInterstitial();

    SdkSubscriptions subscriptions_;
};

class MobVistaAdVinterProvider : public MobVistaAdProvider {
public:
    static constexpr float kLoadDelaySeconds = 10.0f;

    MobVistaAdVinterProvider() : MobVistaAdProvider(AdContentType::Interstitial) {}
    ~MobVistaAdVinterProvider() override;

    std::string Name() const override { return "mobvvi"; }
    void Init(Engine::GameObject* go, std::shared_ptr<AdConfig> config) override;
    // Every call while online starts one more delayed load.
    void Refresh() override;

protected:
    void Present() override;
    InterstitialEvents Events() const override;
    void LoadPlugins() override;
    std::string DefaultInterstitialUnit() const override;
    void Log(std::string_view line) const override;

private:
    Engine::Routine LoadInterstitial();

    std::vector<std::shared_ptr<Job>> loads_;
};

}  // namespace Orvel::Ads
