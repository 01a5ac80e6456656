/*
 * Awake wires the children and leaves them off, OnEnable starts the first, and each finish enters
 * OnTweenFinished, which starts the next or ends the sequence. OnDisable switches off the
 * children, whichever was playing.
 */
#include "ui/frontend/TweenSequence.h"

#include "ui/frontend/TweenChildren.h"

void TweenSequence::Awake() { TweenChildren::Wire(*this, tweeners); }

void TweenSequence::OnEnable()
{
    // A replay starts from the first step; a kept index would end it at once.
    currentTweenIndex = 0;
    if (!tweeners.empty() && tweeners.front()) {
        TweenChildren::Start(*tweeners.front());
    }
}

void TweenSequence::OnDisable()
{
    UITweener::OnDisable();
    for (auto& child : tweeners) {
        if (auto* t = child.get()) {
            t->SetEnabled(false);
        }
    }
}

void TweenSequence::OnTweenFinished()
{
    ++currentTweenIndex;
    // With three children, the third finish makes the index 3, equal to the size, and the
    // callbacks run.
    if (currentTweenIndex >= static_cast<int>(tweeners.size())) {
        TweenChildren::FinishCoordinator(*this, onFinished);
        return;
    }
    if (auto* next = tweeners[static_cast<std::size_t>(currentTweenIndex)].get()) {
        TweenChildren::Start(*next);
    }
}
