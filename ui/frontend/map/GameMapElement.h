#pragma once
// One button of the flat level map: the mission it stands for, whether it
// may be played, and its look ("completed", "unlocked" or "locked"). It
// remembers where the scene put it, so the map can spread the buttons out
// when the map is scaled. A tap goes to the map through OnMapElementClicked.
// Main thread. Failure: without a mission the button reads as not done.

#include "run/controller/RunMission.h"

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector3.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {
class UISprite;
}  // namespace Engine

class GameMapElement : public Engine::Component {
public:
    bool IsUnlocked = false;
    std::function<void(GameMapElement&)> OnMapElementClicked;
    Engine::ObjectRef<Engine::UISprite> elemSprite;

    const std::shared_ptr<IRunMission>& MapMission() const { return mission_; }
    // Also refreshes the button's look.
    void SetMapMission(std::shared_ptr<IRunMission> mission);
    Engine::Vector3 ElemOrigin() const { return origin_; }
    // Done in this run's records or in the player's list of completed missions.
    bool IsCompleted() const;

    static std::string_view GetSpriteForMapElem(bool isDone, bool isUnlocked);
    void MapElementClicked();
    void Refresh();

    void Start() override;
    std::string TypeName() const override { return "GameMapElement"; }

private:
    std::shared_ptr<IRunMission> mission_;
    Engine::Vector3 origin_;
};
