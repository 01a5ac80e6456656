#pragma once
// The in-play panel: binds its pause button to the interface's pause on the
// first frame. Main thread. Failure: without a pause button, or a button
// widget on it, or an interface, the tap does nothing.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace Engine {
class GameObject;
}

class GamePanelScript : public Engine::Component {
public:
    Engine::ObjectRef<Engine::GameObject> PauseButton;

    void Start() override;
    void PauseButtonTapped();
    std::string TypeName() const override { return "GamePanelScript"; }
};
