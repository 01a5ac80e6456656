#pragma once
// The stand-in networks' pump and placeholder: on the kept "VideoManager"
// object it ticks the simulated networks on real time (the run stands at time
// scale 0 behind an ad), shows their full-screen placeholder on the screen the
// game builds while an ad plays (its close button closes the ad), and expires
// shows no network answered. Main thread. Failure: none; without a screen the
// ads play unseen.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/sdk/adnetwork/StandInAdNetwork.h"

#include <string>

namespace Engine {
class GameObject;
class UIButton;
class UILabel;
}  // namespace Engine

namespace Orvel::Ads {

// The placeholder's full-screen panel; the game builds it and sets its references.
class LocalVideoScreen : public Engine::Component {
public:
    Engine::ObjectRef<Engine::UIButton> CloseButton;
    Engine::ObjectRef<Engine::UILabel> TimeLabel;
    std::string TypeName() const override { return "LocalVideoScreen"; }
};

class LocalVideoAd : public Engine::Component {
public:
    static constexpr float kLoadSeconds = Sdk::StandInAdNetwork::kLoadSeconds;
    static constexpr float kVideoSeconds = Sdk::StandInAdNetwork::kShowSeconds;

    // The pump on `host`, added when missing.
    static LocalVideoAd& Attach(Engine::GameObject& host);
    // Null before the ads started or after a world reset.
    static LocalVideoAd* Existing();

    // An ad of some network is on screen.
    bool showing() const;

    // Shows, updates or takes down the placeholder as the networks stand.
    void Present();

    void Update() override;
    void OnDestroy() override;
    std::string TypeName() const override { return "LocalVideoAd"; }

private:
    Engine::ObjectRef<LocalVideoScreen> screen_;
};

}  // namespace Orvel::Ads
