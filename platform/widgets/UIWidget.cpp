/*
 * Keeps a widget's rectangle, as pivot, integer size and local position, in step with its anchors
 * and works out its corners, bounds and inherited alpha on request. localRect is the root of the
 * geometry: the corners come from it, and the world bounds from the corners. UpdateAnchors runs
 * the other way, from target rectangles to edges in the parent's space, then to a position and a
 * size. Each size change goes through SetDimensions, which enforces the minimum and tells the
 * subclass and the onChange slot.
 */
#include "platform/widgets/UIWidget.h"

#include "platform/engine/GameObject.h"
#include "platform/widgets/UIPanel.h"
#include "platform/widgets/UIRoot.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace Engine {

void UIAnchorPoint::Set(GameObject* t, float rel, int abs)
{
    target = t;
    screen = false;
    safeArea = false;
    relative = rel;
    absolute = abs;
}

void UIAnchorPoint::SetToScreen(float rel, int abs, bool toSafeArea)
{
    target.reset();
    screen = true;
    safeArea = toSafeArea;
    relative = rel;
    absolute = abs;
}

void UIAnchorPoint::Clear()
{
    target.reset();
    screen = false;
    safeArea = false;
    relative = 0.0f;
    absolute = 0;
}

// Leaves `out` untouched when it returns false. A widget on the target is preferred to a panel on
// the same object, and an object with neither counts as a rectangle of no size, so relative 0 and
// 1 then name the same point.
bool UIGetWorldRect(GameObject* target, Rect& out)
{
    if (!target) {
        return false;
    }
    if (auto* w = target->GetComponent<UIWidget>()) {
        out = w->worldRect();
        return true;
    }
    if (auto* p = target->GetComponent<UIPanel>()) {
        const auto c = p->worldCorners();
        out = Rect::MinMaxRect(c[0].x, c[0].y, c[2].x, c[2].y);
        return true;
    }
    const Vector3 pos = target->transform().position();
    out = {pos.x, pos.y, 0.0f, 0.0f};
    return true;
}

void UIWidget::SetPivot(Pivot p)
{
    if (p == pivot_) {
        return;
    }
    // Keep the rectangle where it is on screen: move the origin with the pivot.
    const Vector2 before = pivotOffset();
    pivot_ = p;
    const Vector2 after = pivotOffset();
    Transform& t = transform();
    const Vector3 scale = t.localScale();
    Vector3 pos = t.localPosition();
    // Example: going from offset 0.5 to 0 at width 100 and scale 1 moves the origin by -50, while
    // the local left edge goes from -50 to 0, so the edge stays put. The scale is needed because
    // the position is in the parent's units and the width is in the widget's own.
    pos.x += (after.x - before.x) * static_cast<float>(width_) * scale.x;
    pos.y += (after.y - before.y) * static_cast<float>(height_) * scale.y;
    t.SetLocalPosition(pos);
    changed_ = true;
}

void UIWidget::SetDimensions(int w, int h)
{
    w = std::max(w, minWidth());
    h = std::max(h, minHeight());
    // The test comes after the clamp, so asking again for a size below the minimum is no change.
    // UpdateAnchors may call this every frame, and without the early return the callbacks would
    // run each time.
    if (w == width_ && h == height_) {
        return;
    }
    width_ = w;
    height_ = h;
    changed_ = true;
    // The new size is stored by now, so a callback that reads it sees the new values, and one that
    // sets the same size again returns early instead of recursing.
    OnDimensionsChanged();
    if (onChange) {
        auto callback = onChange;  // the slot may be replaced inside
        callback();
    }
}

float UIWidget::finalAlpha() const
{
    float a = color_.a;
    for (const Transform* t = transform().parent(); t; t = t->parent()) {
        GameObject* go = t->gameObject();
        if (auto* w = go->GetComponent<UIWidget>()) {
            // Stops at the nearest widget because its own finalAlpha carries on upwards; walking
            // further here would count the higher ones twice. An alpha of 0.5 under a widget of
            // 0.5 with nothing above gives 0.25.
            return a * w->finalAlpha();
        }
        if (auto* p = go->GetComponent<UIPanel>()) {
            return a * p->finalAlpha();
        }
    }
    return a;
}

Color UIWidget::drawColor() const { return color_.WithAlpha(finalAlpha()); }

std::array<Vector3, 4> UIWidget::localCorners() const
{
    const Rect r = localRect();
    return {Vector3{r.xMin(), r.yMin(), 0}, Vector3{r.xMin(), r.yMax(), 0}, Vector3{r.xMax(), r.yMax(), 0},
            Vector3{r.xMax(), r.yMin(), 0}};
}

