#pragma once
// What the tween coordinators share: starting a child and ending themselves.
// Main thread; nothing here fails.

#include "platform/engine/Object.h"
#include "platform/widgets/EventDelegate.h"
#include "platform/widgets/UITweener.h"

#include <vector>

namespace TweenChildren {

// Each child tells the coordinator when it ends and waits, disabled, for the
// coordinator to start it; a coordinator destroyed first is not called.
template <class Coordinator>
void Wire(Coordinator& coordinator, std::vector<Engine::ObjectRef<Engine::UITweener>>& children)
{
    Engine::ObjectRef<Coordinator> self(&coordinator);
    for (auto& child : children) {
        if (auto* t = child.get()) {
            t->AddOnFinished([self] {
                if (auto* s = self.get()) {
                    s->OnTweenFinished();
                }
            });
            t->SetEnabled(false);
        }
    }
}

// A child that already played stands at its end; it starts again from its
// beginning so that a replayed coordinator shows every step again.
inline void Start(Engine::UITweener& child)
{
    child.ResetToBeginning();
    child.SetEnabled(true);
}

// Disabled first, so a finish callback may replay the coordinator.
inline void FinishCoordinator(Engine::UITweener& coordinator, Engine::EventList& onFinished)
{
    coordinator.SetEnabled(false);
    Engine::EventDelegate::Execute(onFinished);
}

}  // namespace TweenChildren
