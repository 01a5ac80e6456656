/*
 * Keeps the registry of enabled panels, moves the clip window and works out what a panel lets
 * through. A clip region starts in the panel's own space, becomes world corners, and is then
 * intersected with those of the panels above it to give one rectangle, which the visibility tests
 * compare against. Alpha is multiplied up the same chain of parents. These results are worked out
 * afresh on every call, so a change to an ancestor shows at once.
 */
#include "platform/widgets/UIPanel.h"

#include "platform/engine/EnabledRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/UIRoot.h"
#include "platform/widgets/UIWidget.h"

#include <algorithm>

namespace Engine {

namespace {
std::vector<UIPanel*>& Panels() { return EnabledRegistry<UIPanel>::Items(); }
}  // namespace

const std::vector<UIPanel*>& UIPanel::list() { return Panels(); }

void UIPanel::OnEnable()
{
    EnabledRegistry<UIPanel>::Add(this);
}

void UIPanel::OnDisable() { EnabledRegistry<UIPanel>::Remove(this); }
void UIPanel::OnDestroy() { EnabledRegistry<UIPanel>::Remove(this); }

void UIPanel::SetClipOffset(Vector2 offset)
{
    if (offset == clipOffset_) {
        return;
    }
    clipOffset_ = offset;
    if (onClipMove) {
        // Runs a copy, because the callback may replace or clear the slot while it is still
        // executing.
        auto callback = onClipMove;
        callback(this);
    }
}

ClipRegion UIPanel::finalClipRegion() const
{
    ClipRegion r = baseClipRegion;
    r.x += clipOffset_.x;
    r.y += clipOffset_.y;
    return r;
}

std::array<Vector3, 4> UIPanel::worldCorners() const
{
    if (!hasClipping()) {
        const Rect s = UIRoot::screenRect();
        return {Vector3{s.xMin(), s.yMin(), 0}, Vector3{s.xMin(), s.yMax(), 0}, Vector3{s.xMax(), s.yMax(), 0},
                Vector3{s.xMax(), s.yMin(), 0}};
    }
    const Rect r = finalClipRegion().rect();
    const Transform& t = transform();
    return {t.TransformPoint({r.xMin(), r.yMin(), 0}), t.TransformPoint({r.xMin(), r.yMax(), 0}),
            t.TransformPoint({r.xMax(), r.yMax(), 0}), t.TransformPoint({r.xMax(), r.yMin(), 0})};
}

UIPanel* UIPanel::parentPanel() const
{
    // The walk starts at the parent, so a panel is not its own parent and the loops up the chain
    // come to an end.
    for (const Transform* t = transform().parent(); t; t = t->parent()) {
        if (auto* p = t->gameObject()->GetComponent<UIPanel>()) {
            return p;
        }
    }
    return nullptr;
}

bool UIPanel::GetScreenClip(Rect& out) const
{
    bool clipped = false;
    for (const UIPanel* p = this; p; p = p->parentPanel()) {
        if (!p->hasClipping()) {
            continue;
        }
        const auto c = p->worldCorners();
        const Rect r = Rect::MinMaxRect(std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y), std::max(c[0].x, c[2].x),
                                        std::max(c[0].y, c[2].y));
        // The first clipping panel overwrites whatever the caller passed in; later ones can only
        // shrink it. When nothing clips, `out` is left untouched.
        out = clipped ? out.Intersect(r) : r;
        clipped = true;
    }
    return clipped;
}

bool UIPanel::IsVisible(const UIWidget* widget) const
{
    if (!widget) {
        return false;
    }
    Rect clip;
    if (!GetScreenClip(clip)) {
        return true;
    }
    const Rect r = widget->worldRect();
    // Touching edges do not count: a row just scrolled out is not visible.
    return r.xMax() > clip.xMin() && r.xMin() < clip.xMax() && r.yMax() > clip.yMin() && r.yMin() < clip.yMax();
}

bool UIPanel::IsVisible(Vector3 worldPoint) const
{
    Rect clip;
    if (!GetScreenClip(clip)) {
        return true;
    }
    return worldPoint.x >= clip.xMin() && worldPoint.x <= clip.xMax() && worldPoint.y >= clip.yMin() &&
           worldPoint.y <= clip.yMax();
}

float UIPanel::finalAlpha() const
{
    const UIPanel* parent = parentPanel();
    // Recursive: a panel at 0.5 inside another at 0.5 draws at 0.25.
    return alpha * (parent ? parent->finalAlpha() : 1.0f);
}

}  // namespace Engine
