/*
 * Steps through tweens or tween groups, driven by finish callbacks and timers instead of its own
 * Update. Awake wires the tweens to OnTweenFinished and switches them off. Starting a step also
 * starts its timers, and whichever reports first enters OnTweenFinished, which drops the remaining
 * timers, moves currentTweenIndex on and schedules ShowNextTween after the pause. Past the last
 * step it wraps to 0 or runs the finish callbacks.
 */
#include "ui/frontend/TweenLoopSequence.h"

#include "ui/frontend/TweenChildren.h"

void TweenLoopSequence::Wire(Engine::UITweener& tween)
{
    Engine::ObjectRef<TweenLoopSequence> self(this);
    tween.AddOnFinished([self] {
        if (auto* s = self.get()) {
            s->OnTweenFinished();
        }
    });
    tween.SetEnabled(false);
}

void TweenLoopSequence::Awake()
{
    if (IncludeOtherTweens) {
        for (auto& group : tweenGrpList) {
            if (auto* g = group.get()) {
                // Must come before the wiring, as it rebuilds the list that is wired here and read
                // again at each step.
                g->Initalize();
                for (auto& t : g->tweenList) {
                    if (t) {
                        Wire(*t);
                    }
                }
            }
        }
        return;
    }
    for (auto& t : tweenList) {
        if (t) {
            Wire(*t);
        }
    }
}

int TweenLoopSequence::stepCount() const
{
    return static_cast<int>(IncludeOtherTweens ? tweenGrpList.size() : tweenList.size());
}

bool TweenLoopSequence::StepExists(int index) const
{
    // The range is checked first because the entry is indexed below; an entry within range can
    // still be empty.
    if (index < 0 || index >= stepCount()) {
        return false;
    }
    const auto i = static_cast<std::size_t>(index);
    return IncludeOtherTweens ? static_cast<bool>(tweenGrpList[i]) : static_cast<bool>(tweenList[i]);
}

std::vector<Engine::UITweener*> TweenLoopSequence::CurrentTweens() const
{
    std::vector<Engine::UITweener*> out;
    if (!StepExists(currentTweenIndex)) {
        return out;
    }
    const auto i = static_cast<std::size_t>(currentTweenIndex);
    if (!IncludeOtherTweens) {
        out.push_back(tweenList[i].get());
        return out;
    }
    for (const auto& t : tweenGrpList[i]->tweenList) {
        if (t) {
            out.push_back(t.get());
        }
    }
    return out;
}

Engine::Routine TweenLoopSequence::After(float seconds, std::function<void()> call)
{
    // Real time: the loops decorate screens shown while the game is paused.
    co_await Engine::WaitForSecondsRealtime{seconds};
    call();
}

void TweenLoopSequence::ScheduleFinish()
{
    // One per tween of the step in group mode, as each of them also reports.
    const std::size_t n = IncludeOtherTweens ? CurrentTweens().size() : 1;
    for (std::size_t k = 0; k < n; ++k) {
        // With the default limit, a tween that ends after 0.5 real seconds ends its step there,
        // and one that repeats forever is cut at 2.
        finishSchedules_.push_back(StartCoroutine(After(tweenDuration, [this] { OnTweenFinished(); })));
    }
}

void TweenLoopSequence::OnEnable()
{
    if (!StepExists(0)) {
        return;
    }
    for (auto* t : CurrentTweens()) {
        t->SetEnabled(true);
    }
    ScheduleFinish();
}

void TweenLoopSequence::OnDisable()
{
    UITweener::OnDisable();
    // Ends the step timers and a pending pause alike, so nothing moves the loop on while it is
    // disabled.
    StopAllCoroutines();
    finishSchedules_.clear();
    const auto off = [](const Engine::ObjectRef<Engine::UITweener>& t) {
        if (t) {
            t->SetEnabled(false);
        }
    };
    if (IncludeOtherTweens) {
        for (auto& group : tweenGrpList) {
            if (group) {
                for (auto& t : group->tweenList) {
                    off(t);
                }
            }
        }
    } else {
        for (auto& t : tweenList) {
            off(t);
        }
    }
}

void TweenLoopSequence::OnTweenFinished()
{
    // A timer left over from this step would otherwise count as the end of the next one.
    for (auto& c : finishSchedules_) {
        StopCoroutine(c);
    }
    finishSchedules_.clear();
    // The tweens of a group are left running, since each one's finish is counted too.
    if (!IncludeOtherTweens) {
        for (auto* t : CurrentTweens()) {
            t->SetEnabled(false);
        }
    }
    ++currentTweenIndex;
    // With three steps, the end of step 2 makes the index 3, which falls through to the wrap or
    // the finish.
    if (currentTweenIndex < stepCount()) {
        if (StepExists(currentTweenIndex)) {
            StartCoroutine(After(delayBetweenTween, [this] { ShowNextTween(); }));
        }
        return;
    }
    if (Loop) {
        currentTweenIndex = 0;
        StartCoroutine(After(delayBetweenTween, [this] { ShowNextTween(); }));
        return;
    }
    TweenChildren::FinishCoordinator(*this, onFinished);
}

void TweenLoopSequence::ShowNextTween()
{
    for (auto* t : CurrentTweens()) {
        // A tween that was cut may stand anywhere between its ends, so it is reset before it
        // plays.
        TweenChildren::Start(*t);
        t->PlayForward();
    }
    ScheduleFinish();
}
