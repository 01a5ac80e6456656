#pragma once
// Turns an object between two sets of Euler angles (degrees); angles past
// 360 spin it more than once.

#include "platform/engine/Vector3.h"
#include "platform/widgets/UITweener.h"

namespace Engine {

class TweenRotation : public UITweener {
public:
    Vector3 from;
    Vector3 to;

    Vector3 value() const { return transform().localEulerAngles(); }
    void SetValue(Vector3 euler) { transform().SetLocalEulerAngles(euler); }

    static TweenRotation* Begin(GameObject* object, float duration, Vector3 euler);

    void SetStartToCurrentValue() override { from = value(); }
    void SetEndToCurrentValue() override { to = value(); }
    std::string TypeName() const override { return "TweenRotation"; }

protected:
    void OnUpdate(float factor, bool isFinished) override;
};

}  // namespace Engine
