/*
 * Turns elapsed time into a factor between 0 and 1 and passes it, eased and shaped, to OnUpdate.
 * Update picks scaled or real time and calls Advance, which waits out the delay, moves the factor,
 * wraps or clamps it by style and calls Sample. A Once tween that passes an end goes on to Finish,
 * which disables it and then runs the handlers. started_ links the calls: while it is false, the
 * next Advance sets the start time afresh.
 */
#include "platform/widgets/UITweener.h"

#include "platform/engine/Time.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine {

namespace {
UITweener*& Current()
{
    static UITweener* current = nullptr;
    return current;
}

// Four parabolas of the same steepness, shifted so that they meet at height 1 and end there. For v
// = 0.5 the second arc applies: 0.5 - 0.5455 = -0.0455, whose scaled square is 0.0156, giving
// 0.7656.
float BounceOut(float v)
{
    constexpr float k = 7.5625f;
    if (v < 1.0f / 2.75f) {
        return k * v * v;
    }
    if (v < 2.0f / 2.75f) {
        v -= 1.5f / 2.75f;
        return k * v * v + 0.75f;
    }
    if (v < 2.5f / 2.75f) {
        v -= 2.25f / 2.75f;
        return k * v * v + 0.9375f;
    }
    v -= 2.625f / 2.75f;
    return k * v * v + 0.984375f;
}
}  // namespace

UITweener* UITweener::current() { return Current(); }

float UITweener::Ease(Method method, float v)
{
    v = std::clamp(v, 0.0f, 1.0f);
    constexpr float pi = std::numbers::pi_v<float>;
    switch (method) {
    case Method::Linear: return v;
    case Method::EaseIn: return 1.0f - std::cos(v * pi * 0.5f);
    case Method::EaseOut: return std::sin(v * pi * 0.5f);
    case Method::EaseInOut: return 0.5f - 0.5f * std::cos(v * pi);
    case Method::BounceIn: return 1.0f - BounceOut(1.0f - v);
    case Method::BounceOut: return BounceOut(v);
    }
    return v;
}

float UITweener::amountPerDelta() const
{
    const float a = duration > 0.0f ? 1.0f / duration : 1000.0f;
    return forward_ ? a : -a;
}

void UITweener::SetTweenFactor(float f) { factor_ = std::clamp(f, 0.0f, 1.0f); }

void UITweener::Restart(float d, float del)
{
    started_ = false;
    duration = d;
    delay = del;
    factor_ = 0.0f;
    forward_ = true;
    style = Style::Once;
    animationCurve = TweenCurve::Linear();
    eventReceiver.reset();
    callWhenFinished.clear();
    onFinished.clear();
    SetEnabled(true);
    // Without a duration the end state is sampled here and Finish is not run; the handlers were
    // cleared above.
    if (d <= 0.0f) {
        Sample(1.0f, true);
        SetEnabled(false);
    }
}

void UITweener::Play(bool forward)
{
    forward_ = forward;
    // A tween already running keeps its factor and start time, so a change of direction carries on
    // from where it is; a disabled one counts its delay again.
    if (!enabled()) {
        SetEnabled(true);
        started_ = false;
    }
    // Show the starting state now rather than a frame late.
    Advance(0.0f, ignoreTimeScale ? Time::unscaledTime : Time::time);
}

void UITweener::ResetToBeginning()
{
    started_ = false;
    factor_ = forward_ ? 0.0f : 1.0f;
    Sample(factor_, false);
}

void UITweener::Update()
{
    Advance(ignoreTimeScale ? Time::unscaledDeltaTime : Time::deltaTime,
            ignoreTimeScale ? Time::unscaledTime : Time::time);
}

void UITweener::OnDisable() { started_ = false; }

void UITweener::Advance(float dt, float now)
{
    if (!started_) {
        // The delay counts from the first frame the tween runs.
        dt = 0.0f;
        started_ = true;
        startTime_ = now + delay;
    }
    if (now < startTime_) {
        return;
    }
    if (duration <= 0.0f) {
        factor_ = forward_ ? 1.0f : 0.0f;
        Sample(factor_, style == Style::Once);
        if (style == Style::Once) {
            Finish();
        }
        return;
    }
    factor_ += amountPerDelta() * dt;
    if (style == Style::Loop) {
        if (factor_ > 1.0f || factor_ < 0.0f) {
            // Keeps the overshoot: 1.2 becomes 0.2, and -0.2 in reverse becomes 0.8.
            factor_ -= std::floor(factor_);
        }
    } else if (style == Style::PingPong) {
        if (factor_ > 1.0f) {
            // Reflects the overshoot: 1.2 becomes 0.8, now going down.
            factor_ = 1.0f - (factor_ - std::floor(factor_));
            forward_ = !forward_;
        } else if (factor_ < 0.0f) {
            factor_ = -factor_;
            factor_ -= std::floor(factor_);
            forward_ = !forward_;
        }
    }
    // Exactly 0 or 1 does not finish yet, so a Play starting at an end is not over at once.
    if (style == Style::Once && (factor_ > 1.0f || factor_ < 0.0f)) {
        factor_ = std::clamp(factor_, 0.0f, 1.0f);
        Sample(factor_, true);
        Finish();
        return;
    }
    Sample(factor_, false);
}

void UITweener::Finish()
{
    // Disabled before the handlers run, so a handler can play the tween again and leave it
    // enabled.
    SetEnabled(false);
    if (Current() == this) {
        return;  // a handler replayed us from inside its own call
    }
    // Kept so that a tween finishing inside another's handler gives the outer one its place back.
    UITweener* before = Current();
    Current() = this;
    EventDelegate::Execute(onFinished);
    if (GameObject* r = eventReceiver.get(); r && !callWhenFinished.empty()) {
        r->SendMessage(callWhenFinished);
    }
    Current() = before;
}

void UITweener::Sample(float factor, bool isFinished)
{
    const float eased = Ease(method, factor);
    OnUpdate(animationCurve.empty() ? eased : animationCurve.Evaluate(eased), isFinished);
}

}  // namespace Engine
