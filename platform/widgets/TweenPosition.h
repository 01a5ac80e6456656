#pragma once
// Moves an object from `from` to `to`, in its parent's space or the world's.

#include "platform/engine/Vector3.h"
#include "platform/widgets/UITweener.h"

namespace Engine {

class TweenPosition : public UITweener {
public:
    Vector3 from;
    Vector3 to;
    bool worldSpace = false;

    Vector3 value() const;
    void SetValue(Vector3 v);

    static TweenPosition* Begin(GameObject* object, float duration, Vector3 position, bool worldSpace = false);

    void SetStartToCurrentValue() override { from = value(); }
    void SetEndToCurrentValue() override { to = value(); }
    std::string TypeName() const override { return "TweenPosition"; }

protected:
    void OnUpdate(float factor, bool isFinished) override;
};

}  // namespace Engine
