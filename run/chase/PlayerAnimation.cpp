/*
 * Turns named character actions into animator parameters or legacy clip playback, with useMecanim
 * choosing the path on each call. Init normally comes first, since it finds the component and
 * fills the hashes that other calls read; OnEnable runs it before showing the wait pose. In
 * animator mode an action sets a bool or trigger, and the matching Stop call, or Update while
 * shouldResetAnimation is on, clears the bool again. In legacy mode an action plays or cross-fades
 * a clip, and the Stop calls do nothing because Run stops the other clips itself.
 */
#include "run/chase/PlayerAnimation.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"

namespace {

constexpr float kQuickFade = 0.1f;
constexpr float kStrafeFade = 0.05f;

// Builds the full path that Update compares with fullPathHash, so "Jump" is hashed as "Base
// Layer.Jump". A state on another layer or inside a sub-state machine has a different path and
// would not match.
int StateHash(std::string_view stateName)
{
    std::string path = "Base Layer.";
    path += stateName;
    return Engine::Animator::StringToHash(path);
}

}  // namespace

PlayerAnimation::PlayerAnimation()
{
    // These strings are the names under which the methods can be called, so renaming one also
    // means changing whoever calls it by name. Strafe, SetRunSpeed and OnPauseGame take arguments
    // and are not registered.
    RegisterMethod("Init", [this] { Init(); });
    RegisterMethod("Run", [this] { Run(); });
    RegisterMethod("Jump", [this] { Jump(); });
    RegisterMethod("Slide", [this] { Slide(); });
    RegisterMethod("StopJump", [this] { StopJump(); });
    RegisterMethod("StopStrafe", [this] { StopStrafe(); });
    RegisterMethod("StopSlide", [this] { StopSlide(); });
    RegisterMethod("ResetValues", [this] { ResetValues(); });
    RegisterMethod("ShowWait", [this] { ShowWait(); });
    RegisterMethod("ShowIdle", [this] { ShowIdle(); });
    RegisterMethod("ShowTired", [this] { ShowTired(); });
    RegisterMethod("StopIdle", [this] { StopIdle(); });
    RegisterMethod("StopTired", [this] { StopTired(); });
    RegisterMethod("StopWait", [this] { StopWait(); });
    RegisterMethod("Attack", [this] { Attack(); });
    RegisterMethod("Defeat", [this] { Defeat(); });
    RegisterMethod("Idle", [this] { Idle(); });
    RegisterMethod("Laugh", [this] { Laugh(); });
}

// Reads the bool first, so a caller that runs on every frame, as Run does from the chaser's
// Update, writes only when there is something to clear.
void PlayerAnimation::ClearWhenSet(Engine::Animator& a, int hash)
{
    if (a.GetBool(hash)) {
        a.SetBool(hash, false);
    }
}

// Uses thisAnimation without a check, so it must be set before the call; Init returns early when
// there is none. An empty name or an absent clip is skipped, so a character may carry only some of
// the clips.
void PlayerAnimation::SetUpClip(std::string_view name, Engine::WrapMode mode, int layer)
{
    if (name.empty()) {
        return;
    }
    if (Engine::AnimationState* s = thisAnimation->Find(name)) {
        s->SetWrapMode(mode);
        s->SetLayer(layer);
    }
}

void PlayerAnimation::Init()
{
    if (!useMecanim) {
        if (!thisAnimation) {
            thisAnimation = GetComponent<Engine::Animation>();
        }
        if (!thisAnimation) {
            return;
        }
        using W = Engine::WrapMode;
        // A higher layer takes precedence over a lower one: strafe, jump and slide cover the run,
        // deaths cover those, and idle covers them all. ClampForever holds the last pose until
        // something stops the clip, so a jump or slide does not drop out by itself.
        SetUpClip(runAnimationName, W::Loop, 0);
        SetUpClip(runRightStrafeAnimationName, W::Once, 1);
        SetUpClip(runLeftStrafeAnimationName, W::Once, 1);
        SetUpClip(runJumpAnimationName, W::ClampForever, 1);
        SetUpClip(runSlideAnimationName, W::ClampForever, 1);
        SetUpClip(backwardDeathAnimationName, W::ClampForever, 2);
        SetUpClip(forwardDeathAnimationName, W::ClampForever, 2);
        SetUpClip(idleAnimationName, W::Loop, 3);
        return;
    }
    // An animator assigned beforehand is kept. RunnerScript relies on this when the animator sits
    // on a different object from this component, where GetComponent would not find it.
    if (!thisAnimator) {
        thisAnimator = GetComponent<Engine::Animator>();
    }
    // Two kinds of hash are filled here. The first six are state paths, meant only for the
    // comparison in Update; the last four are plain parameter names, passed to SetBool, GetBool
    // and SetTrigger. Swapping them would address parameters that do not exist.
    jumpHash = StateHash(runJumpAnimationName);
    slideHash = StateHash(runSlideAnimationName);
    rightStrafeHash = StateHash(runRightStrafeAnimationName);
    leftStrafeHash = StateHash(runLeftStrafeAnimationName);
    forwardDeathHash = StateHash(forwardDeathAnimationName);
    backwardDeathHash = StateHash(backwardDeathAnimationName);
    startRollHash = Engine::Animator::StringToHash("StartRoll");
    tiredHash = Engine::Animator::StringToHash("Tired");
    idleHash = Engine::Animator::StringToHash("Idle");
    waitHash = Engine::Animator::StringToHash("Wait");
}

