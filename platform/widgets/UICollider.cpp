/*
 * Keeps the enabled colliders in a shared list and gives the pointer hit test their area and
 * stacking order. Area and depths are worked out from the hierarchy on each call, so nothing needs
 * refreshing when objects move or change parent.
 */
#include "platform/widgets/UICollider.h"

#include "platform/engine/EnabledRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/UIPanel.h"
#include "platform/widgets/UIWidget.h"

#include <algorithm>
#include <climits>

namespace Engine {

namespace {
std::vector<UICollider*>& Colliders() { return EnabledRegistry<UICollider>::Items(); }
}  // namespace

const std::vector<UICollider*>& UICollider::list() { return Colliders(); }

void UICollider::OnEnable()
{
    EnabledRegistry<UICollider>::Add(this);
}
void UICollider::OnDisable() { EnabledRegistry<UICollider>::Remove(this); }
void UICollider::OnDestroy() { EnabledRegistry<UICollider>::Remove(this); }

Rect UICollider::worldRect() const
{
    if (fitToWidget) {
        if (auto* w = GetComponent<UIWidget>()) {
            return w->worldRect();
        }
    }
    // Also reached when fitting is on but the object has no widget.
    const Transform& t = transform();
    const Vector3 a = t.TransformPoint({center.x - size.x * 0.5f, center.y - size.y * 0.5f, 0});
    const Vector3 b = t.TransformPoint({center.x + size.x * 0.5f, center.y + size.y * 0.5f, 0});
    // Sorting the corners keeps the rectangle valid under a negative scale, where a lands to the
    // right of b.
    return Rect::MinMaxRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

// Starts at the collider's own object, so the nearest panel wins when panels are nested.
UIPanel* UICollider::panel() const
{
    for (const Transform* t = &transform(); t; t = t->parent()) {
        if (auto* p = t->gameObject()->GetComponent<UIPanel>()) {
            return p;
        }
    }
    return nullptr;
}

int UICollider::panelDepth() const
{
    const UIPanel* p = panel();
    return p ? p->depth : 0;
}

int UICollider::widgetDepth() const
{
    if (auto* w = GetComponent<UIWidget>()) {
        return w->depth();
    }
    // A bare collider counts as deep as the highest widget it holds.
    int best = INT_MIN;
    for (UIWidget* w : gameObject()->GetComponentsInChildren<UIWidget>()) {
        best = std::max(best, w->depth());
    }
    // INT_MIN marks that no widget was found, so negative depths survive: -5 and -2 give -2, not
    // 0.
    return best == INT_MIN ? 0 : best;
}

}  // namespace Engine
