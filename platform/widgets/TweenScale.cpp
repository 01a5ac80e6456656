/*
 * Blends the local scale and, when asked, flags the nearest table above on each update. Begin
 * leaves updateTable as it was.
 */
#include "platform/widgets/TweenScale.h"

#include "platform/widgets/UITable.h"

namespace Engine {

void TweenScale::OnUpdate(float f, bool /*isFinished*/)
{
    SetValue(from * (1.0f - f) + to * f);
    if (updateTable) {
        if (auto* table = GetComponentInParent<UITable>()) {
            // Only sets a flag, after the new scale is in place, so the layout can use it.
            table->repositionNow = true;
        }
    }
}

TweenScale* TweenScale::Begin(GameObject* object, float duration, Vector3 scale)
{
    auto* t = UITweener::Begin<TweenScale>(object, duration);
    if (!t) {
        return nullptr;
    }
    t->from = duration > 0.0f ? t->value() : scale;
    t->to = scale;
    if (duration <= 0.0f) {
        t->Sample(1.0f, true);
    }
    return t;
}

}  // namespace Engine
