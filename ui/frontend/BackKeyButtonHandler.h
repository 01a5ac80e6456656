#pragma once
// Names a popup's or panel's close button to the back key: each time its
// object becomes active (and the handler is enabled) it pushes a fresh entry
// for that button onto the back-key stack. Main thread. Failure: none; with
// no close button it adds nothing.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/widgets/UIButton.h"

class BackKeyButtonHandler : public Engine::Component {
public:
    Engine::ObjectRef<Engine::UIButton> closeButton;
    // Deliver the press through the button object's click listener (true)
    // or through the button's first click action (false).
    bool hasEventListener = true;

    void OnEnable() override;
    std::string TypeName() const override { return "BackKeyButtonHandler"; }
};
