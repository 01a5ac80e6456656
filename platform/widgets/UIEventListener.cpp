/*
 * Hands pointer events to std::function slots, passing the owning object as the first argument so
 * that one handler can serve several objects.
 */
#include "platform/widgets/UIEventListener.h"

#include "platform/engine/GameObject.h"

namespace Engine {

// Callers asking for the same object share one listener, and thus its slots. A null object gives
// null back, so a caller that may pass null must check before assigning a slot.
UIEventListener* UIEventListener::Get(GameObject* object)
{
    if (!object) {
        return nullptr;
    }
    if (auto* l = object->GetComponent<UIEventListener>()) {
        return l;
    }
    return object->AddComponent<UIEventListener>();
}

// Copies first: a handler may replace its own slot.
void UIEventListener::OnClick()
{
    // An empty std::function tests false, so an unset slot is skipped instead of throwing.
    if (auto f = onClick) {
        f(gameObject());
    }
}
void UIEventListener::OnDoubleClick()
{
    if (auto f = onDoubleClick) {
        f(gameObject());
    }
}
void UIEventListener::OnHover(bool isOver)
{
    if (auto f = onHover) {
        f(gameObject(), isOver);
    }
}
void UIEventListener::OnPress(bool isPressed)
{
    if (auto f = onPress) {
        f(gameObject(), isPressed);
    }
}
void UIEventListener::OnSelect(bool selected)
{
    if (auto f = onSelect) {
        f(gameObject(), selected);
    }
}
void UIEventListener::OnScroll(float delta)
{
    if (auto f = onScroll) {
        f(gameObject(), delta);
    }
}
void UIEventListener::OnDragStart()
{
    if (auto f = onDragStart) {
        f(gameObject());
    }
}
void UIEventListener::OnDrag(Vector2 delta)
{
    if (auto f = onDrag) {
        f(gameObject(), delta);
    }
}
void UIEventListener::OnDragEnd()
{
    if (auto f = onDragEnd) {
        f(gameObject());
    }
}

}  // namespace Engine
