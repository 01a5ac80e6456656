#pragma once
// Plays single tweens (or groups of tweens) one after another with a pause
// between steps, starting over while Loop is set. A step ends when its tween
// finishes or after tweenDuration, whichever comes first, so a tween that
// repeats forever is cut. In group mode every finishing tween of a group
// moves the loop on by one. Its schedules run on real time. Main thread.
// Failure: none; a missing entry at the next step stops the loop there.

#include "ui/frontend/TweenGroups.h"

#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/widgets/UITweener.h"

#include <functional>
#include <vector>

class TweenLoopSequence : public Engine::UITweener {
public:
    static constexpr float kDefaultTweenDuration = 2.0f;

    std::vector<Engine::ObjectRef<Engine::UITweener>> tweenList;
    std::vector<Engine::ObjectRef<TweenGroups>> tweenGrpList;
    int currentTweenIndex = 0;
    bool Loop = true;
    float delayBetweenTween = 0.0f;              // real seconds between steps
    float tweenDuration = kDefaultTweenDuration;  // the longest a step may last
    bool IncludeOtherTweens = false;              // play groups instead of single tweens

    void OnTweenFinished();
    void ShowNextTween();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override {}
    std::string TypeName() const override { return "TweenLoopSequence"; }

protected:
    void OnUpdate(float /*factor*/, bool /*isFinished*/) override {}

private:
    // The tweens of the current step.
    std::vector<Engine::UITweener*> CurrentTweens() const;
    int stepCount() const;
    bool StepExists(int index) const;
    void Wire(Engine::UITweener& tween);
    void ScheduleFinish();
    Engine::Routine After(float seconds, std::function<void()> call);

    std::vector<Engine::Coroutine> finishSchedules_;
};
