/*
 * Scrolls content by moving its transform and shifting the panel's clip offset the opposite way,
 * so the window stays still on screen. Drags, momentum, bars and bounds corrections end in
 * MoveRelative, except for the pull back that is handed to a SpringPanel. Press and Drag build up
 * momentum, Scroll stores wheel travel, and LateUpdate spends both through Advance and reports
 * when movement stops. Bars and content drive each other, so `ignoreBars_` breaks the loop between
 * them. Bounds are cached for a frame and must be invalidated when rows change within it.
 */
#include "platform/widgets/UIScrollView.h"

#include "platform/engine/EnabledRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/widgets/SpringPanel.h"
#include "platform/widgets/UICamera.h"
#include "platform/widgets/UICenterOnChild.h"
#include "platform/widgets/UIPanel.h"
#include "platform/widgets/UIProgressBar.h"
#include "platform/widgets/UIScrollBar.h"
#include "platform/widgets/UIWidget.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

std::vector<UIScrollView*>& Views() { return EnabledRegistry<UIScrollView>::Items(); }

// Spring strengths: how fast overshoot is pulled back and momentum dies.
constexpr float kRestrictStrength = 8.0f;
constexpr float kMomentumDecay = 9.0f;
// Momentum at or below this is set to zero, which lets the view count as stopped.
constexpr float kStopSpeed = 1e-3f;

// Content offset along one axis that puts [cmin, cmax] inside [amin, amax];
// content smaller than the window is aligned by `align` (0 low edge, 1 high).
float AxisOffset(float cmin, float cmax, float amin, float amax, float align)
{
    const float content = cmax - cmin;
    const float area = amax - amin;
    if (content <= area + 0.001f) {
        // Content 0 to 60 in a window 0 to 100 with align 1 has its low edge sent to 40, an offset
        // of 40.
        const float targetMin = amin + (area - content) * align;
        return targetMin - cmin;
    }
    // A gap at the low edge is closed first: content 20 to 220 in a window 0 to 100 gets -20.
    // Content that covers the window at both ends gets 0.
    if (cmin > amin) {
        return amin - cmin;
    }
    if (cmax < amax) {
        return amax - cmax;
    }
    return 0.0f;
}

}  // namespace

const std::vector<UIScrollView*>& UIScrollView::list() { return Views(); }

UIPanel* UIScrollView::panel() const { return GetComponent<UIPanel>(); }

void UIScrollView::Awake()
{
    // Only a panel added here is set to clip; one already present keeps its own setting.
    if (!GetComponent<UIPanel>()) {
        auto* p = gameObject()->AddComponent<UIPanel>();
        p->clipping = UIPanel::Clipping::Clip;
    }
}

void UIScrollView::OnEnable()
{
    EnabledRegistry<UIScrollView>::Add(this);
}

void UIScrollView::OnDisable() { EnabledRegistry<UIScrollView>::Remove(this); }
// Handlers are removed from the hooked bars, not from the public fields, which may since have been
// pointed at other bars.
void UIScrollView::OnDestroy()
{
    EnabledRegistry<UIScrollView>::Remove(this);
    // The bars may outlive the view; their handlers point at it.
    if (UIProgressBar* h = hookedH_.get()) {
        EventDelegate::Remove(h->onChange, hBarHandler_);
    }
    if (UIProgressBar* v = hookedV_.get()) {
        EventDelegate::Remove(v->onChange, vBarHandler_);
    }
    hookedH_.reset();
    hookedV_.reset();
}

void UIScrollView::HookBars()
{
    // Bars may be set or swapped at any time: listen to the current ones.
    auto hook = [this](ObjectRef<UIProgressBar>& wanted, ObjectRef<UIProgressBar>& hooked, int& handler) {
        // An unchanged bar returns early, so repeated calls do not add a second handler.
        if (wanted.get() == hooked.get()) {
            return;
        }
        if (UIProgressBar* old = hooked.get()) {
            EventDelegate::Remove(old->onChange, handler);
        }
        handler = 0;
        hooked = wanted;
        if (UIProgressBar* bar = wanted.get()) {
            handler = EventDelegate::Add(bar->onChange, [this] { OnScrollBar(); });
        }
    };
    hook(horizontalScrollBar, hookedH_, hBarHandler_);
    hook(verticalScrollBar, hookedV_, vBarHandler_);
}

