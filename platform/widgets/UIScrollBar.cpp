/*
 * Draws the bar as a handle whose length is the bar size and whose place is the value, and turns
 * presses and drags into values. It replaces the base drawing entirely, so the handle is moved and
 * resized but not filled or hidden at zero. SetBarSize only marks the bar dirty; the inherited
 * Update redraws it.
 */
#include "platform/widgets/UIScrollBar.h"

#include "platform/engine/GameObject.h"
#include "platform/widgets/UICamera.h"
#include "platform/widgets/UICollider.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void UIScrollBar::Awake()
{
    if (!GetComponent<UICollider>()) {
        gameObject()->AddComponent<UICollider>();
    }
}

void UIScrollBar::SetBarSize(float size)
{
    size = std::clamp(size, 0.0f, 1.0f);
    if (size != barSize_) {
        barSize_ = size;
        dirty_ = true;
    }
}

void UIScrollBar::ForceUpdate()
{
    dirty_ = false;
    UIWidget* bg = backgroundWidget.get();
    UIWidget* fg = foregroundWidget.get();
    if (!bg || !fg) {
        return;
    }
    // The handle's length and place in the background's space, then put
    // there through world space (the handle may hang anywhere).
    const Rect area = bg->localRect();
    const Transform& bt = bg->transform();
    Transform& ft = fg->transform();
    const Vector3 now = ft.position();
    if (isHorizontal()) {
        const float v = isInverted() ? 1.0f - value() : value();
        const float len = std::max(static_cast<float>(fg->minWidth()), area.width * barSize_);
        // The handle travels over the space it does not fill. In a background from -200 to 200
        // with bar size 0.25, the length is 100 and the travel 300, so value 0.5 starts it at -50.
        const float x0 = area.xMin() + (area.width - len) * v;
        fg->SetDimensions(static_cast<int>(std::lround(len)), fg->height());
        const Vector3 w = bt.TransformPoint({x0 + fg->pivotOffset().x * len, 0, 0});
        // Only x is replaced, so the handle keeps its own height on screen and its z.
        ft.SetPosition({w.x, now.y, now.z});
    } else {
        // How far down from the top the handle sits.
        const float v = fillDirection == FillDirection::TopToBottom ? value() : 1.0f - value();
        const float len = std::max(static_cast<float>(fg->minHeight()), area.height * barSize_);
        // At v = 0 the handle's top edge meets the background's top.
        const float y1 = area.yMax() - (area.height - len) * v;
        fg->SetDimensions(fg->width(), static_cast<int>(std::lround(len)));
        const Vector3 w = bt.TransformPoint({0, y1 - (1.0f - fg->pivotOffset().y) * len, 0});
        ft.SetPosition({now.x, w.y, now.z});
    }
}

void UIScrollBar::OnPress(bool isPressed)
{
    if (isPressed && enabled()) {
        if (const auto* t = UICamera::currentTouch()) {
            SetValue(ScreenToValue(t->pos));
        }
    }
}

// The delta is unused: the value comes from where the touch is now, so the drag follows the
// pointer without adding up errors.
void UIScrollBar::OnDrag(Vector2 /*delta*/) { OnPress(true); }

}  // namespace Engine
