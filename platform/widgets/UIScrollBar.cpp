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
    // The handle in the background's space: its length, then its place.
    const Rect area = bg->localRect();
    const float v = isInverted() ? 1.0f - value() : value();
    const Vector3 bgPos = bg->transform().localPosition();
    if (isHorizontal()) {
        const float len = std::max(static_cast<float>(fg->minWidth()), area.width * barSize_);
        const float x0 = area.xMin() + (area.width - len) * v;
        fg->SetDimensions(static_cast<int>(std::lround(len)), fg->height());
        Vector3 p = fg->transform().localPosition();
        p.x = bgPos.x + x0 + fg->pivotOffset().x * len;
        fg->transform().SetLocalPosition(p);
    } else {
        // Vertical bars read from the top: 0 is the handle at the top.
        const float len = std::max(static_cast<float>(fg->minHeight()), area.height * barSize_);
        const float y1 = area.yMax() - (area.height - len) * v;
        fg->SetDimensions(fg->width(), static_cast<int>(std::lround(len)));
        Vector3 p = fg->transform().localPosition();
        p.y = bgPos.y + y1 - (1.0f - fg->pivotOffset().y) * len;
        fg->transform().SetLocalPosition(p);
    }
}

void UIScrollBar::OnPress(bool isPressed)
{
    if (isPressed && enabled()) {
        if (const auto* t = UICamera::currentTouch()) {
            float f = ScreenToValue(t->pos);
            if (!isHorizontal()) {
                f = 1.0f - f;
            }
            SetValue(f);
        }
    }
}

void UIScrollBar::OnDrag(Vector2 /*delta*/) { OnPress(true); }

}  // namespace Engine
