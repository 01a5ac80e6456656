/*
 * Blends Euler angles from the present rotation, or straight to the end when the duration is zero.
 */
#include "platform/widgets/TweenRotation.h"

namespace Engine {

// Each angle blends as a plain number, not the shorter way round: 350 to 10 passes 180.
void TweenRotation::OnUpdate(float f, bool /*isFinished*/) { SetValue(from * (1.0f - f) + to * f); }

TweenRotation* TweenRotation::Begin(GameObject* object, float duration, Vector3 euler)
{
    auto* t = UITweener::Begin<TweenRotation>(object, duration);
    if (!t) {
        return nullptr;
    }
    t->from = duration > 0.0f ? t->value() : euler;
    t->to = euler;
    if (duration <= 0.0f) {
        t->Sample(1.0f, true);
    }
    return t;
}

}  // namespace Engine
