/*
 * Sets the value from the current touch's position on a press and on each drag, ignoring the drag
 * delta, so the value follows the pointer instead of adding up movements. Awake supplies a missing
 * collider.
 */
#include "platform/widgets/UISlider.h"

#include "platform/engine/GameObject.h"
#include "platform/widgets/UICamera.h"
#include "platform/widgets/UICollider.h"

namespace Engine {

void UISlider::Awake()
{
    if (!GetComponent<UICollider>()) {
        gameObject()->AddComponent<UICollider>();
    }
}

void UISlider::OnPress(bool isPressed)
{
    if (isPressed && enabled()) {
        if (const auto* t = UICamera::currentTouch()) {
            SetValue(ScreenToValue(t->pos));
        }
    }
}

void UISlider::OnDrag(Vector2 /*delta*/)
{
    if (enabled()) {
        if (const auto* t = UICamera::currentTouch()) {
            SetValue(ScreenToValue(t->pos));
        }
    }
}

}  // namespace Engine