void UIScrollView::Start() { UpdateScrollbars(true); }

Rect UIScrollView::bounds() const
{
    // Measured in the view's own space, the bounds do not change when the
    // content scrolls; only when rows change, which takes a frame or a call.
    if (boundsFrame_ != Time::frameCount) {
        // The walk over the widgets runs at most once a frame unless the bounds are invalidated,
        // however many methods ask.
        bounds_ = UICalculateRelativeWidgetBounds(transform(), transform());
        boundsFrame_ = Time::frameCount;
    }
    return bounds_;
}

void UIScrollView::InvalidateBounds() { boundsFrame_ = -1; }

bool UIScrollView::canMoveHorizontally() const
{
    if (movement == Movement::Vertical) {
        return false;
    }
    if (!disableDragIfFits) {
        return true;
    }
    const UIPanel* p = panel();
    // With `disableDragIfFits` set, an axis moves only if the content is larger than the window
    // along it.
    return !p || bounds().width > p->finalClipRegion().width;
}

bool UIScrollView::canMoveVertically() const
{
    if (movement == Movement::Horizontal) {
        return false;
    }
    if (!disableDragIfFits) {
        return true;
    }
    const UIPanel* p = panel();
    return !p || bounds().height > p->finalClipRegion().height;
}

bool UIScrollView::shouldMove() const
{
    const UIPanel* p = panel();
    if (!p || !p->hasClipping()) {
        return true;
    }
    const Rect b = bounds();
    const Rect clip = p->finalClipRegion().rect();
    // Unlike the two tests above, this asks for overflow whether or not `disableDragIfFits` is
    // set, and one overflowing axis is enough.
    return (canMoveHorizontally() && b.width > clip.width) || (canMoveVertically() && b.height > clip.height);
}

Vector2 UIScrollView::ConstrainOffset() const
{
    const UIPanel* p = panel();
    if (!p) {
        return {};
    }
    const Rect b = bounds();
    const Rect clip = p->finalClipRegion().rect();
    // The pivot serves as the alignment for content smaller than the window: x from left to right,
    // y from bottom to top.
    const Vector2 po = UIMath::GetPivotOffset(contentPivot);
    // Only the axes the view scrolls along are its business.
    return {movement == Movement::Vertical ? 0.0f : AxisOffset(b.xMin(), b.xMax(), clip.xMin(), clip.xMax(), po.x),
            movement == Movement::Horizontal ? 0.0f : AxisOffset(b.yMin(), b.yMax(), clip.yMin(), clip.yMax(), po.y)};
}

bool UIScrollView::RestrictWithinBounds(bool instant) { return RestrictWithinBounds(instant, true, true); }

// Returns true when a correction was made or a spring was started. An axis is left alone if the
// caller switches it off or the view does not scroll along it.
bool UIScrollView::RestrictWithinBounds(bool instant, bool horizontal, bool vertical)
{
    const UIPanel* p = panel();
    if (!p || !p->hasClipping()) {
        return false;
    }
    Vector2 c = ConstrainOffset();
    if (!horizontal || movement == Movement::Vertical) {
        c.x = 0.0f;
    }
    if (!vertical || movement == Movement::Horizontal) {
        c.y = 0.0f;
    }
    // The square of a tenth of a unit: smaller errors count as in place, so the rounded spring
    // target below does not keep setting off new corrections through tiny differences.
    if (c.sqrMagnitude() <= 0.01f) {
        return false;
    }
    if (!instant && dragEffect == DragEffect::MomentumAndSpring) {
        const Vector3 pos = transform().localPosition() + Vector3{c.x, c.y, 0.0f};
        // The target is the present position plus the correction, rounded to whole units in x and
        // y.
        SpringPanel::Begin(gameObject(), {std::round(pos.x), std::round(pos.y), pos.z}, kRestrictStrength);
        // The spring takes over on the axes it pulls back.
        if (std::abs(c.x) > 0.01f) {
            momentum_.x = 0.0f;
        }
        if (std::abs(c.y) > 0.01f) {
            momentum_.y = 0.0f;
        }
    } else {
        MoveRelative({c.x, c.y, 0.0f});
        if (std::abs(c.x) > 0.01f) {
            momentum_.x = 0.0f;
        }
        if (std::abs(c.y) > 0.01f) {
            momentum_.y = 0.0f;
        }
        // Wheel travel still waiting would push the content straight out again.
        scroll_ = 0.0f;
    }
    return true;
}

