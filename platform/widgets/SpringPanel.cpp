/*
 * Moves an object toward `target` a little each frame and shifts the panel's clip offset the
 * opposite way. Begin fills in the settings and enables the component, Update passes the frame
 * time to Advance, and Advance disables the component on arrival. Begin clears onFinished, so a
 * caller sets its callback on the returned component after the call.
 */
#include "platform/widgets/SpringPanel.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/widgets/UIPanel.h"
#include "platform/widgets/UIScrollView.h"

namespace Engine {

SpringPanel* SpringPanel::Begin(GameObject* object, Vector3 position, float strength)
{
    if (!object) {
        return nullptr;
    }
    SpringPanel* sp = object->GetComponent<SpringPanel>();
    if (!sp) {
        sp = object->AddComponent<SpringPanel>();
    }
    sp->target = position;
    sp->strength = strength;
    sp->onFinished = nullptr;
    sp->SetEnabled(true);
    return sp;
}

// Halts the spring where it is without calling onFinished. The component comes back even if it was
// already idle; null means there is none.
SpringPanel* SpringPanel::Stop(GameObject* object)
{
    SpringPanel* sp = object ? object->GetComponent<SpringPanel>() : nullptr;
    if (sp && sp->enabled()) {
        sp->SetEnabled(false);
    }
    return sp;
}

void SpringPanel::Update() { Advance(Time::unscaledDeltaTime); }

void SpringPanel::Advance(float dt)
{
    Transform& t = transform();
    const Vector3 before = t.localPosition();
    Vector3 after = UIMath::SpringLerp(before, target, strength, dt);
    bool done = false;
    // A squared distance of 1e-4 is 0.01 units. Snapping there ends the motion exactly on the
    // target.
    if ((after - target).sqrMagnitude() <= 1e-4f) {
        after = target;
        done = true;
    }
    const Vector3 moved = after - before;
    t.SetLocalPosition(after);
    if (auto* panel = GetComponent<UIPanel>()) {
        const Vector2 co = panel->clipOffset();
        panel->SetClipOffset({co.x - moved.x, co.y - moved.y});
    }
    if (auto* sv = GetComponent<UIScrollView>()) {
        sv->UpdateScrollbars(false);
    }
    if (done) {
        SetEnabled(false);
        // Runs a copy after disabling, so a callback may call Begin, which clears onFinished and
        // enables the spring again.
        if (auto callback = onFinished) {
            callback();
        }
    }
}

}  // namespace Engine
