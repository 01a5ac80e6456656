#pragma once
// The animation wrapper of the non-player characters (evader, chaser, result
// screen characters, static enemies): named actions played either through an
// animator's parameters (useMecanim) or through legacy clips with
// cross-fades. It owns nothing but the names and hashes; the animator or the
// clip component lives on the same object. Main thread. Failure: with no
// animator (or no clip component) the actions do nothing; unknown parameter
// names are the animator's logged warning.

#include "platform/engine/Animation.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

#include <functional>
#include <string>
#include <string_view>

class PlayerAnimation : public Engine::Component {
public:
    PlayerAnimation();

    bool useMecanim = true;
    float runTransitionTime = 0.2f;
    std::string runAnimationName = "Run";
    std::string runJumpAnimationName = "Jump";
    std::string runSlideAnimationName = "Roll";
    std::string runRightStrafeAnimationName = "MoveRight";
    std::string runLeftStrafeAnimationName = "MoveLeft";
    std::string backwardDeathAnimationName = "BackwardDeath";
    std::string forwardDeathAnimationName = "ForwardDeath";
    std::string idleAnimationName = "Idle";
    std::string tiredAnimationName = "Tired";
    std::string waitAnimationName = "Wait";
    float slowRunSpeed = 1.0f;
    float fastRunSpeed = 1.0f;
    Engine::ObjectRef<Engine::Animation> thisAnimation;
    Engine::ObjectRef<Engine::Animator> thisAnimator;
    int jumpHash = 0;
    int slideHash = 0;
    int rightStrafeHash = 0;
    int leftStrafeHash = 0;
    int forwardDeathHash = 0;
    int backwardDeathHash = 0;
    int startRollHash = 0;
    int tiredHash = 0;
    int idleHash = 0;
    int waitHash = 0;
    bool shouldResetAnimation = true;
    bool didLaugh = false;

    Engine::Animator* PlayerAnimator() const { return thisAnimator.get(); }

    // The laugh needs the player's sound setting and the sound manager, which
    // live above the run; the game fills these in. Unset: no laugh is heard
    // (didLaugh still follows the rule, so a later setting change is honoured).
    struct SoundHooks {
        std::function<bool()> isSoundFxOn;
        std::function<void(std::string_view)> playSound;
    };
    static inline SoundHooks sounds;

    void Init();
    void Run();
    void SetRunSpeed(float speed, float t);
    void Strafe(bool right);
    void Jump();
    void Slide();
    void StopJump();
    void StopStrafe();
    void StopSlide();
    void ResetValues();
    void ShowWait();
    void ShowIdle();
    void ShowTired();
    void StopIdle();
    void StopTired();
    void StopWait();
    void Attack();
    void Defeat();
    void Idle();
    void OnPauseGame(bool paused);
    void Laugh();

    void OnEnable() override;
    void Update() override;
    std::string TypeName() const override { return "PlayerAnimation"; }

private:
    // The animator when the wrapper drives parameters; null otherwise.
    Engine::Animator* ParameterAnimator() const { return useMecanim ? thisAnimator.get() : nullptr; }
    // The clip component when the wrapper drives clips; null otherwise.
    Engine::Animation* Legacy() const { return useMecanim ? nullptr : thisAnimation.get(); }
    static void ClearWhenSet(Engine::Animator& a, int hash);
    void SetUpClip(std::string_view name, Engine::WrapMode mode, int layer);
};