std::array<Vector3, 4> UIWidget::worldCorners() const
{
    // The map is affine: three corners give the fourth.
    auto c = localCorners();
    const Transform& t = transform();
    c[0] = t.TransformPoint(c[0]);
    c[1] = t.TransformPoint(c[1]);
    c[3] = t.TransformPoint(c[3]);
    c[2] = c[1] + c[3] - c[0];
    return c;
}

Rect UIWidget::localRect() const
{
    const Vector2 o = pivotOffset();
    const float w = static_cast<float>(width_);
    const float h = static_cast<float>(height_);
    // The offset is the pivot's share of the size from the bottom left: 0.5 at width 100 puts the
    // left edge at -50, and 0 puts it at 0.
    return {-o.x * w, -o.y * h, w, h};
}

Rect UIWidget::worldRect() const
{
    const auto c = worldCorners();
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    // All four corners are compared because rotation or a negative scale can make any of them the
    // lowest or highest.
    for (const auto& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

void UIWidget::MakePixelPerfect()
{
    Transform& t = transform();
    Vector3 pos = t.localPosition();
    pos.x = std::round(pos.x);
    pos.y = std::round(pos.y);
    t.SetLocalPosition(pos);
    // An odd size centred on a whole unit would straddle pixels.
    const Vector2 o = pivotOffset();
    // At width 101 the edges lie at -50.5 and 50.5; 102 puts them at -51 and 51. Other offsets are
    // left alone.
    if (o.x == 0.5f && (width_ & 1) != 0) {
        SetDimensions(width_ + 1, height_);
    }
    if (o.y == 0.5f && (height_ & 1) != 0) {
        SetDimensions(width_, height_ + 1);
    }
    changed_ = true;
}

void UIWidget::SetAnchor(GameObject* target, int left, int bottom, int right, int top)
{
    leftAnchor.Set(target, 0.0f, left);
    bottomAnchor.Set(target, 0.0f, bottom);
    rightAnchor.Set(target, 1.0f, right);
    topAnchor.Set(target, 1.0f, top);
    UpdateAnchors();
}

void UIWidget::SetAnchorToScreen(int left, int bottom, int right, int top, bool toSafeArea)
{
    leftAnchor.SetToScreen(0.0f, left, toSafeArea);
    bottomAnchor.SetToScreen(0.0f, bottom, toSafeArea);
    rightAnchor.SetToScreen(1.0f, right, toSafeArea);
    topAnchor.SetToScreen(1.0f, top, toSafeArea);
    UpdateAnchors();
}

void UIWidget::ResetAnchors()
{
    leftAnchor.Clear();
    rightAnchor.Clear();
    bottomAnchor.Clear();
    topAnchor.Clear();
}

bool UIWidget::isAnchored() const
{
    return leftAnchor.isSet() || rightAnchor.isSet() || bottomAnchor.isSet() || topAnchor.isSet();
}

UIPanel* UIWidget::panel() const
{
    // Starts at the widget's own object, so a panel beside it is found before one higher up.
    for (const Transform* t = &transform(); t; t = t->parent()) {
        if (auto* p = t->gameObject()->GetComponent<UIPanel>()) {
            return p;
        }
    }
    return nullptr;
}

namespace {

// The rectangle an anchor measures from; false when its target is gone.
bool AnchorRect(const UIAnchorPoint& a, Rect& out)
{
    if (a.screen) {
        out = a.safeArea ? UIRoot::safeArea() : UIRoot::screenRect();
        return true;
    }
    return UIGetWorldRect(a.target.get(), out);
}

}  // namespace

void UIWidget::UpdateAnchors()
{
    if (!isAnchored()) {
        return;
    }
    Transform& t = transform();
    const Transform* parent = t.parent();
    // Edges are measured in the parent's space, where offsets count too.
    auto toParent = [&](Vector3 world) { return parent ? parent->InverseTransformPoint(world) : world; };
    const Vector3 scale = t.localScale();
    // A scale near zero is taken as 1, since the edge lengths are divided by it below to get the
    // size.
    const float sx = std::abs(scale.x) > 1e-6f ? scale.x : 1.0f;
    const float sy = std::abs(scale.y) > 1e-6f ? scale.y : 1.0f;

    // Current edges in the parent's space.
    const Rect lr = localRect();
    const Vector3 pos = t.localPosition();
    float left = pos.x + lr.xMin() * sx;
    float right = pos.x + lr.xMax() * sx;
    float bottom = pos.y + lr.yMin() * sy;
    float top = pos.y + lr.yMax() * sy;

    // Most widgets anchor all four edges to one target, whose rectangle
    // walks the whole hierarchy: it is worked out once, and so is the origin.
    const UIAnchorPoint* measured = nullptr;
    Rect rect;
    bool rectFound = false;
    std::optional<Vector3> origin;
    // An edge is a line: convert a point on it level with the parent's origin.
    auto edgeAxis = [&](const UIAnchorPoint& a, bool horizontal, float& value) {
        if (!a.isSet()) {
            return false;
        }
        // Measures again only when the source differs from the last one measured. A failed
        // measurement is remembered too, so edges sharing that source do not repeat it.
        if (!measured || measured->screen != a.screen || measured->safeArea != a.safeArea ||
            (!a.screen && measured->target.get() != a.target.get())) {
            rectFound = AnchorRect(a, rect);
            measured = &a;
        }
        if (!rectFound) {
            return false;
        }
        const float lo = horizontal ? rect.xMin() : rect.yMin();
        const float hi = horizontal ? rect.xMax() : rect.yMax();
        // Example: a target spanning 0 to 200 with relative 0.5 gives 100 in world space. The
        // absolute offset is added after the conversion, so it counts in the parent's units.
        const float world = lo + (hi - lo) * a.relative;
        if (!origin) {
            origin = parent ? parent->position() : Vector3{};
        }
        const Vector3 wp = horizontal ? Vector3{world, origin->y, origin->z} : Vector3{origin->x, world, origin->z};
        const Vector3 p = toParent(wp);
        value = (horizontal ? p.x : p.y) + static_cast<float>(a.absolute);
        return true;
    };

    // Taken before the anchors overwrite the edges: an axis with one anchored edge keeps this
    // length and moves as a whole.
    const float w0 = right - left;
    const float h0 = top - bottom;
    const bool hasL = edgeAxis(leftAnchor, true, left);
    const bool hasR = edgeAxis(rightAnchor, true, right);
    const bool hasB = edgeAxis(bottomAnchor, false, bottom);
    const bool hasT = edgeAxis(topAnchor, false, top);
    // With both edges anchored the length follows the targets; with neither, both keep their
    // current values.
    if (hasL && !hasR) {
        right = left + w0;
    } else if (hasR && !hasL) {
        left = right - w0;
    }
    if (hasB && !hasT) {
        top = bottom + h0;
    } else if (hasT && !hasB) {
        bottom = top - h0;
    }

    const Vector2 o = pivotOffset();
    // Edges are in the parent's units, so dividing by the scale gives the widget's own size: edges
    // at 10 and 190 with scale 2 give 90.
    const int w = static_cast<int>(std::lround((right - left) / sx));
    const int h = static_cast<int>(std::lround((top - bottom) / sy));
    Vector3 np = pos;
    // Puts the origin at the pivot's share of the span: edges at 10 and 190 with offset 0.5 give
    // 100.
    np.x = left + o.x * (right - left);
    np.y = bottom + o.y * (top - bottom);
    // Skips the write when nothing moved, as this may run every frame. The position is set before
    // the size, so the size callbacks see the widget in its new place.
    if (np.x != pos.x || np.y != pos.y) {
        t.SetLocalPosition(np);
    }
    SetDimensions(w, h);
}

void UIWidget::OnEnable()
{
    changed_ = true;
    // In the OnUpdate mode the first placement is left to Update.
    if (updateAnchors == AnchorUpdate::OnEnable) {
        UpdateAnchors();
    }
}

void UIWidget::Update()
{
    if (updateAnchors == AnchorUpdate::OnUpdate) {
        UpdateAnchors();
    }
}

}  // namespace Engine

namespace Engine {

Rect UICalculateRelativeWidgetBounds(const Transform& relativeTo, const Transform& content, bool considerInactive)
{
    bool any = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (UIWidget* w : content.gameObject()->GetComponentsInChildren<UIWidget>(considerInactive)) {
        // The search is over objects, so a widget switched off on an active object is dropped
        // here.
        if (!considerInactive && !w->enabled()) {
            continue;
        }
        for (const Vector3& c : w->worldCorners()) {
            const Vector3 p = relativeTo.InverseTransformPoint(c);
            // The first corner seeds the bounds; starting from the zeros would pull the origin in,
            // turning a span of 50 to 150 into 0 to 150.
            if (!any) {
                x0 = x1 = p.x;
                y0 = y1 = p.y;
                any = true;
            } else {
                x0 = std::min(x0, p.x);
                x1 = std::max(x1, p.x);
                y0 = std::min(y0, p.y);
                y1 = std::max(y1, p.y);
            }
        }
    }
    // The position goes through the same conversion, so the empty rectangle is in relativeTo's
    // space too.
    if (!any) {
        const Vector3 p = relativeTo.InverseTransformPoint(content.position());
        return {p.x, p.y, 0.0f, 0.0f};
    }
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

}  // namespace Engine
