/*
 * Runs a rotation tween behind a play flag: Attach sets up and links the tween, SetRotateValues
 * gives the phase, PlayRotateAnimation starts it, and ResetAnimation rewinds it and permits
 * another start.
 */
#include "world/RotateScript.h"

#include "platform/engine/GameObject.h"
#include "platform/widgets/TweenRotation.h"

RotateScript* RotateScript::Attach(Engine::GameObject& object, float turnSeconds)
{
    auto* tween = object.GetComponent<Engine::TweenRotation>();
    // An existing tween is reconfigured rather than joined by a second one, so attaching twice
    // still leaves one spin.
    if (!tween) {
        tween = object.AddComponent<Engine::TweenRotation>();
    }
    tween->style = Engine::UITweener::Style::Loop;
    tween->method = Engine::UITweener::Method::Linear;
    tween->ignoreTimeScale = false;
    tween->duration = turnSeconds;
    tween->from = {};
    tween->to = {0.0f, 360.0f, 0.0f};
    tween->SetEnabled(false);
    auto* spin = object.GetComponent<RotateScript>();
    if (!spin) {
        spin = object.AddComponent<RotateScript>();
    }
    // The object may be inactive, so Awake may not have found the tween yet.
    spin->tweenRotation = tween;
    return spin;
}

void RotateScript::Awake()
{
    isPlaying = false;
    tweenRotation = GetComponent<Engine::TweenRotation>();
}

void RotateScript::PlayRotateAnimation(std::string_view /*animationName*/)
{
    Engine::TweenRotation* tween = tweenRotation.get();
    // Repeated calls while spinning do nothing until the flag is cleared.
    if (isPlaying || !tween) {
        return;
    }
    tween->PlayForward();
    isPlaying = true;
}

void RotateScript::SetRotateValues(float from)
{
    if (Engine::TweenRotation* tween = tweenRotation.get()) {
        tween->from = {0.0f, from, 0.0f};
        // A phase of 90 turns from 90 to 450, the same heading, so the loop closes without a jump.
        tween->to = {0.0f, from + 360.0f, 0.0f};
    }
}

void RotateScript::ResetAnimation()
{
    isPlaying = false;
    if (Engine::TweenRotation* tween = tweenRotation.get()) {
        tween->ResetToBeginning();
        tween->SetEnabled(false);
    }
}
