/*
 * Passes the character's moves on to the board's animator as triggers, flags and integers. The
 * run-time calls first ask RideAnimator, which reads the run's state afresh each time and returns
 * null when the call should be dropped. The store preview and the reset routine use the animator
 * directly, with no ride needed. A turn's flags stay set until the opposite turn or StopTurning
 * changes them.
 */
#include "run/player/FrisbeeControllerScript.h"

#include "platform/engine/GameObject.h"
#include "run/controller/RunView.h"

FrisbeeControllerScript::FrisbeeControllerScript()
{
    // The name is what a caller uses to start the routine, so the two have to change together.
    RegisterRoutine("resetOutfitAnimation", [this] { return ResetOutfitAnimation(); });
}

Engine::Animator* FrisbeeControllerScript::RideAnimator(bool evenWhileFlying) const
{
    Engine::Animator* a = animator.get();
    const IRunView& run = RunView::Get();
    if (!a || !run.hasRunState() || !run.isBoardOn()) {
        return nullptr;
    }
    if (!evenWhileFlying && run.isJetPackOn()) {
        return nullptr;
    }
    return a;
}

void FrisbeeControllerScript::StartFrisbee()
{
    if (!gameObject()->activeInHierarchy()) {
        return;
    }
    if (Engine::Animator* a = RideAnimator(false)) {
        a->ResetTrigger("StartedFrisbee");
        a->SetTrigger("StartedFrisbee");
    }
}

void FrisbeeControllerScript::UpdateIsGrounded(bool value)
{
    if (!gameObject()->activeInHierarchy()) {
        return;
    }
    // Landing reports pass even during a flight, so isGrounded keeps up with the character while
    // the other moves are held back.
    if (Engine::Animator* a = RideAnimator(true)) {
        a->SetBool("isGrounded", value);
    }
}

void FrisbeeControllerScript::TurnLeft()
{
    if (Engine::Animator* a = RideAnimator(false)) {
        // Both flags are written, so going straight from a right turn to a left one does not leave
        // the two set together.
        a->SetBool("MoveLeft", true);
        a->SetBool("MoveRight", false);
        a->SetTrigger("ShoudMoveLeft");
    }
}

void FrisbeeControllerScript::TurnRight()
{
    if (Engine::Animator* a = RideAnimator(false)) {
        a->SetBool("MoveRight", true);
        a->SetBool("MoveLeft", false);
        a->SetTrigger("ShoudMoveRight");
    }
}

void FrisbeeControllerScript::StopTurning()
{
    if (Engine::Animator* a = RideAnimator(false)) {
        a->SetBool("MoveRight", false);
        a->SetBool("MoveLeft", false);
    }
}

void FrisbeeControllerScript::Jump(float jumpValue)
{
    if (Engine::Animator* a = RideAnimator(false)) {
        a->SetTrigger("ShouldJump");
        // The character's special jump is 1.1; the board only knows plain or special.
        a->SetInteger("JumpValue", jumpValue >= 1.0f ? 1 : 0);
    }
}

void FrisbeeControllerScript::Roll()
{
    if (Engine::Animator* a = RideAnimator(false)) {
        a->SetTrigger("Roll");
    }
}

void FrisbeeControllerScript::ShowStoreAnimation(bool value, int /*frisbeeAnim*/)
{
    if (Engine::Animator* a = animator.get()) {
        a->SetBool("IsInStore", value);
        a->SetBool("IsFrisbee", true);
        a->SetTrigger("ShowFrisbeeAnim");
    }
}

Engine::Routine FrisbeeControllerScript::ResetOutfitAnimation()
{
    const Engine::Animator* a = animator.get();
    const float clips = a ? static_cast<float>(a->GetCurrentAnimatorClipInfo(0).size()) : 0.0f;
    co_await Engine::WaitForSeconds{clips - 0.2f};
    // The animator is fetched again because it may have gone away during the wait.
    if (Engine::Animator* now = animator.get()) {
        now->SetInteger("Frisbee", 0);
    }
}
