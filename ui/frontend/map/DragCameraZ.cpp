/*
 * Moves a rig along its local z in answer to press, drag and wheel events, lets it coast, and
 * brings it back inside its limits. Press, Drag and Scroll fill the shared state (mPressed,
 * mMomentum, mScroll, velocity), and Advance spends it frame by frame once no press is held. Start
 * has to run first, because it caches the transform that the other steps move. ConstrainToBounds
 * checks the z limits on a release and after drag or coast steps, with dragEffect choosing between
 * a snap and a spring.
 */
#include "ui/frontend/map/DragCameraZ.h"

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Time.h"
#include "platform/widgets/SpringPosition.h"
#include "platform/widgets/TweenPosition.h"
#include "platform/widgets/UICamera.h"
#include "platform/widgets/UIMath.h"
#include "platform/widgets/UIRoot.h"

#include <algorithm>
#include <cmath>

namespace {

using Engine::Vector3;

// A press or drag smooths the rig quickly; the coast after a release slowly.
constexpr float kDragSmoothing = 0.1f;
constexpr float kCoastSmoothing = 0.3f;
// One drag event adds step * momentumAmount * share * blend: with the default amount of 35 that is
// 1 * 35 * 0.05 * 0.67, about 1.17 along z.
constexpr float kMomentumShare = 0.05f;
constexpr float kMomentumBlend = 0.67f;
constexpr float kMomentumDamping = 9.0f;
constexpr float kMomentumAtRest = 0.01f;
constexpr float kWheelToMomentum = 20.0f;
constexpr float kWheelDecay = 20.0f;

// Walks up the parents and puts each name in front, giving a path such as "Root/Map/Camera" for
// the error log.
std::string HierarchyPath(const Engine::Transform& t)
{
    std::string path = t.gameObject()->name();
    for (const Engine::Transform* p = t.parent(); p != nullptr; p = p->parent()) {
        path = p->gameObject()->name() + "/" + path;
    }
    return path;
}

Vector3 Mouse()
{
    const Engine::Vector2 m = Engine::Input::mousePosition();
    return {m.x, m.y, 0.0f};
}

float Sign(float v) { return v < 0.0f ? -1.0f : 1.0f; }

}  // namespace

// ---------------------------------------------------------------- life cycle

void DragCameraZ::Start()
{
    Engine::GameObject* rig = target.get();
    mTrans = rig ? &rig->transform() : nullptr;
    if (!mRoot) {
        mRoot = GetComponentInParent<Engine::UIRoot>();
    }
    // Set before the check below, so even a rig that disables itself becomes the instance.
    instance = this;
    if (!rootForBounds) {
        Engine::Debug::LogError(HierarchyPath(transform()) + " needs the 'Root For Bounds' parameter to be set");
        SetEnabled(false);
        return;
    }
    if (rig) {
        Engine::TweenPosition* tween = rig->GetComponent<Engine::TweenPosition>();
        if (!tween) {
            tween = rig->AddComponent<Engine::TweenPosition>();
        }
        // The tween is kept disabled so that adding it does not move the rig. The callback holds a
        // reference rather than a bare pointer, since the tween lives on the rig and may outlast
        // this component.
        tween->SetEnabled(false);
        Engine::ObjectRef<DragCameraZ> self(this);
        tween->AddOnFinished([self] {
            if (self) {
                self->TweenFinished();
            }
        });
    }
}

void DragCameraZ::OnDestroy()
{
    if (instance == this) {
        instance = nullptr;
    }
}

void DragCameraZ::TweenFinished()
{
    // A finger may have taken hold while the tween ran; the flag then belongs to that press and
    // must stay on.
    if (!mPressed) {
        isScrolling = false;
    }
}

void DragCameraZ::DisableSpring()
{
    Engine::GameObject* rig = target.get();
    if (Engine::SpringPosition* spring = rig ? rig->GetComponent<Engine::SpringPosition>() : nullptr) {
        spring->SetEnabled(false);
    }
}

