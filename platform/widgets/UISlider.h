#pragma once
// A progress bar the player drags: a press or drag on the slider's collider
// (or its thumb's) sets the value from the pointer's place along the bar.

#include "platform/widgets/UIProgressBar.h"

namespace Engine {

class UISlider : public UIProgressBar {
public:
    void Awake() override;
    void OnPress(bool isPressed) override;
    void OnDrag(Vector2 delta) override;
    std::string TypeName() const override { return "UISlider"; }
};

}  // namespace Engine
