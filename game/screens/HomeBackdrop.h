#pragma once
// The world behind the home screen: a camera of its own looking down a short
// strip of the current environment's floors that scroll towards it, with the
// hero standing in front on its idle loop. It owns that camera, the two
// repeating floors and the figure, far off to the side of the run's track.
// It shows while the run sits on the menu with its follow camera off, no
// cutscene loaded and the level map closed, and hides (floors stopped) as
// soon as the run or anything that covers the home takes the screen. Main thread; nothing fails: a
// missing template leaves that part out.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector3.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class FloorRepeaterScript;
class TitleCharacter;
namespace Engine {
class Camera;
class GameObject;
}  // namespace Engine

class HomeBackdrop : public Engine::Component {
public:
    // Far enough from the track that neither camera reaches the other's
    // world, and level with the run's start, so the curved world bends the
    // strip as it bends the track behind the home.
    static inline const Engine::Vector3 kPlace{-600.0f, 0.0f, 0.0f};

    static inline HomeBackdrop* instance = nullptr;

    // True while some other world covers the home (the level map is looked
    // at directly); unset means nothing does.
    static inline std::function<bool()> covered;

    // The menu floors, in the order they were laid.
    std::vector<Engine::ObjectRef<FloorRepeaterScript>> RepeatingFloorList;
    Engine::ObjectRef<Engine::Camera> menuCamera;
    Engine::ObjectRef<TitleCharacter> titleCharacter;

    // Builds the backdrop (kept across scene loads, like the home it sits
    // behind) and returns its component.
    static HomeBackdrop* Build();

    // What the run says now: the home wants its world behind it.
    static bool Wanted();
    bool isShowing() const { return showing_; }
    // The environment whose floors the strip is made of.
    const std::string& environment() const { return environment_; }

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;
    std::string TypeName() const override { return "HomeBackdrop"; }

private:
    void Show(bool value);
    void LayFloors(std::string_view environment);

    Engine::ObjectRef<Engine::GameObject> world_;
    Engine::ObjectRef<Engine::GameObject> strip_;
    std::string environment_;
    bool showing_ = false;
};
