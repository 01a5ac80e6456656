#pragma once
// The language panel's controls: shows the panel by activating it and
// sliding it in, hides it by sliding it back and deactivating it once the
// slide has ended. A show during a hide keeps the panel up. Main thread.
// Failure: none; missing fields are skipped.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

#include <string>

namespace Engine {
class GameObject;
class TweenPosition;
}  // namespace Engine

class LocalisationHandler : public Engine::Component {
public:
    // Set by the scene. The two buttons are only there for the scene's
    // bindings.
    Engine::ObjectRef<Engine::GameObject> popupPanel;
    Engine::ObjectRef<Engine::GameObject> switchLanguageBtn;
    Engine::ObjectRef<Engine::GameObject> closeBtn;
    Engine::ObjectRef<Engine::TweenPosition> anim;

    LocalisationHandler();

    void ShowPanel();
    void HidePanel();
    void disablePanel();

    std::string TypeName() const override { return "LocalisationHandler"; }

private:
    void DropPendingHide();

    // The finish handler of the slide back, while one is waiting on `anim`.
    int pendingHide_ = 0;
};
