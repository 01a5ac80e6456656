/*
 * Blends an opacity between two ends and writes it to the object's widget, or to its panel when
 * there is no widget. Begin takes the present opacity as the start, so a fade begun halfway
 * through another goes on from there.
 */
#include "platform/widgets/TweenAlpha.h"

#include "platform/widgets/UIPanel.h"
#include "platform/widgets/UIWidget.h"

namespace Engine {

float TweenAlpha::value() const
{
    if (auto* w = GetComponent<UIWidget>()) {
        return w->alpha();
    }
    if (auto* p = GetComponent<UIPanel>()) {
        return p->alpha;
    }
    // With neither a widget nor a panel the object counts as fully opaque.
    return 1.0f;
}

void TweenAlpha::SetValue(float v)
{
    if (auto* w = GetComponent<UIWidget>()) {
        w->SetAlpha(v);
    } else if (auto* p = GetComponent<UIPanel>()) {
        p->alpha = v;
    }
}

void TweenAlpha::OnUpdate(float f, bool /*isFinished*/) { SetValue(from * (1.0f - f) + to * f); }

TweenAlpha* TweenAlpha::Begin(GameObject* object, float duration, float alpha)
{
    auto* t = UITweener::Begin<TweenAlpha>(object, duration);
    if (!t) {
        return nullptr;
    }
    t->from = duration > 0.0f ? t->value() : alpha;
    t->to = alpha;
    // Both ends equal `alpha` here, so the blend gives `alpha` at once.
    if (duration <= 0.0f) {
        t->Sample(1.0f, true);
    }
    return t;
}

}  // namespace Engine
