/*
 * Blends a position between two ends, with value() and SetValue() using the same space so that
 * both ends mean the same thing. The blend does not clamp: from 10 to 20, a factor of 0.25 gives
 * 12.5 and 1.1 gives 21.
 */
#include "platform/widgets/TweenPosition.h"

namespace Engine {

Vector3 TweenPosition::value() const { return worldSpace ? transform().position() : transform().localPosition(); }

void TweenPosition::SetValue(Vector3 v)
{
    if (worldSpace) {
        transform().SetPosition(v);
    } else {
        transform().SetLocalPosition(v);
    }
}

void TweenPosition::OnUpdate(float f, bool /*isFinished*/) { SetValue(from * (1.0f - f) + to * f); }

TweenPosition* TweenPosition::Begin(GameObject* object, float duration, Vector3 position, bool worldSpace)
{
    // Checked first because the object is searched for an existing tween below.
    if (!object) {
        return nullptr;
    }
    // The space must be known before the start value is read.
    if (auto* existing = object->GetComponent<TweenPosition>()) {
        existing->worldSpace = worldSpace;
    }
    auto* t = UITweener::Begin<TweenPosition>(object, duration);
    // Set again for a component that was only just added.
    t->worldSpace = worldSpace;
    t->from = duration > 0.0f ? t->value() : position;
    t->to = position;
    if (duration <= 0.0f) {
        t->Sample(1.0f, true);
    }
    return t;
}

}  // namespace Engine