void UIScrollView::DisableSpring() { SpringPanel::Stop(gameObject()); }

void UIScrollView::UpdateScrollbars(bool recalculateBounds)
{
    if (recalculateBounds) {
        InvalidateBounds();
    }
    HookBars();
    UIPanel* p = panel();
    if (!p || (!horizontalScrollBar && !verticalScrollBar)) {
        return;
    }
    const Rect b = bounds();
    const Rect clip = p->finalClipRegion().rect();
    // SetValue runs the bars' handlers, which lead to OnScrollBar. Without this flag, showing the
    // position would scroll the view again.
    ignoreBars_ = true;
    if (UIProgressBar* h = horizontalScrollBar.get()) {
        const float extra = b.width - clip.width;
        // The part of the hidden width that lies left of the window: content 0 to 300 with a
        // window 50 to 150 gives 50 / 200 = 0.25, and a handle a third of the bar long.
        const float v = extra > 0.0f ? (clip.xMin() - b.xMin()) / extra : 0.0f;
        if (auto* bar = dynamic_cast<UIScrollBar*>(h)) {
            bar->SetBarSize(b.width > 0.0f ? std::min(1.0f, clip.width / b.width) : 1.0f);
        }
        h->SetValue(v);
    }
    if (UIProgressBar* vb = verticalScrollBar.get()) {
        const float extra = b.height - clip.height;
        // Measured from the top, so 0 means the first row is in view. Content that fits also reads
        // as 0.
        const float v = extra > 0.0f ? (b.yMax() - clip.yMax()) / extra : 0.0f;
        if (auto* bar = dynamic_cast<UIScrollBar*>(vb)) {
            bar->SetBarSize(b.height > 0.0f ? std::min(1.0f, clip.height / b.height) : 1.0f);
        }
        vb->SetValue(v);
    }
    ignoreBars_ = false;
}

void UIScrollView::OnScrollBar()
{
    if (ignoreBars_) {
        return;
    }
    const float x = horizontalScrollBar ? horizontalScrollBar->value() : 0.0f;
    const float y = verticalScrollBar ? verticalScrollBar->value() : 0.0f;
    // The bars are not updated in return, since one of them is the source of the change.
    SetDragAmount(x, y, false);
}

void UIScrollView::SetDragAmount(float x, float y, bool updateScrollbars)
{
    UIPanel* p = panel();
    if (!p) {
        return;
    }
    // A spring still running would pull the content away from the place set here.
    DisableSpring();
    const Rect b = bounds();
    if (b.width <= 0.0f && b.height <= 0.0f) {
        return;
    }
    const ClipRegion cr = p->finalClipRegion();
    const float hx = cr.width * 0.5f;
    const float hy = cr.height * 0.5f;
    // Where the window's centre goes: from the left (top) edge to the right
    // (bottom) edge of the content.
    const float left = b.xMin() + hx;
    // Content narrower than the window makes both ends equal: for content 0 to 60 and a window 100
    // wide, left and right are both 50, so x has no effect.
    const float right = std::max(left, b.xMax() - hx);
    const float top = b.yMax() - hy;
    const float bottom = std::min(top, b.yMin() + hy);
    const float cx = left + (right - left) * UIMath::Clamp01(x);
    const float cy = top + (bottom - top) * UIMath::Clamp01(y);
    Vector3 move;
    if (canMoveHorizontally()) {
        // Moving the content by this much shifts the clip offset by its negative, which puts the
        // region's centre exactly at cx.
        move.x = cr.x - cx;
    }
    if (canMoveVertically()) {
        move.y = cr.y - cy;
    }
    // Keeps MoveRelative from writing to the bars; the caller decides through `updateScrollbars`.
    ignoreBars_ = true;
    MoveRelative(move);
    ignoreBars_ = false;
    if (updateScrollbars) {
        UpdateScrollbars(false);
    }
}

void UIScrollView::ResetPosition()
{
    // Rows may have been added or removed earlier in this frame, so the cached bounds cannot be
    // used.
    InvalidateBounds();
    const Vector2 po = UIMath::GetPivotOffset(contentPivot);
    momentum_ = {};
    // Pivot offsets count up from the bottom and drag amounts down from the top, hence the flip: a
    // top pivot has y 1 and gives amount 0.
    SetDragAmount(po.x, 1.0f - po.y, false);
    UpdateScrollbars(true);
}

