/*
 * Moves a camera rig along z between two limits, by dragging, flinging, the wheel or a scroll to a
 * level. Update turns touches and mouse into shared state: where the press began, where the
 * pointer is, whether it drags and how long the drag took. FixedUpdate reads that state, takes
 * either an auto-scroll step or a drag step, and then clamps the rig. A clickOrigin of zero means
 * that no press is known, and a timeInterval above zero marks a finished drag that has yet to
 * become a fling. Start has to run first, because it finds the body and works out the limits.
 */
#include "ui/frontend/map/CameraDrag.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Rigidbody.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "platform/widgets/TweenPosition.h"
#include "platform/widgets/UICamera.h"
#include "platform/widgets/UICollider.h"

#include <algorithm>
#include <cmath>

namespace {

using Engine::Vector3;

// Unscaled, so the length of a swipe is measured correctly even when game time is slowed or
// stopped.
float Now() { return Engine::Time::unscaledTime; }

Vector3 Point(Engine::Vector2 p) { return {p.x, p.y, 0.0f}; }

void StopAlongPath(Engine::Rigidbody& body) { body.velocity.z = 0.0f; }

}  // namespace

void CameraDrag::Start()
{
    instance = this;
    Engine::GameObject* rig = target.get();
    if (rig) {
        basePos = rig->transform().position();
        // A body already assigned is kept, and the rig's own is only the fallback.
        if (!rigidbody) {
            rigidbody = rig->GetComponent<Engine::Rigidbody>();
        }
    }
    if (Engine::Rigidbody* body = rigidbody.get()) {
        body->drag = moveDrag;
    }
    UpdateLimits();
}

// startPos and endPos are in the parent's space, while the rig is compared in world space. The
// result is a snapshot: if the parent moves, this has to run again.
void CameraDrag::UpdateLimits()
{
    if (Engine::Transform* parent = transform().parent()) {
        actualStartPos = parent->TransformPoint(startPos);
        actualEndPos = parent->TransformPoint(endPos);
    } else {
        actualStartPos = startPos;
        actualEndPos = endPos;
    }
}

void CameraDrag::OnDestroy()
{
    // If another CameraDrag has started since, it owns the pointer and must keep it.
    if (instance == this) {
        instance = nullptr;
    }
}

void CameraDrag::OnApplicationPause(bool paused)
{
    if (paused) {
        // A drag or automatic scroll cut off by the pause is dropped, and resuming only lets input
        // and motion through again.
        StopScrolling();
        shouldUpdate = false;
    } else {
        shouldUpdate = true;
    }
}

bool CameraDrag::Blocked() const
{
    if (!shouldUpdate) {
        return true;
    }
    // A press on a button of the overlay must not drag the map under it.
    const Engine::GameObject* selected = Engine::UICamera::selectedObject();
    return selected && selected->GetComponent<Engine::UICollider>();
}

void CameraDrag::ScrollToLevel(Vector3 levelPosition, bool anim)
{
    Engine::GameObject* rig = target.get();
    if (Engine::Rigidbody* body = rigidbody.get()) {
        // Speed left over from a fling would otherwise work against the automatic scroll.
        StopAlongPath(*body);
    }
    const Vector3 at = rig ? rig->transform().position() : Vector3::zero();
    // The camera stands a little before the node so it looks down on it.
    autoScrollPosition = {at.x, at.y, levelPosition.z - 1.5f};
    shouldAnimAutoScroll = anim;
    isAutoScrolling = true;
}

void CameraDrag::StopScrolling()
{
    if (Engine::Rigidbody* body = rigidbody.get()) {
        StopAlongPath(*body);
    }
    isMoving = false;
    isDragging = false;
    isAutoScrolling = false;
    pressHeld_ = false;
    // Zero marks the press as gone. If the pointer is still down, its next movement starts a new
    // press from where it is then.
    clickOrigin = Vector3::zero();
    currentInputPos = Vector3::zero();
    timeInterval = 0.0f;
    touchTimeStart = touchTimeFinish = Now();
}

// Within the limits nothing happens. Outside them the rig is eased to the whole limit position, x
// and y included.
void CameraDrag::SpringToEdge()
{
    Engine::GameObject* rig = target.get();
    if (!rig) {
        return;
    }
    const float z = rig->transform().position().z;
    if (z < actualStartPos.z) {
        Engine::TweenPosition::Begin(rig, elasticSpringBackTime, actualStartPos, true);
    } else if (z > actualEndPos.z) {
        Engine::TweenPosition::Begin(rig, elasticSpringBackTime, actualEndPos, true);
    }
}

// ---------------------------------------------------------------- input, every frame