float DragCameraZ::LimitedZ(float z) const
{
    // With limits 0 and 10 this allows -0.1 to 11. The inner max keeps the upper end from falling
    // below the lower one, which std::clamp does not permit: limits 0 and -5 pin every z to -0.1.
    return std::clamp(z, minBound.z - kSlackBelow, std::max(minBound.z - kSlackBelow, maxBound.z + kSlackAbove));
}

// ---------------------------------------------------------------- events

void DragCameraZ::Press(bool isPressed)
{
    if (isPressed) {
        mDragStarted = false;
    }
    if (!rootForBounds) {
        return;
    }
    mPressed = isPressed;
    if (isPressed) {
        isScrolling = true;
        // A new press stops a running coast: momentum, stored wheel motion and the spring all go,
        // or they would pull against the finger.
        mMomentum = Vector3::zero();
        mScroll = 0.0f;
        DisableSpring();
    } else if (dragEffect == DragEffect::MomentumAndSpring) {
        ConstrainToBounds(false);
    }
}

void DragCameraZ::Drag(Engine::Vector2 delta)
{
    dragPos = Mouse();
    // The first event of a press carries the whole threshold the pointer
    // moved before the drag began; taking it would make the rig jump.
    if (smoothDragStart && !mDragStarted) {
        mDragStarted = true;
        startDelta = delta;
        return;
    }
    if (!mTrans) {
        return;
    }
    isDragging = true;
    if (Engine::UICamera::MouseOrTouch* touch = Engine::UICamera::currentTouch()) {
        // A press that moved is a drag, never a tap on what lies under it.
        touch->clickable = false;
    }
    if (const Engine::UIRoot* root = mRoot.get()) {
        delta = delta * root->pixelSizeAdjustment();
    }
    const Engine::Vector2 offset{-delta.x * scale.x, -delta.y * scale.y};
    // Only the sign of the vertical movement counts, and it is inverted: with a positive scale.y,
    // a positive delta.y aims one unit back.
    const Vector3 step{0.0f, 0.0f, offset.y >= 0.0f ? kStepPerDrag : -kStepPerDrag};
    Vector3 goal = mTrans->localPosition() + step;
    goal.z = LimitedZ(goal.z);
    // SmoothDamp covers part of the way to the goal and keeps its speed in velocity. Advance
    // passes in the same velocity, so the coast carries on from the drag's speed.
    localPos = Vector3::SmoothDamp(mTrans->localPosition(), goal, velocity, kDragSmoothing,
                                   Engine::Time::unscaledDeltaTime);
    mTrans->SetLocalPosition(localPos);
    mMomentum = Vector3::Lerp(mMomentum, mMomentum + step * (momentumAmount * kMomentumShare), kMomentumBlend);
    if (dragEffect != DragEffect::MomentumAndSpring && ConstrainToBounds(true)) {
        mMomentum = Vector3::zero();
        mScroll = 0.0f;
    }
    isScrolling = true;
}

void DragCameraZ::DragEnd()
{
    liftPos = Mouse();
    isDragging = false;
}

void DragCameraZ::Scroll(float delta)
{
    if (!isActiveAndEnabled()) {
        return;
    }
    // Turning the wheel the other way first drops what is stored: with 0.4 left and a new step of
    // -0.2 the result is -0.2, not 0.2.
    if (Sign(mScroll) != Sign(delta)) {
        mScroll = 0.0f;
    }
    mScroll += scrollWheelFactor * delta;
}

// ---------------------------------------------------------------- every frame

void DragCameraZ::Update() { Advance(Engine::Time::unscaledDeltaTime); }

