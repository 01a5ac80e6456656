#pragma once
// Scales the widget on its own object to fit its parent widget, once, when
// the parent first changes size, and then tells the level map to lay itself
// out again ("//map/update"). The scale never drops below kMinScale. Main
// thread. Failure: none; without a parent nothing is watched.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/widgets/UIWidget.h"

#include <string_view>

class ResizeWidget : public Engine::Component {
public:
    static constexpr float kMinScale = 0.7f;
    static constexpr std::string_view kMapUpdateTopic = "//map/update";

    Engine::ObjectRef<Engine::UIWidget> parentWidget;
    Engine::ObjectRef<Engine::UIWidget> widget;

    void HandleOnDimensionsChanged();
    // Fits the widget inside the parent less a share `padding` of its size.
    void Resize(float padding);
    // The scale that fits a w x h widget into a W x H parent.
    static float FitScale(float w, float h, float W, float H, float padding);

    void Start() override;
    std::string TypeName() const override { return "ResizeWidget"; }
};
