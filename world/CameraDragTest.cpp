/*
 * Start hooks the scroll panel's events to the drag flags and works out the travel along z;
 * FixedUpdate then turns the bar's value into the rig's local position. The events only change
 * flags and dragFactor, so the rig itself moves in the physics step alone.
 */
#include "world/CameraDragTest.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Rigidbody.h"
#include "platform/widgets/EventDelegate.h"
#include "platform/widgets/UIProgressBar.h"
#include "platform/widgets/UIScrollView.h"

void CameraDragTest::Start()
{
    instance = this;
    if (Engine::GameObject* rig = target.get()) {
        if (auto* body = rig->GetComponent<Engine::Rigidbody>()) {
            body->drag = moveDrag;
        }
    }
    // The end points are given in the parent's space; these copies hold them in world space.
    if (const Engine::Transform* parent = transform().parent()) {
        actualStartPos = parent->TransformPoint(startPos);
        actualEndPos = parent->TransformPoint(endPos);
    } else {
        actualStartPos = startPos;
        actualEndPos = endPos;
    }
    if (Engine::UIScrollView* view = scrollView.get()) {
        if (Engine::UIProgressBar* bar = view->verticalScrollBar.get()) {
            // A change of the bar counts as dragging too, until the panel reports the drag
            // finished or the movement stopped.
            Engine::EventDelegate::Add(bar->onChange, [this] { isDragging = true; });
        }
        Engine::EventDelegate::Add(view->onMomentumMove, [this] { isMomentumMove = true; });
        Engine::EventDelegate::Add(view->onDragStarted, [this] {
            isDragging = true;
            dragFactor = 1.0f;
        });
        Engine::EventDelegate::Add(view->onDragFinished, [this] {
            dragFactor = 1.0f;
            isDragging = false;
        });
        Engine::EventDelegate::Add(view->onStoppedMoving, [this] {
            isDragging = false;
            isMomentumMove = false;
        });
    }
    // Signed, so an end point at a lower z makes the rig travel backwards.
    multiplyFactor = endPos.z - startPos.z;
}

void CameraDragTest::FixedUpdate()
{
    Engine::GameObject* rig = target.get();
    Engine::UIScrollView* view = scrollView.get();
    Engine::UIProgressBar* bar = view ? view->verticalScrollBar.get() : nullptr;
    if (!rig || !bar) {
        return;
    }
    const float v = bar->value();
    // A bar value of 1 is the start. With a travel of 10 and a value of 0.25, the rig sits 3.75
    // along at the initial factor of 0.5, and 7.5 along once a drag has set it to 1.
    rig->transform().SetLocalPosition({startPos.x, startPos.y, startPos.z + (1.0f - v) * multiplyFactor * dragFactor});
}

void CameraDragTest::ScrollToLevel(Engine::Vector3 levelPosition, bool anim)
{
    const Engine::Vector3 at = target ? target->transform().position() : Engine::Vector3::zero();
    autoScrollPosition = {at.x, at.y, levelPosition.z - 1.5f};
    shouldAnimAutoScroll = anim;
    isAutoScrolling = true;
}

void CameraDragTest::StopScrolling()
{
    // isMomentumMove is left alone; the panel's stopped event clears it.
    isMoving = false;
    isDragging = false;
    isAutoScrolling = false;
    clickOrigin = Engine::Vector3::zero();
}

void CameraDragTest::OnDestroy()
{
    if (instance == this) {
        instance = nullptr;
    }
}
