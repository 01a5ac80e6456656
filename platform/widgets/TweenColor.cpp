/*
 * Blends between two colours and writes the result to the object's widget; without a widget it
 * reads white and writes nothing. Begin starts from the colour shown now.
 */
#include "platform/widgets/TweenColor.h"

#include "platform/widgets/UIWidget.h"

namespace Engine {

Color TweenColor::value() const
{
    auto* w = GetComponent<UIWidget>();
    return w ? w->color() : Color::white();
}

void TweenColor::SetValue(Color c)
{
    if (auto* w = GetComponent<UIWidget>()) {
        w->SetColor(c);
    }
}

// The factor is passed on as it comes, with no clamp here.
void TweenColor::OnUpdate(float f, bool /*isFinished*/) { SetValue(Color::LerpUnclamped(from, to, f)); }

TweenColor* TweenColor::Begin(GameObject* object, float duration, Color color)
{
    auto* t = UITweener::Begin<TweenColor>(object, duration);
    if (!t) {
        return nullptr;
    }
    t->from = duration > 0.0f ? t->value() : color;
    t->to = color;
    // Without a duration both ends are `color`, so this one sample sets it.
    if (duration <= 0.0f) {
        t->Sample(1.0f, true);
    }
    return t;
}

}  // namespace Engine