void CameraDrag::Press(Vector3 at)
{
    clickOrigin = at;
    pressHeld_ = true;
    if (Engine::GameObject* rig = target.get()) {
        // A drag is measured from where the rig stood at the press, so the steps do not add up
        // rounding or smoothing errors.
        basePos = rig->transform().position();
    }
    touchTimeStart = Now();
}

void CameraDrag::MoveTo(Vector3 at)
{
    dragOrigin = at;
    Vector3 offset = dragOrigin - clickOrigin;
    if (const Engine::Camera* camera = mapCamera.get()) {
        // The offset is a fraction of the view rather than pixels, so the threshold means the same
        // on each screen size. In the fallback, 54 pixels on a screen 1080 wide count as 0.05, and
        // max keeps a width of zero from dividing.
        offset = camera->ScreenToViewportPoint(dragOrigin) - camera->ScreenToViewportPoint(clickOrigin);
    } else {
        offset.x /= static_cast<float>(std::max(1, Engine::Screen::width));
        offset.y /= static_cast<float>(std::max(1, Engine::Screen::height));
    }
    offset.z = 0.0f;
    if (offset.magnitude() > kDragThreshold) {
        _IsScrolling = true;
        isMoving = true;
        isDragging = true;
    }
}

void CameraDrag::StayStill()
{
    Engine::Rigidbody* body = rigidbody.get();
    if (body && body->velocity.z > 0.0f) {
        body->velocity.z = 0.0f;
    }
}

void CameraDrag::Release(Vector3 at)
{
    lastMousePos = at;
    pressHeld_ = false;
    isDragging = false;
    // Only a press that became a drag gets a duration. Press at 10.0 s and release at 10.2 s give
    // 0.2. After a mere tap it stays at zero and DragStep adds no force.
    if (isMoving) {
        touchTimeFinish = Now();
        timeInterval = touchTimeFinish - touchTimeStart;
    }
    isMoving = false;
}

void CameraDrag::Wheel(float notches)
{
    Engine::GameObject* rig = target.get();
    if (!rig || notches == 0.0f) {
        return;
    }
    if (Engine::Rigidbody* body = rigidbody.get()) {
        StopAlongPath(*body);
    }
    Vector3 p = rig->transform().position();
    // std::clamp needs its upper bound to be no lower than its lower one, and the max ensures that
    // even when the end limit lies before the start.
    p.z = std::clamp(p.z + notches * wheelStep, actualStartPos.z, std::max(actualStartPos.z, actualEndPos.z));
    rig->transform().SetPosition(p);
}

void CameraDrag::Update()
{
    if (Blocked() || isAutoScrolling) {
        return;
    }
    using Engine::Input;
    if (Input::touchCount() > 0) {
        // Two fingers or more are a pinch or a mistake, never a drag.
        if (Input::touchCount() == 1) {
            const Engine::Touch touch = Input::GetTouch(0);
            const Vector3 at = Point(touch.position);
            switch (touch.phase) {
            case Engine::TouchPhase::Began:
                Press(at);
                break;
            case Engine::TouchPhase::Moved:
                if (clickOrigin == Vector3::zero()) {
                    Press(at);
                }
                MoveTo(at);
                break;
            case Engine::TouchPhase::Stationary:
                StayStill();
                break;
            case Engine::TouchPhase::Ended:
            case Engine::TouchPhase::Canceled:
                Release(at);
                break;
            }
        }
        // Also stored in the frame of the release, so DragStep sees the full travel of the swipe.
        // The return keeps the mouse branch from handling the same touch again.
        currentInputPos = Point(Input::GetTouch(0).position);
        return;
    }
    const Vector3 mouse = Point(Input::mousePosition());
    if (Input::GetMouseButtonDown(0)) {
        Press(mouse);
    } else if (Input::GetMouseButton(0)) {
        // A fling clears the press; a button still held picks the drag up again.
        if (clickOrigin == Vector3::zero()) {
            Press(mouse);
        }
        StayStill();
        MoveTo(mouse);
    } else if (Input::GetMouseButtonUp(0)) {
        Release(mouse);
    }
    currentInputPos = mouse;
    Wheel(Input::mouseScrollDelta().y);
}

// ---------------------------------------------------------------- motion, every physics step

void CameraDrag::FixedUpdate()
{
    Engine::GameObject* rig = target.get();
    Engine::Rigidbody* body = rigidbody.get();
    if (Blocked() || !rig || !body) {
        return;
    }
    if (isAutoScrolling) {
        AutoScrollStep(*body, *rig);
    } else {
        DragStep(*body, *rig);
    }
    // Runs after either kind of step, because the body's own velocity can carry the rig past a
    // limit without any input.
    ClampToLimits(*body, *rig);
}

