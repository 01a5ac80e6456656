#pragma once
// Plays all its child tweens at once and runs its own finish callbacks when
// the last of them has ended. Replaying it starts the count and every child
// again. Main thread. Failure: empty entries are skipped and not waited for.

#include "platform/engine/Object.h"
#include "platform/widgets/UITweener.h"

#include <vector>

class TweenConcurrent : public Engine::UITweener {
public:
    std::vector<Engine::ObjectRef<Engine::UITweener>> tweeners;
    int finishedTweensCount = 0;

    static TweenConcurrent* Begin(Engine::GameObject* go, float duration)
    {
        return UITweener::Begin<TweenConcurrent>(go, duration);
    }

    void OnTweenFinished();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override {}
    std::string TypeName() const override { return "TweenConcurrent"; }

protected:
    void OnUpdate(float /*factor*/, bool /*isFinished*/) override {}

private:
    int liveChildren() const;
};