void UIScrollView::UpdatePosition()
{
    const Vector2 po = UIMath::GetPivotOffset(contentPivot);
    // An axis without a bar falls back to its pivot position, as in ResetPosition.
    const float x = horizontalScrollBar ? horizontalScrollBar->value() : po.x;
    const float y = verticalScrollBar ? verticalScrollBar->value() : 1.0f - po.y;
    SetDragAmount(x, y, false);
}

void UIScrollView::MoveRelative(Vector3 relative)
{
    if (relative.x == 0.0f && relative.y == 0.0f) {
        return;
    }
    Transform& t = transform();
    t.SetLocalPosition(t.localPosition() + relative);
    if (UIPanel* p = panel()) {
        const Vector2 co = p->clipOffset();
        // The two moves must stay paired. At scale 1, content moved up by 10 takes its panel
        // along, and an offset lowered by 10 brings the window back to where it was. Changing only
        // one would move the window itself.
        p->SetClipOffset({co.x - relative.x, co.y - relative.y});
    }
    if (!ignoreBars_) {
        UpdateScrollbars(false);
    }
}

void UIScrollView::MoveAbsolute(Vector3 worldOffset)
{
    const Transform* parent = transform().parent();
    // An offset is a direction, but this call converts points. Subtracting the converted origin
    // removes the parent's position and leaves its scale and rotation.
    const Vector3 a = parent ? parent->InverseTransformPoint(worldOffset) : worldOffset;
    const Vector3 b = parent ? parent->InverseTransformPoint(Vector3{}) : Vector3{};
    MoveRelative(a - b);
}

Vector3 UIScrollView::ToParent(Vector2 d) const
{
    const Transform* parent = transform().parent();
    Vector3 v{d.x, d.y, 0.0f};
    if (parent) {
        // Same subtraction as in MoveAbsolute: under a root scaled by 1.5, a drag of 30 pixels
        // becomes 20 units.
        const Vector3 a = parent->InverseTransformPoint(v);
        const Vector3 b = parent->InverseTransformPoint(Vector3{});
        v = a - b;
    }
    if (movement == Movement::Horizontal) {
        v.y = 0.0f;
    } else if (movement == Movement::Vertical) {
        v.x = 0.0f;
    }
    v.z = 0.0f;
    return v;
}

void UIScrollView::Press(bool isPressed)
{
    if (!isActiveAndEnabled()) {
        return;
    }
    const int id = UICamera::currentTouchID();
    if (isPressed) {
        if (pressed_ && id != dragId_) {
            return;  // a second finger does not take over
        }
        // A press on content that fits is not taken up, so the drags that follow it are ignored
        // too.
        if (disableDragIfFits && !shouldMove()) {
            return;
        }
        pressed_ = true;
        dragId_ = id;
        dragStarted_ = false;
        skipFirstDrag_ = smoothDragStart;
        // Touching moving content catches it: the fling, the waiting wheel travel and any spring
        // all end here.
        momentum_ = {};
        scroll_ = 0.0f;
        DisableSpring();
        return;
    }
    if (!pressed_ || id != dragId_) {
        return;
    }
    pressed_ = false;
    dragId_ = -100;
    const UIPanel* p = panel();
    if (restrictWithinPanel && p && p->hasClipping()) {
        // Without a drag effect the content snaps back at once; otherwise the effect decides
        // between a spring and a snap.
        RestrictWithinBounds(dragEffect == DragEffect::None, canMoveHorizontally(), canMoveVertically());
    }
    if (dragEffect == DragEffect::None) {
        momentum_ = {};
    }
    const bool wasDragging = dragStarted_;
    // Cleared before the handlers run, so they find the view already released.
    dragStarted_ = false;
    if (wasDragging) {
        // Makes Advance report a stop later, even if the drag left no momentum.
        moving_ = true;
        EventDelegate::Execute(onDragFinished);
    }
    if (centerOnChild && centerOnChild->isActiveAndEnabled()) {
        centerOnChild->Recenter();
    }
}

