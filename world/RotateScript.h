#pragma once
// The spin of a track item (coins, power-ups): drives the rotation tween on
// its own object, one full turn about the vertical axis per loop, starting at
// a phase the track generator gives so neighbouring coins do not turn in step.
// Main thread only. Nothing fails: without a rotation tween every call is a
// no-op.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

#include <string>
#include <string_view>

namespace Engine {
class GameObject;
class TweenRotation;
}  // namespace Engine

class RotateScript : public Engine::Component {
public:
    // One turn every this many seconds unless a template says otherwise.
    static constexpr float kDefaultTurnSeconds = 1.5f;

    bool isPlaying = false;
    Engine::ObjectRef<Engine::TweenRotation> tweenRotation;

    // Gives `object` a looping rotation tween on game time (a paused run
    // holds its coins still) and this spin over it, stopped until played.
    static RotateScript* Attach(Engine::GameObject& object, float turnSeconds = kDefaultTurnSeconds);

    // The clip name is the template's own label; any spin plays the same way.
    void PlayRotateAnimation(std::string_view animationName);
    // Turns from (0, from, 0) to (0, from + 360, 0) degrees.
    void SetRotateValues(float from);
    void ResetAnimation();

    void Awake() override;
    std::string TypeName() const override { return "RotateScript"; }
};
