/*
 * Moves an object toward `target` each frame, reading and writing the same space, and disables
 * itself once it arrives. Begin replaces the target, strength and handlers but leaves worldSpace,
 * ignoreTimeScale and the named receiver as they were on an existing component. While the arrival
 * handlers run, current() gives the spring that finished.
 */
#include "platform/widgets/SpringPosition.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/widgets/UIMath.h"

namespace Engine {

namespace {
SpringPosition*& Current()
{
    static SpringPosition* current = nullptr;
    return current;
}
}  // namespace

SpringPosition* SpringPosition::current() { return Current(); }

SpringPosition* SpringPosition::Begin(GameObject* object, Vector3 position, float strength)
{
    if (!object) {
        return nullptr;
    }
    SpringPosition* sp = object->GetComponent<SpringPosition>();
    if (!sp) {
        sp = object->AddComponent<SpringPosition>();
    }
    sp->target = position;
    sp->strength = strength;
    sp->onFinished.clear();
    sp->SetEnabled(true);
    return sp;
}

void SpringPosition::Update()
{
    const float dt = ignoreTimeScale ? Time::unscaledDeltaTime : Time::deltaTime;
    Transform& t = transform();
    const Vector3 before = worldSpace ? t.position() : t.localPosition();
    Vector3 after = UIMath::SpringLerp(before, target, strength, dt);
    // Squared length, so arrival means within 0.01 units of the target.
    const bool done = (after - target).sqrMagnitude() <= 1e-4f;
    if (done) {
        after = target;
    }
    if (worldSpace) {
        t.SetPosition(after);
    } else {
        t.SetLocalPosition(after);
    }
    if (!done) {
        return;
    }
    // Disabled before the handlers run, so one that calls Begin on this object leaves the spring
    // enabled.
    SetEnabled(false);
    // Saved and put back afterwards, so a spring that finishes inside another's handler does not
    // lose the outer one.
    SpringPosition* before2 = Current();
    Current() = this;
    EventDelegate::Execute(onFinished);
    if (GameObject* r = eventReceiver.get(); r && !callWhenFinished.empty()) {
        r->SendMessage(callWhenFinished);
    }
    Current() = before2;
}

}  // namespace Engine
