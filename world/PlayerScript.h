#pragma once
// An earlier controller of the runner's body, which a scene may attach in
// place of today's PlayerControllerScript. It reads arrow keys, mouse drags
// and touch swipes as one swipe a frame, keeps three lanes (centres -4, 0
// and 3.8), jumps with an optional second jump, rolls and slams down, moves
// the body on its character capsule at the run-state record's speed and
// gravity, locks input for up to a second after a side bump (reported to the
// run controller), counts down its power-ups, hands item contacts to the
// item, and on death knocks the body back and asks for the run's reset.
// `instance` is set on its first frame. Main thread only. Nothing fails:
// without the run-state record it waits; a missing capsule, animator,
// camera or run controller skips the step that needs it.

#include "world/EarlierPowerUps.h"

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vector3.h"

#include <string>

namespace Engine {
class Animator;
class CharacterController;
}  // namespace Engine

class PlayerScript : public Engine::Component, public EarlierPowerUps {
public:
    enum class Lane { Left = 0, Middle = 1, Right = 2 };
    enum class SwipeDirection { Left = 0, Right = 1, Up = 2, Down = 3, Null = 4 };

    static constexpr float kLaneChangeSpeed = 20.0f;
    static constexpr float kSideLockSeconds = 1.0f;
    static constexpr float kStartDelaySeconds = 0.2f;
    static constexpr float kSecondJumpFactor = 1.15f;
    static constexpr float kSlamFactor = -3.0f;
    static constexpr float kDeathToResetSeconds = 1.0f;

    static float LaneCentre(Lane lane);
    // A drag from start to now as a swipe: a normalised direction within
    // half a unit of an axis names it; diagonals and no drag give Null.
    static SwipeDirection Classify(Engine::Vector3 start, Engine::Vector3 now);

    bool AllowKeyboardInput = true;
    bool AllowTouchInput = true;
    bool AllowMouseInput = false;
    bool isRolling = false;
    Engine::Vector3 StartTouchPosition;
    Engine::Vector3 EndTouchPosition;
    bool isPlayerMoved = false;
    bool IsCollidingSides = false;
    Engine::ObjectRef<Engine::CharacterController> characterController;
    Engine::Vector3 HorizontalMoveDirectionVector;
    Engine::Vector3 VerticalMoveDirectionVector;
    SwipeDirection PlayerSwipeDirection = SwipeDirection::Null;
    Lane PlayerLane = Lane::Middle;
    bool isInputActive = false;
    float InputDelayTimer = 0.0f;
    bool isJumping = false;
    bool ShouldJumpAgain = false;
    Engine::ObjectRef<Engine::Animator> playerAnimator;

    static inline PlayerScript* instance = nullptr;

    void Reset();

    void Start() override;
    void Update() override;
    void OnTriggerEnter(Engine::Collider& other) override { HandOverItem(other); }
    void OnDestroy() override;
    std::string TypeName() const override { return "PlayerScript"; }

private:
    Engine::Routine UpdatePlayerMovement(float delay);
    Engine::Routine KnockBack();
    void Step(float dt);
    void ReadKeyboard();
    void ReadMouse();
    void ReadTouch();
    // The press's drag so far as this frame's swipe; one swipe per press.
    bool TakeDrag(Engine::Vector3 at);
    void ChangeLane(float dt);
    void JumpRollAndMove(float dt);
    void CheckSideBump(float dt);
    bool Grounded() const;
    void Trigger(const char* name);
    void SetBool(const char* name, bool value);

    Engine::Coroutine movement_;
    Engine::Coroutine knockBack_;
};
