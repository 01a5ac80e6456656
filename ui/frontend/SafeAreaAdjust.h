#pragma once
// Fits the widget on its own object into the screen's safe area on its first
// frame: the size loses the left and bottom insets and the widget moves by
// half of each. Main thread. Failure: none; without a widget nothing
// happens, and without a UI root sizes are taken one unit per pixel.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/widgets/UIRoot.h"

class SafeAreaAdjust : public Engine::Component {
public:
    Engine::ObjectRef<Engine::UIRoot> root;

    void Start() override;
    std::string TypeName() const override { return "SafeAreaAdjust"; }
};