void DragCameraZ::Advance(float dt)
{
    // A held press owns the rig, so neither the spring nor the wheel may act until it is released.
    if (mPressed) {
        DisableSpring();
        mScroll = 0.0f;
        isScrolling = true;
        return;
    }
    // With scale.y at 1, a stored scroll of 0.1 adds 2 to the momentum in this frame; the store
    // then decays towards zero, so one notch is spread over several frames.
    mMomentum += Vector3{0.0f, 0.0f, scale.y} * (mScroll * kWheelToMomentum);
    mScroll = Engine::UIMath::Lerp(mScroll, 0.0f, kWheelDecay * dt);
    if (mMomentum.magnitude() <= kMomentumAtRest || isDragging || !mTrans) {
        mScroll = 0.0f;
        return;
    }
    // SpringDampen returns this frame's travel and damps mMomentum as it does so, which is what
    // ends the coast.
    const Vector3 travel = Engine::UIMath::SpringDampen(mMomentum, kMomentumDamping, dt);
    const Vector3 goal{minBound.x, minBound.y, LimitedZ(mTrans->localPosition().z + travel.z)};
    localPos = Vector3::SmoothDamp(mTrans->localPosition(), goal, velocity, kCoastSmoothing, dt);
    mTrans->SetLocalPosition(localPos);
    // Inside the limits there is nothing to pull back, so a leftover spring is switched off.
    // Outside them, the mode without momentum snaps to the limit and the other two start a spring.
    if (!ConstrainToBounds(dragEffect == DragEffect::None)) {
        DisableSpring();
        isScrolling = false;
    }
}

// ---------------------------------------------------------------- limits and jumps

bool DragCameraZ::ConstrainToBounds(bool immediate)
{
    if (!mTrans || !rootForBounds) {
        return false;
    }
    const float z = mTrans->localPosition().z;
    if (z >= minBound.z && z <= maxBound.z) {
        return false;
    }
    const Vector3& limit = z < minBound.z ? minBound : maxBound;
    if (immediate) {
        Vector3 p = mTrans->localPosition();
        p.z = limit.z;
        mTrans->SetLocalPosition(p);
    } else {
        Engine::Debug::LogError("Springing");
        // The spring aims at the whole limit vector, so x and y settle on the limit's values too,
        // while the immediate branch changes z alone. The limits are local positions, hence
        // worldSpace is off.
        if (Engine::SpringPosition* spring = Engine::SpringPosition::Begin(target.get(), limit, springAmt)) {
            spring->worldSpace = false;
            spring->ignoreTimeScale = true;
        }
    }
    return true;
}

void DragCameraZ::UpdateBounds(float minZ, float maxZ)
{
    minBound.z = minZ;
    maxBound.z = maxZ;
}

void DragCameraZ::StopScroll()
{
    mPressed = false;
    mScroll = 0.0f;
    mDragStarted = false;
    DisableSpring();
    isScrolling = false;
}

void DragCameraZ::ScrollToLevel(Vector3 levelPosition, bool /*anim*/)
{
    Engine::GameObject* rig = target.get();
    if (!rig) {
        return;
    }
    const Vector3 at = rig->transform().position();
    if (Engine::TweenPosition* tween =
            Engine::TweenPosition::Begin(rig, elasticSpringBackTime, {at.x, at.y, levelPosition.z - kLevelLead}, true)) {
        tween->method = Engine::UITweener::Method::Linear;
        tween->animationCurve = Engine::TweenCurve::Linear();
    }
}

void DragCameraZ::SpringToEdge()
{
    if (!mTrans) {
        return;
    }
    const Vector3 at = mTrans->localPosition();
    if (at.z >= minBound.z && at.z <= maxBound.z) {
        return;
    }
    const float z = at.z < minBound.z ? minBound.z : maxBound.z;
    if (Engine::TweenPosition* tween =
            Engine::TweenPosition::Begin(target.get(), elasticSpringBackTime, {at.x, at.y, z}, false)) {
        tween->method = Engine::UITweener::Method::BounceOut;
    }
}
