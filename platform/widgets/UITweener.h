#pragma once
// The base of every tween: a factor running from 0 to 1 (or back) over
// `duration` seconds after `delay`, played once, looped or ping-ponged,
// eased by a method and shaped by a curve, then handed to OnUpdate. An
// enabled tween plays; a finished "once" tween disables itself and then runs
// onFinished (with `current` set) and the receiver's method named in
// callWhenFinished, once per play. With ignoreTimeScale (the default) it
// runs on real time, so interface tweens play while the game is paused.
// Main thread only.

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/widgets/EventDelegate.h"
#include "platform/widgets/TweenCurve.h"

#include <string>

namespace Engine {

class UITweener : public Component {
public:
    enum class Method { Linear, EaseIn, EaseOut, EaseInOut, BounceIn, BounceOut };
    enum class Style { Once, Loop, PingPong };
    enum class Direction { Reverse = -1, Toggle = 0, Forward = 1 };

    Method method = Method::Linear;
    Style style = Style::Once;
    TweenCurve animationCurve = TweenCurve::Linear();
    bool ignoreTimeScale = true;
    float delay = 0.0f;
    float duration = 1.0f;
    int tweenGroup = 0;
    EventList onFinished;
    ObjectRef<GameObject> eventReceiver;
    std::string callWhenFinished;

    // The tween whose finish handlers are running, or null.
    static UITweener* current();

    float tweenFactor() const { return factor_; }
    void SetTweenFactor(float f);
    Direction direction() const { return forward_ ? Direction::Forward : Direction::Reverse; }
    float amountPerDelta() const;

    virtual void Play(bool forward);
    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    void Toggle() { Play(!forward_); }
    // Back to where the current direction starts, sampled, delay restarted.
    void ResetToBeginning();
    // Eases the factor and hands it to OnUpdate.
    void Sample(float factor, bool isFinished);
    // From the current state of the target.
    virtual void SetStartToCurrentValue() {}
    virtual void SetEndToCurrentValue() {}

    void SetOnFinished(std::function<void()> callback) { EventDelegate::Set(onFinished, std::move(callback)); }
    int AddOnFinished(std::function<void()> callback, bool oneShot = false)
    {
        return EventDelegate::Add(onFinished, std::move(callback), oneShot);
    }

    // Gets or adds the tween on the object and starts it from the beginning.
    template <class T>
    static T* Begin(GameObject* object, float duration, float delay = 0.0f)
    {
        if (!object) {
            return nullptr;
        }
        T* tween = object->GetComponent<T>();
        if (!tween) {
            tween = object->AddComponent<T>();
        }
        tween->Restart(duration, delay);
        return tween;
    }

    // Easing of a factor in 0..1 by a method.
    static float Ease(Method method, float factor);

    void Update() override;
    void OnDisable() override;
    std::string TypeName() const override { return "UITweener"; }

    // One step of dt seconds at time `now` (Update runs it each frame).
    void Advance(float dt, float now);

protected:
    virtual void OnUpdate(float factor, bool isFinished) = 0;

private:
    void Restart(float duration, float delay);
    void Finish();

    float factor_ = 0.0f;
    bool forward_ = true;
    bool started_ = false;
    float startTime_ = 0.0f;
};

}  // namespace Engine
