#pragma once
// The oldest controller of the runner's body, which a scene may attach in
// place of today's PlayerControllerScript. It writes the body's position
// itself (no capsule) with its own speeds and gravity: arrow keys and mouse
// drags of 20 pixels or more change lane (centres -4, 0 and 4) at
// `LaneChangeSpeed`, jump by `jumpAmount` and fall; a ray to the side it is
// heading sends it back on a bump; animation goes through the floats
// "swipleft", "swiperight" and "jump". Power-ups and item contacts are those
// of PlayerScript. When the run gets a result it is knocked back behind the
// camera and asks for the run's reset. `instance` is set on its first frame.
// Main thread only. Nothing fails: without an animator it only runs forward.

#include "world/EarlierPowerUps.h"

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vector3.h"

#include <string>

namespace Engine {
class Animator;
}

class PlayerScriptOld : public Engine::Component, public EarlierPowerUps {
public:
    // Numbered unlike PlayerScript's: none is the first value here.
    enum class SwipeDirection { Null = 0, Left = 1, Right = 2, Up = 3, Down = 4 };
    enum class JumpDirection { Null = 0, Up = 1, Down = 2 };
    enum class Lane { Null = 0, Middle = 1, Left = 2, Right = 3 };

    static constexpr float kLaneX = 4.0f;
    static constexpr float kMinDragPixels = 20.0f;
    static constexpr float kKeyDropSpeed = -1.0f;
    static constexpr float kDragDropSpeed = -18.0f;

    PlayerScriptOld();

    Engine::ObjectRef<Engine::Animator> animator;
    SwipeDirection playerSwipeDirection = SwipeDirection::Null;
    JumpDirection playerJumpDirection = JumpDirection::Null;
    Lane playerLane = Lane::Middle;
    float XPos = 0.0f;
    float YPos = 0.0f;
    float ZPos = 0.0f;
    float FinalXPos = 0.0f;
    bool swipeDone = false;
    float ySpeed = 0.0f;
    float yGravity = 10.0f;
    float jumpAmount = 30.0f;
    float PlayerSpeed = 15.0f;
    float LaneChangeSpeed = 10.0f;
    Engine::Vector3 StartSwipePosition;
    Engine::Vector3 EndSwipePosition;
    float distToGround = 0.0f;
    bool isJumping = false;
    bool isRolling = false;
    bool AllowKeyboardInput = true;
    bool AllowMouseInput = false;

    static inline PlayerScriptOld* instance = nullptr;

    void Reset();
    void CheckSideCollision();
    bool IsGrounded() const;
    void ChangePlayerLane();
    void resetSwipeInAnimator();

    void Start() override;
    void Update() override;
    void OnTriggerEnter(Engine::Collider& other) override { HandOverItem(other); }
    void OnDestroy() override;
    std::string TypeName() const override { return "PlayerScriptOld"; }

private:
    // Reading one input; true when it asked for a sideways move this frame.
    bool ReadKeyboard();
    bool ReadMouse();
    void StartJump();
    void MoveSideways(float dt);
    void MoveVertically(float dt);
    bool RayHitsSomethingElse(Engine::Vector3 direction, float length) const;
    void SetFloat(const char* name, float value);
    float GetFloat(const char* name) const;
    Engine::Routine KnockBack();

    bool knockedBack_ = false;
};
