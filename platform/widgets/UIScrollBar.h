#pragma once
// A scroll view's bar: the foreground is a handle `barSize` of the
// background long, placed along it by the value. Dragging the handle or
// pressing the background moves the value, which moves the scroll view.
// A list's vertical bar runs TopToBottom: value 0 shows the top.

#include "platform/widgets/UIProgressBar.h"

namespace Engine {

class UIScrollBar : public UIProgressBar {
public:
    float barSize() const { return barSize_; }
    void SetBarSize(float size);

    void ForceUpdate() override;
    void Awake() override;
    void OnPress(bool isPressed) override;
    void OnDrag(Vector2 delta) override;
    std::string TypeName() const override { return "UIScrollBar"; }

private:
    float barSize_ = 1.0f;
};

}  // namespace Engine
