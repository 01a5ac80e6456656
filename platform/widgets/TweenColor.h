/*
 * Declares a tweener with two end colours, both white by default, which reaches the widget through
 * one getter and one setter.
 */
#pragma once
// Blends the colour of the widget on the object.

#include "platform/engine/Color.h"
#include "platform/widgets/UITweener.h"

namespace Engine {

class TweenColor : public UITweener {
public:
    Color from = Color::white();
    Color to = Color::white();

    Color value() const;
    void SetValue(Color c);

    static TweenColor* Begin(GameObject* object, float duration, Color color);

    // Copies the colour shown now into the start; without a widget that is white.
    void SetStartToCurrentValue() override { from = value(); }
    void SetEndToCurrentValue() override { to = value(); }
    std::string TypeName() const override { return "TweenColor"; }

protected:
    void OnUpdate(float factor, bool isFinished) override;
};

}  // namespace Engine