void PlayerAnimation::OnEnable()
{
    // Has to run before the rest, because ShowWait needs both the component and waitHash. DidReact
    // is then cleared, since Attack and Defeat leave it on and nothing else here turns it off.
    Init();
    if (Engine::Animator* a = ParameterAnimator()) {
        ClearWhenSet(*a, Engine::Animator::StringToHash("DidReact"));
    }
    ShowWait();
}

void PlayerAnimation::Update()
{
    Engine::Animator* a = thisAnimator.get();
    if (!a || !shouldResetAnimation) {
        return;
    }
    // One-shot bools fall back as soon as the animator starts fading into
    // their state, so the state plays once and the machine can leave it.
    const int next = a->GetNextAnimatorStateInfo(0).fullPathHash;
    // Zero means no transition is under way. Jump is left out because it lasts as long as the
    // character is in the air, so its bool stays on until StopJump or ResetValues.
    if (next == 0 || next == jumpHash) {
        return;
    }
    if (next == slideHash) {
        a->SetBool(runSlideAnimationName, false);
    } else if (next == leftStrafeHash) {
        a->SetBool(runLeftStrafeAnimationName, false);
    } else if (next == rightStrafeHash) {
        a->SetBool(runRightStrafeAnimationName, false);
    } else if (next == forwardDeathHash) {
        a->SetBool(forwardDeathAnimationName, false);
    } else if (next == backwardDeathHash) {
        a->SetBool(backwardDeathAnimationName, false);
    }
}

// Animator mode has no run parameter: clearing idle and wait is what lets the state machine go
// back to running. The tired bool is left alone and needs StopTired.
void PlayerAnimation::Run()
{
    if (Engine::Animator* a = ParameterAnimator()) {
        ClearWhenSet(*a, idleHash);
        ClearWhenSet(*a, waitHash);
        return;
    }
    if (Engine::Animation* anim = Legacy()) {
        // Idle loops on layer 3 and jump and slide hold on layer 1, so without these stops they
        // would keep covering the run clip on layer 0.
        for (Engine::AnimationState& s : *anim) {
            if (s.name() != runAnimationName) {
                anim->Stop(s.name());
            }
        }
        anim->CrossFade(runAnimationName, runTransitionTime);
    }
}

// Each mode uses one argument: the animator takes speed as it is, while the legacy clip blends by
// t. With slowRunSpeed 1 and fastRunSpeed 2, a t of 0.5 plays at 1.5; with the default 1 and 1, t
// changes nothing.
void PlayerAnimation::SetRunSpeed(float speed, float t)
{
    if (Engine::Animator* a = ParameterAnimator()) {
        a->SetFloat("Speed", speed);
        return;
    }
    if (Engine::Animation* anim = Legacy()) {
        if (Engine::AnimationState* run = anim->Find(runAnimationName)) {
            run->SetSpeed(Engine::Mathf::Lerp(slowRunSpeed, fastRunSpeed, t));
        }
    }
}

void PlayerAnimation::Strafe(bool right)
{
    const std::string& name = right ? runRightStrafeAnimationName : runLeftStrafeAnimationName;
    if (Engine::Animator* a = ParameterAnimator()) {
        a->SetBool(name, true);
    } else if (Engine::Animation* anim = Legacy()) {
        anim->CrossFade(name, kStrafeFade);
    }
}

void PlayerAnimation::Jump()
{
    if (Engine::Animator* a = ParameterAnimator()) {
        a->SetBool(runJumpAnimationName, true);
    } else if (Engine::Animation* anim = Legacy()) {
        anim->CrossFade(runJumpAnimationName, kQuickFade);
    }
}

void PlayerAnimation::Slide()
{
    if (Engine::Animator* a = ParameterAnimator()) {
        // The trigger is used up by the transition that takes it, while the bool stays on until
        // StopSlide, ResetValues or Update clears it.
        a->SetTrigger(startRollHash);
        a->SetBool(runSlideAnimationName, true);
    } else if (Engine::Animation* anim = Legacy()) {
        anim->CrossFade(runSlideAnimationName);
    }
}

void PlayerAnimation::StopJump()
{
    if (Engine::Animator* a = ParameterAnimator()) {
        if (a->GetBool(runJumpAnimationName)) {
            a->SetBool(runJumpAnimationName, false);
        }
    }
}

