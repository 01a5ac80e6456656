/*
 * Drives a progress bar's value from the tween's progress. Begin reads the bar, calls the base's
 * Begin and then sets both ends; OnUpdate mixes them and writes through SetValue. The bar is
 * looked up in Awake and again by slider() when the reference is empty.
 */
#include "ui/frontend/TweenSlider.h"

#include "platform/engine/GameObject.h"

void TweenSlider::Awake() { slider_ = GetComponent<Engine::UIProgressBar>(); }

Engine::UIProgressBar* TweenSlider::slider()
{
    if (!slider_) {
        slider_ = GetComponent<Engine::UIProgressBar>();
    }
    return slider_.get();
}

float TweenSlider::value()
{
    auto* s = slider();
    return s ? s->value() : 0.0f;
}

void TweenSlider::SetValue(float v)
{
    if (auto* s = slider()) {
        s->SetValue(v);
    }
}

// From 0.2 to 1.0 at factor 0.5 the bar stands at 0.6.
void TweenSlider::OnUpdate(float factor, bool /*isFinished*/) { SetValue(from * (1.0f - factor) + to * factor); }

TweenSlider* TweenSlider::Begin(Engine::GameObject* go, float duration, float target)
{
    if (!go) {
        return nullptr;
    }
    // Read before the base's begin: a zero-length begin samples the old end
    // onto the bar.
    auto* bar = go->GetComponent<Engine::UIProgressBar>();
    const float start = bar ? bar->value() : 0.0f;
    auto* tween = UITweener::Begin<TweenSlider>(go, duration);
    tween->from = start;
    tween->to = target;
    if (duration <= 0.0f) {
        // Only now are both ends new, so the end is sampled here.
        tween->Sample(1.0f, true);
        tween->SetEnabled(false);
    }
    return tween;
}
