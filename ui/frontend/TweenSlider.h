#pragma once
// Moves the value of the slider or progress bar on its own object from
// `from` to `to`. Runs on the base tween's clock, real time by default.
// Main thread. Failure: none; without a bar nothing moves and the value reads 0.

#include "platform/engine/Object.h"
#include "platform/widgets/UIProgressBar.h"
#include "platform/widgets/UITweener.h"

class TweenSlider : public Engine::UITweener {
public:
    float from = 0.0f;
    float to = 1.0f;

    Engine::UIProgressBar* slider();
    float value();
    void SetValue(float v);

    // Moves from the bar's value now to `to`; with no duration the end shows
    // at once and the tween stays off.
    static TweenSlider* Begin(Engine::GameObject* go, float duration, float to);

    void Awake() override;
    std::string TypeName() const override { return "TweenSlider"; }

protected:
    void OnUpdate(float factor, bool isFinished) override;

private:
    Engine::ObjectRef<Engine::UIProgressBar> slider_;
};
