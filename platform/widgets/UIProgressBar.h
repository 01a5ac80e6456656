#pragma once
// A value from 0 to 1 shown by a foreground widget: a filled sprite fills
// part way, any other widget is resized from its starting edge. Optionally in
// steps, with a thumb object placed at the value. Every change runs onChange
// with `current` set. UISlider and UIScrollBar add dragging. Main thread.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/widgets/EventDelegate.h"
#include "platform/widgets/UIEventReceiver.h"
#include "platform/widgets/UIWidget.h"

namespace Engine {

class UIProgressBar : public Component, public UIEventReceiver {
public:
    enum class FillDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    ObjectRef<UIWidget> foregroundWidget;
    ObjectRef<UIWidget> backgroundWidget;
    ObjectRef<GameObject> thumb;
    FillDirection fillDirection = FillDirection::LeftToRight;
    int numberOfSteps = 0;  // 0 or 1: continuous
    EventList onChange;

    static UIProgressBar* current();

    float value() const;
    void SetValue(float v);
    // Draws the value now (the bar also does it every frame).
    virtual void ForceUpdate();
    bool isHorizontal() const
    {
        return fillDirection == FillDirection::LeftToRight || fillDirection == FillDirection::RightToLeft;
    }
    bool isInverted() const
    {
        return fillDirection == FillDirection::RightToLeft || fillDirection == FillDirection::TopToBottom;
    }

    void Start() override;
    void Update() override;
    std::string TypeName() const override { return "UIProgressBar"; }

protected:
    // The value a screen point stands for along the bar.
    float ScreenToValue(Vector2 screen) const;
    void Notify();
    float raw_ = 1.0f;
    bool dirty_ = true;

private:
    // The foreground's full size and starting edge, taken on first use.
    bool measured_ = false;
    int fullWidth_ = 0;
    int fullHeight_ = 0;
    Vector3 startPos_;
    bool hidden_ = false;
    float shownAlpha_ = 1.0f;
};

}  // namespace Engine
