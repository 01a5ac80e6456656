#pragma once
// Plays its child tweens one after another and then runs its own finish
// callbacks. It never advances a timeline of its own: it only switches its
// children on and off. Replaying it (enabling it again) plays every child
// again from its beginning. Main thread. Failure: an empty entry is skipped
// when wiring, and an empty entry at the next step ends the sequence there.

#include "platform/engine/Object.h"
#include "platform/widgets/UITweener.h"

#include <vector>

class TweenSequence : public Engine::UITweener {
public:
    std::vector<Engine::ObjectRef<Engine::UITweener>> tweeners;
    int currentTweenIndex = 0;

    static TweenSequence* Begin(Engine::GameObject* go, float duration)
    {
        return UITweener::Begin<TweenSequence>(go, duration);
    }

    void OnTweenFinished();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override {}
    std::string TypeName() const override { return "TweenSequence"; }

protected:
    void OnUpdate(float /*factor*/, bool /*isFinished*/) override {}
};