void PlayerAnimation::StopStrafe()
{
    if (Engine::Animator* a = ParameterAnimator()) {
        if (a->GetBool(runRightStrafeAnimationName)) {
            a->SetBool(runRightStrafeAnimationName, false);
        }
        if (a->GetBool(runLeftStrafeAnimationName)) {
            a->SetBool(runLeftStrafeAnimationName, false);
        }
    }
}

void PlayerAnimation::StopSlide()
{
    if (Engine::Animator* a = ParameterAnimator()) {
        a->SetBool(runSlideAnimationName, false);
    }
}

void PlayerAnimation::StopIdle()
{
    if (Engine::Animator* a = ParameterAnimator()) {
        a->SetBool(idleHash, false);
    }
}

void PlayerAnimation::StopTired()
{
    if (Engine::Animator* a = ParameterAnimator()) {
        a->SetBool(tiredHash, false);
    }
}

void PlayerAnimation::StopWait()
{
    if (Engine::Animator* a = ParameterAnimator()) {
        a->SetBool(waitHash, false);
    }
}

void PlayerAnimation::ShowWait()
{
    if (Engine::Animator* a = ParameterAnimator()) {
        a->SetBool(waitHash, true);
    } else if (Engine::Animation* anim = Legacy()) {
        anim->CrossFade(waitAnimationName, kQuickFade);
    }
}

void PlayerAnimation::ShowIdle()
{
    if (Engine::Animator* a = ParameterAnimator()) {
        a->SetBool(idleHash, true);
    } else if (Engine::Animation* anim = Legacy()) {
        anim->CrossFade(idleAnimationName, kQuickFade);
    }
}

void PlayerAnimation::ShowTired()
{
    if (Engine::Animator* a = ParameterAnimator()) {
        a->SetBool(tiredHash, true);
    } else if (Engine::Animation* anim = Legacy()) {
        anim->CrossFade(tiredAnimationName, kQuickFade);
    }
}

void PlayerAnimation::Idle()
{
    if (useMecanim) {
        return;
    }
    // Fetches the component itself, so this works before Init. The loop mode is set only on that
    // first fetch, since otherwise Init has already set it.
    if (!thisAnimation) {
        thisAnimation = GetComponent<Engine::Animation>();
        if (thisAnimation) {
            if (Engine::AnimationState* idle = thisAnimation->Find(idleAnimationName)) {
                idle->SetWrapMode(Engine::WrapMode::Loop);
            }
        }
    }
    if (thisAnimation) {
        thisAnimation->Play(idleAnimationName);
    }
}

void PlayerAnimation::ResetValues()
{
    // Lets Laugh sound once more after a reset.
    didLaugh = false;
    if (Engine::Animation* anim = Legacy()) {
        anim->Play(idleAnimationName);
        return;
    }
    Engine::Animator* a = ParameterAnimator();
    if (!a) {
        return;
    }
    a->SetFloat("Speed", 0.0f);
    a->SetTrigger("Transition");
    a->SetBool(runJumpAnimationName, false);
    a->SetBool(runSlideAnimationName, false);
    a->SetBool(runRightStrafeAnimationName, false);
    a->SetBool(runLeftStrafeAnimationName, false);
    a->SetBool(tiredHash, false);
    a->SetBool(waitHash, false);
    // Leaves the character in idle, so a caller that wants the wait pose must follow with StopIdle
    // and ShowWait, as RunnerScript::ResetRunner does.
    a->SetBool(idleHash, true);
}

void PlayerAnimation::OnPauseGame(bool paused)
{
    // Speed 0 freezes the current pose, and 1 plays on from it, so no action has to be started
    // again after a pause.
    const float speed = paused ? 0.0f : 1.0f;
    if (Engine::Animator* a = ParameterAnimator()) {
        a->SetSpeed(speed);
    } else if (Engine::Animation* anim = Legacy()) {
        for (Engine::AnimationState& s : *anim) {
            s.SetSpeed(speed);
        }
    }
}

void PlayerAnimation::Laugh()
{
    const bool soundOn = sounds.isSoundFxOn && sounds.isSoundFxOn();
    // Returning before didLaugh is set means a call made with sound off does not use up the one
    // laugh; it can still be heard once sound is on.
    if (!soundOn || didLaugh) {
        return;
    }
    didLaugh = true;
    if (sounds.playSound) {
        sounds.playSound("EnemyLaugh");
    }
}

void PlayerAnimation::Attack()
{
    // Wait and idle are cleared first so that neither bool can pull the state machine back once
    // the attack has played.
    StopWait();
    StopIdle();
    if (Engine::Animator* a = thisAnimator.get()) {
        a->SetTrigger("Attack");
        a->SetBool("DidReact", true);
    }
}

void PlayerAnimation::Defeat()
{
    StopWait();
    StopIdle();
    if (Engine::Animator* a = thisAnimator.get()) {
        a->SetTrigger("Defeat");
        a->SetBool("DidReact", true);
    }
}
