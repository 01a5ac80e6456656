#pragma once
// Scales an object from `from` to `to`; optionally asks the table above it
// to lay out again while it grows.

#include "platform/engine/Vector3.h"
#include "platform/widgets/UITweener.h"

namespace Engine {

class TweenScale : public UITweener {
public:
    Vector3 from = Vector3::one();
    Vector3 to = Vector3::one();
    bool updateTable = false;

    Vector3 value() const { return transform().localScale(); }
    void SetValue(Vector3 v) { transform().SetLocalScale(v); }

    static TweenScale* Begin(GameObject* object, float duration, Vector3 scale);

    void SetStartToCurrentValue() override { from = value(); }
    void SetEndToCurrentValue() override { to = value(); }
    std::string TypeName() const override { return "TweenScale"; }

protected:
    void OnUpdate(float factor, bool isFinished) override;
};

}  // namespace Engine
