#pragma once
// The flat level map some scenes carry beside the 3D one: a button per
// mission of the active set, unlocked in order, and an icon on the next
// mission to play. A tap on a playable button moves the icon there and,
// 0.3 s after it lands, starts that mission's run; one tap per showing.
// The close button hides it. Main thread. Failure: missing references are
// skipped; extra buttons (more than missions) stay as they are, and a map
// without a run controller or in-run interface chooses but starts nothing.

#include "run/controller/RunMission.h"

#include "framework/messaging/MessageBroker.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class GameObject;
class TweenPosition;
class UISprite;
}  // namespace Engine

class GameMapElement;

class GameMap : public Engine::Component {
public:
    static constexpr float kIconSeconds = 0.3f;
    static constexpr float kStartDelay = 0.3f;
    // The layout was drawn for a map at this x scale.
    static constexpr float kDesignScale = 0.7f;

    std::vector<Engine::ObjectRef<GameMapElement>> mapElements;
    Engine::ObjectRef<Engine::GameObject> CloseButton;
    Engine::ObjectRef<Engine::GameObject> Map;
    Engine::ObjectRef<Engine::UISprite> MapIcon;
    Engine::ObjectRef<Engine::TweenPosition> MapIconTween;
    bool allowTouch = true;
    std::shared_ptr<IRunMission> MapMission;

    // The active set's missions in order. Unset: the run's active mission set.
    std::function<std::vector<std::shared_ptr<IRunMission>>()> missions;

    void MapIconMoved();
    void HandleMapElementClicked(GameMapElement& element);
    void UpdatePosition();
    void CloseButtonTapped();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    std::string TypeName() const override { return "GameMap"; }

private:
    std::vector<std::shared_ptr<IRunMission>> ActiveMissions() const;
    void Layout();
    void Bind(GameMapElement& element);
    void PlaceIconOn(const GameMapElement& element, bool animate);
    void StartGame();
    Engine::Routine WaitStart();

    Orvel::Subscription mapUpdate_;
    int iconFinish_ = 0;
};
