/*
 * Awake wires the children's finishes to OnTweenFinished and leaves them off, OnEnable starts them
 * together, and OnDisable stops those still running.
 */
#include "ui/frontend/TweenConcurrent.h"

#include "ui/frontend/TweenChildren.h"

void TweenConcurrent::Awake() { TweenChildren::Wire(*this, tweeners); }

void TweenConcurrent::OnEnable()
{
    // A replay waits for every child again.
    finishedTweensCount = 0;
    for (auto& child : tweeners) {
        if (auto* t = child.get()) {
            TweenChildren::Start(*t);
        }
    }
}

void TweenConcurrent::OnDisable()
{
    UITweener::OnDisable();
    for (auto& child : tweeners) {
        if (auto* t = child.get()) {
            t->SetEnabled(false);
        }
    }
}

int TweenConcurrent::liveChildren() const
{
    int n = 0;
    for (const auto& child : tweeners) {
        n += child ? 1 : 0;
    }
    return n;
}

void TweenConcurrent::OnTweenFinished()
{
    ++finishedTweensCount;
    // Compared with the children that exist now: with three entries, one of them empty, the second
    // finish ends the run.
    if (finishedTweensCount == liveChildren()) {
        TweenChildren::FinishCoordinator(*this, onFinished);
    }
}
