#pragma once
// The ride board's animator driver: turns, jumps, rolls and lands the board
// with the character, and plays the store preview. One per board object; the
// player keeps the current one. Run-time calls act only while a board is
// ridden and (all but the landing report) not during a flight, read through
// RunView. Main thread. Failure: without an animator every call does nothing.

#include "platform/engine/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

class FrisbeeControllerScript : public Engine::Component {
public:
    FrisbeeControllerScript();

    Engine::ObjectRef<Engine::Animator> animator;

    void StartFrisbee();
    void UpdateIsGrounded(bool value);
    void TurnLeft();
    void TurnRight();
    void StopTurning();
    void Jump(float jumpValue);
    void Roll();
    void ShowStoreAnimation(bool value, int frisbeeAnim);

    std::string TypeName() const override { return "FrisbeeControllerScript"; }

private:
    // The animator when a run-time call may act: a ride is on and, unless
    // landing reports are allowed, no flight.
    Engine::Animator* RideAnimator(bool evenWhileFlying) const;
    Engine::Routine ResetOutfitAnimation();
};