void UIScrollView::Drag(Vector2 screenDelta)
{
    if (!pressed_ || !isActiveAndEnabled() || UICamera::currentTouchID() != dragId_) {
        return;
    }
    if (!dragStarted_) {
        // The started event waits for the first drag, so a plain tap raises neither it nor the
        // finished event.
        dragStarted_ = true;
        EventDelegate::Execute(onDragStarted);
        if (skipFirstDrag_) {
            // The threshold's worth of travel would make the content jump.
            skipFirstDrag_ = false;
            return;
        }
    }
    Vector3 offset = ToParent(screenDelta);
    if (!canMoveHorizontally()) {
        offset.x = 0.0f;
    }
    if (!canMoveVertically()) {
        offset.y = 0.0f;
    }
    if (offset.x == 0.0f && offset.y == 0.0f) {
        return;
    }
    DisableSpring();
    // Momentum follows the drag, smoothed so one jerky event does not fling.
    const Vector3 wanted = momentum_ + offset * (0.01f * momentumAmount);
    // With `momentumAmount` 35, a drag of 10 units aims 3.5 higher and 67% of that, about 2.35, is
    // added.
    momentum_ = momentum_ + (wanted - momentum_) * 0.67f;
    const UIPanel* p = panel();
    if (rubberBand && restrictWithinPanel && p && p->hasClipping() && dragEffect == DragEffect::MomentumAndSpring) {
        const Vector2 c = ConstrainOffset();
        // Measured before this drag is applied: once the content is more than one unit out of
        // place, it follows the finger at half speed and gathers half the fling.
        if (c.magnitude() > 1.0f) {
            offset = offset * 0.5f;
            momentum_ = momentum_ * 0.5f;
        }
    }
    MoveRelative(offset);
    // Without a spring to bring it back later, the content is held to its bounds during the drag
    // itself.
    if (restrictWithinPanel && p && p->hasClipping() && dragEffect != DragEffect::MomentumAndSpring) {
        RestrictWithinBounds(true, canMoveHorizontally(), canMoveVertically());
    }
}

void UIScrollView::Scroll(float delta)
{
    if (!isActiveAndEnabled() || scrollWheelFactor == 0.0f) {
        return;
    }
    DisableSpring();
    // Set here so that a stop is reported even if the wheel moves nothing.
    moving_ = true;
    // Wheel up shows what is above: the content moves down.
    scroll_ += delta * scrollWheelFactor;
}

void UIScrollView::LateUpdate() { Advance(Time::unscaledDeltaTime); }

void UIScrollView::Advance(float dt)
{
    if (pressed_) {
        scroll_ = 0.0f;
        // The returned travel is dropped on purpose: the finger alone moves the content while it
        // is down.
        UIMath::SpringDampen(momentum_, kMomentumDecay, dt);  // holding still bleeds the fling
        return;
    }
    if (scroll_ != 0.0f) {
        if (canMoveVertically()) {
            // The vertical axis comes first when both can move. Positive wheel travel lowers y
            // momentum, sending the content down.
            momentum_.y -= scroll_ * 20.0f;
        } else if (canMoveHorizontally()) {
            momentum_.x += scroll_ * 20.0f;
        }
        scroll_ = 0.0f;
    }
    if (momentum_.magnitude() > kStopSpeed) {
        moving_ = true;
        // The call reduces the momentum in place and returns the distance to travel in this step.
        MoveRelative(UIMath::SpringDampen(momentum_, kMomentumDecay, dt));
        const UIPanel* p = panel();
        if (restrictWithinPanel && p && p->hasClipping()) {
            if (centerOnChild && centerOnChild->isActiveAndEnabled()) {
                // With centring active, momentum lasts a single step and is then dropped, leaving
                // the resting place to the centring.
                momentum_ = {};
            } else {
                RestrictWithinBounds(dragEffect != DragEffect::MomentumAndSpring, canMoveHorizontally(),
                                     canMoveVertically());
            }
        }
        EventDelegate::Execute(onMomentumMove);
        // Stopping is considered only on a later call, once the momentum has died down.
        return;
    }
    momentum_ = {};
    const SpringPanel* sp = GetComponent<SpringPanel>();
    if (sp && sp->enabled()) {
        return;  // still springing back
    }
    if (moving_) {
        // Cleared before the handlers run, so one movement gives one event and a handler may start
        // a new movement.
        moving_ = false;
        EventDelegate::Execute(onStoppedMoving);
    }
}

}  // namespace Engine
