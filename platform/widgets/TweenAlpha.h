#pragma once
// Fades the widget on the object (or, without one, its panel).

#include "platform/widgets/UITweener.h"

namespace Engine {

class TweenAlpha : public UITweener {
public:
    float from = 1.0f;
    float to = 1.0f;

    float value() const;
    void SetValue(float v);

    static TweenAlpha* Begin(GameObject* object, float duration, float alpha);

    void SetStartToCurrentValue() override { from = value(); }
    void SetEndToCurrentValue() override { to = value(); }
    std::string TypeName() const override { return "TweenAlpha"; }

protected:
    void OnUpdate(float factor, bool isFinished) override;
};

}  // namespace Engine
