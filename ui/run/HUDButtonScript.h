#pragma once
// Marks a HUD button with what it does; the interface controller reads the
// kind, nothing hangs on it here. Main thread. Failure: none.

#include "ui/run/RunUIManager.h"

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace Engine {
class UIButton;
}

class HUDButtonScript : public Engine::Component {
public:
    RunUIManager::ButtonType buttonType = RunUIManager::ButtonType::pause;
    Engine::ObjectRef<Engine::UIButton> button;

    std::string TypeName() const override { return "HUDButtonScript"; }
};