void CameraDrag::AutoScrollStep(Engine::Rigidbody& body, Engine::GameObject& rig)
{
    body.velocity.z = 0.0f;
    const Engine::Camera* camera = mapCamera.get();
    const Vector3 eye = camera ? camera->transform().position() : rig.transform().position();
    if (Vector3::Distance(eye, autoScrollPosition) <= 0.1f) {
        isAutoScrolling = false;
        return;
    }
    Vector3 p = body.position();
    // A goal past a limit is reached at the limit: the last step's clamp
    // leaves the rig exactly there, never beyond it.
    const bool pastEnd = autoScrollPosition.z > actualEndPos.z && p.z >= actualEndPos.z;
    const bool pastStart = autoScrollPosition.z < actualStartPos.z && p.z <= actualStartPos.z;
    if (pastEnd || pastStart) {
        isAutoScrolling = false;
        return;
    }
    // A rig that starts outside the limits is put on the nearer one, and the scroll ends there.
    if (p.z < actualStartPos.z) {
        p.z = actualStartPos.z;
        body.SetPosition(p);
        isAutoScrolling = false;
    } else if (p.z > actualEndPos.z) {
        p.z = actualEndPos.z;
        body.SetPosition(p);
        isAutoScrolling = false;
    } else if (shouldAnimAutoScroll) {
        // Each step covers a share of what is left: at 0.02 s the share is 0.06, so 10 units
        // shrink to 9.4. The rig slows down as it nears the goal and would never quite reach it,
        // hence the 0.1 tolerance above.
        body.SetPosition(Vector3::Lerp(p, autoScrollPosition, 3.0f * Engine::Time::deltaTime));
    } else {
        // The jump takes one step. The scroll is not ended here but left to the distance check of
        // a later step.
        p.z = autoScrollPosition.z;
        body.SetPosition(p);
    }
}

void CameraDrag::DragStep(Engine::Rigidbody& body, Engine::GameObject& rig)
{
    _IsScrolling = std::fabs(body.velocity.z) > 0.1f;
    body.drag = moveDrag;
    // A drag in progress places the rig directly. Once the release has set timeInterval, the same
    // data serves for the fling below instead.
    if (isDragging && timeInterval <= 0.0f) {
        // Pulling the pointer down the screen walks the rig along the path.
        const float z = basePos.z + (clickOrigin.y - currentInputPos.y) * kUnitsPerPixel;
        Vector3 p = body.position();
        if (z <= actualStartPos.z) {
            p.z = actualStartPos.z;
            body.SetPosition(p);
            rig.transform().SetPosition(actualStartPos);
            body.velocity.z = 0.0f;
        } else if (z >= actualEndPos.z) {
            body.velocity.z = 0.0f;
            p.z = actualEndPos.z;
            body.SetPosition(p);
            rig.transform().SetPosition(actualEndPos);
        } else {
            // The rig covers only the share dragFactor of the remaining way in each step, which
            // smooths uneven pointer movement.
            rig.transform().SetPosition(Vector3::Lerp(rig.transform().position(), {p.x, p.y, z}, dragFactor));
        }
        return;
    }
    // The pointer is down but has not passed the drag threshold. Going on would clear clickOrigin
    // and lose the press.
    if (pressHeld_) {
        return;
    }
    const float d = clickOrigin.y - currentInputPos.y;
    direction = {0.0f, 0.0f, d};
    if (clickOrigin.y > 0.0f && d != 0.0f && !isAutoScrolling && timeInterval > 0.0f) {
        const float z = rig.transform().position().z;
        Vector3 p = body.position();
        if (z >= actualEndPos.z) {
            p.z = actualEndPos.z;
            body.SetPosition(p);
        } else if (z <= actualStartPos.z) {
            p.z = actualStartPos.z;
            body.SetPosition(p);
        } else {
            // Travel divided by time, so a quick swipe pushes harder: 300 pixels in 0.2 s give
            // 1500 times moveSpeed, in 0.5 s only 600 times. The condition above keeps
            // timeInterval from being zero here.
            body.AddForce(direction / timeInterval * moveSpeed, Engine::ForceMode::Acceleration);
        }
    }
    isMoving = false;
    // Clearing everything makes the push happen once per swipe. Setting timeInterval back to zero
    // is also what lets the next drag move the rig.
    clickOrigin = dragOrigin = lastMousePos = currentInputPos = direction = Vector3::zero();
    touchTimeStart = touchTimeFinish = timeInterval = 0.0f;
}

void CameraDrag::ClampToLimits(Engine::Rigidbody& body, Engine::GameObject& rig)
{
    const float z = rig.transform().position().z;
    if (z < actualStartPos.z) {
        // The speed goes along with the correction, or the body would run past the limit again in
        // the next step.
        body.velocity.z = 0.0f;
        rig.transform().SetPosition(actualStartPos);
    } else if (z > actualEndPos.z) {
        body.velocity.z = 0.0f;
        rig.transform().SetPosition(actualEndPos);
    }
}
