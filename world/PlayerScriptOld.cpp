/*
 * Moves the runner through a working copy of the body's position: Update reads it from the
 * transform, the input readers turn keys and drags into a swipe or jump direction, the lane, bump,
 * sideways and vertical steps then work in that order, and one write puts the copy back. The two
 * direction fields carry a request across frames until the step that serves it sets them to Null.
 * Once the run has a result, Update leaves the body to the KnockBack coroutine, and Reset must run
 * before another knock-back can start.
 */
#include "world/PlayerScriptOld.h"

#include "run/RunLinks.h"
#include "run/controller/GameAttribute.h"
#include "run/controller/GameManager.h"

#include "platform/engine/Animator.h"
#include "platform/engine/Collider.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"

#include <cmath>

using Engine::Input;
using Engine::KeyCode;
using Engine::Vector3;

namespace {

// Added to the body's half size, so that a ray cast from its position reaches just past its own
// surface: a half width of 0.5 gives a ray of 0.6.
constexpr float kRaySlack = 0.1f;
// A side ray is cast only short of the lane being headed for.
constexpr float kNearLane = 0.95f;
constexpr float kKnockBackShare = 0.2f;
constexpr float kKnockBackBehindCamera = 5.0f;
constexpr float kKnockBackEnd = 0.05f;
constexpr float kResetAfterKnockBackSeconds = 1.0f;

}  // namespace

PlayerScriptOld::PlayerScriptOld()
{
    // Invoke, StartCoroutine and StopCoroutine find these by name, so the strings must match those
    // used in MoveSideways, Update and Reset.
    RegisterMethod("resetSwipeInAnimator", [this] { resetSwipeInAnimator(); });
    RegisterRoutine("KnockBack", [this] { return KnockBack(); });
}

// ---------------------------------------------------------------- life cycle

void PlayerScriptOld::Start()
{
    animator = GetComponentInChildren<Engine::Animator>();
    playerSwipeDirection = SwipeDirection::Null;
    playerLane = Lane::Middle;
    FinalXPos = 0.0f;
    instance = this;
    AllowMouseInput = false;
    AllowKeyboardInput = true;
    isRolling = false;
    ClearPowerUps();
}

void PlayerScriptOld::OnDestroy()
{
    if (instance == this) {
        instance = nullptr;
    }
}

void PlayerScriptOld::Reset()
{
    AllowKeyboardInput = true;
    AllowMouseInput = false;
    isRolling = isJumping = false;
    playerSwipeDirection = SwipeDirection::Null;
    ClearPowerUps();
    // The lane and the centre it heads for always agree.
    playerLane = Lane::Middle;
    FinalXPos = 0.0f;
    // A new run ends with a knock-back of its own.
    StopCoroutine("KnockBack");
    knockedBack_ = false;
}

void PlayerScriptOld::Update()
{
    const float dt = Engine::Time::deltaTime;
    CountDown(dt);
    Engine::Transform& body = transform();
    const Vector3 p = body.position();
    XPos = p.x;
    YPos = p.y;
    ZPos = p.z;
    const Engine::Collider* collider = GetComponent<Engine::Collider>();
    distToGround = collider ? collider->bounds().extents.y : 0.0f;

    const GameAttribute* run = GameAttribute::instance;
    if (run && run->GameResult != GameAttribute::Result::Null) {
        if (!knockedBack_) {
            knockedBack_ = true;
            StartCoroutine("KnockBack");
        }
        return;
    }
    if (animator) {
        bool sideways = false;
        if (AllowKeyboardInput) {
            sideways = ReadKeyboard();
        }
        if (AllowMouseInput) {
            // ReadMouse stands first in the test, so it runs even when a key has already asked for
            // a sideways move, and a drag is still followed.
            sideways = ReadMouse() || sideways;
        }
        // Only a new sideways move changes lane: asked again while the last
        // one is still under way, it would carry the runner a second lane.
        if (sideways) {
            ChangePlayerLane();
        }
        // Comes before the moves, so that a bump turns this frame's step round instead of letting
        // the body go further into the obstacle.
        CheckSideCollision();
        MoveSideways(dt);
        MoveVertically(dt);
    }
    ZPos += PlayerSpeed * dt;
    body.SetPosition({XPos, YPos, ZPos});
}

// ---------------------------------------------------------------- input

bool PlayerScriptOld::ReadKeyboard()
{
    if (!Input::anyKeyDown() || Input::GetMouseButtonDown(0)) {
        return false;
    }
    bool sideways = false;
    if (Input::GetKeyDown(KeyCode::LeftArrow)) {
        playerSwipeDirection = SwipeDirection::Left;
        SetFloat("swipleft", 1.0f);
        swipeDone = false;
        sideways = true;
    }
    if (Input::GetKeyDown(KeyCode::RightArrow)) {
        playerSwipeDirection = SwipeDirection::Right;
        SetFloat("swiperight", 1.0f);
        swipeDone = false;
        sideways = true;
    }
    // A jump starts only from rest: while the body rises or falls the direction is not Null. With
    // the default speed of 30 and gravity of 10 the rise lasts about 3 seconds and reaches about
    // 45 units.
    if (Input::GetKeyDown(KeyCode::UpArrow) && playerJumpDirection == JumpDirection::Null) {
        playerJumpDirection = JumpDirection::Up;
        ySpeed = jumpAmount;
        SetFloat("jump", 1.0f);
        swipeDone = false;
    }
    if (Input::GetKeyDown(KeyCode::DownArrow)) {
        playerJumpDirection = JumpDirection::Down;
        // Replaces what is left of the jump's speed, so a rising body turns at once. On the ground
        // MoveVertically ends the drop in the same frame.
        ySpeed = kKeyDropSpeed;
        swipeDone = false;
    }
    return sideways;
}

bool PlayerScriptOld::ReadMouse()
{
    const Engine::Vector2 at = Input::mousePosition();
    // swipeDone is true while a press is waiting to become a swipe. The start point stays fixed
    // until then, so a slow drag adds up over several frames.
    if (Input::GetMouseButtonDown(0) && !swipeDone) {
        StartSwipePosition = {at.x, at.y, 0.0f};
        swipeDone = true;
    }
    if (!swipeDone) {
        return false;
    }
    EndSwipePosition = {at.x, at.y, 0.0f};
    const Vector3 d = EndSwipePosition - StartSwipePosition;
    if (d.magnitude() < kMinDragPixels) {
        return false;
    }
    // |y| / |x| at most 1, written so that a straight upright drag divides by nothing.
    if (std::fabs(d.y) <= std::fabs(d.x)) {
        playerJumpDirection = JumpDirection::Down;
        if (d.x > 0) {
            playerSwipeDirection = SwipeDirection::Right;
            SetFloat("swiperight", 1.0f);
        } else {
            playerSwipeDirection = SwipeDirection::Left;
            SetFloat("swipleft", 1.0f);
        }
        swipeDone = false;
        return true;
    }
    // An upward drag made in the air matches neither branch and stays pending, so it can start the
    // jump after landing.
    if (d.y > 0 && playerJumpDirection == JumpDirection::Null) {
        playerJumpDirection = JumpDirection::Up;
        ySpeed = jumpAmount;
        isJumping = true;
        SetFloat("jump", 1.0f);
        swipeDone = false;
    } else if (d.y < 0) {
        playerJumpDirection = JumpDirection::Down;
        ySpeed = kDragDropSpeed;
        swipeDone = false;
    }
    return false;
}

// ---------------------------------------------------------------- lanes

void PlayerScriptOld::ChangePlayerLane()
{
    // A swipe beyond an outer lane matches no case: a right swipe in the right lane keeps 4 as the
    // target, and MoveSideways clears the swipe on arrival.
    const SwipeDirection s = playerSwipeDirection;
    if (playerLane == Lane::Middle && s == SwipeDirection::Right) {
        playerLane = Lane::Right;
        FinalXPos = kLaneX;
    } else if (playerLane == Lane::Middle && s == SwipeDirection::Left) {
        playerLane = Lane::Left;
        FinalXPos = -kLaneX;
    } else if ((playerLane == Lane::Right && s == SwipeDirection::Left) ||
               (playerLane == Lane::Left && s == SwipeDirection::Right)) {
        playerLane = Lane::Middle;
        FinalXPos = 0.0f;
    }
}

void PlayerScriptOld::CheckSideCollision()
{
    const Engine::Collider* collider = GetComponent<Engine::Collider>();
    const float length = (collider ? collider->bounds().extents.x : 0.0f) + kRaySlack;
    const Vector3 right{1.0f, 0.0f, 0.0f};
    // For the outer lanes this is 3.8 or -3.8, so no ray is cast over the last 0.2 units. For the
    // middle lane it is 0, and the side of it the body is on tells which lane it is coming from.
    const float near = kNearLane * FinalXPos;
    Lane back = Lane::Null;
    float backX = 0.0f;
    if (playerLane == Lane::Right && XPos < near) {
        if (RayHitsSomethingElse(right, length)) {
            back = Lane::Middle;
        }
    } else if (playerLane == Lane::Left && XPos > near) {
        if (RayHitsSomethingElse(-right, length)) {
            back = Lane::Middle;
        }
    } else if (playerLane == Lane::Middle && XPos < near) {
        if (RayHitsSomethingElse(right, length)) {
            back = Lane::Left;
            backX = -kLaneX;
        }
    } else if (playerLane == Lane::Middle && XPos > near) {
        if (RayHitsSomethingElse(-right, length)) {
            back = Lane::Right;
            backX = kLaneX;
        }
    }
    if (back == Lane::Null) {
        return;
    }
    playerLane = back;
    FinalXPos = backX;
    // Turned towards the lane it is sent back to: still heading the old way,
    // the sideways move would count the new centre as passed and jump there.
    playerSwipeDirection = FinalXPos < XPos ? SwipeDirection::Left : SwipeDirection::Right;
}

void PlayerScriptOld::MoveSideways(float dt)
{
    const bool left = playerSwipeDirection == SwipeDirection::Left;
    if (!left && playerSwipeDirection != SwipeDirection::Right) {
        return;
    }
    // At the default 10 units a second and a frame of 0.02 seconds this is 0.2 units, so a full
    // lane of 4 takes about 20 frames.
    const float step = LaneChangeSpeed * dt;
    if (left && XPos > FinalXPos) {
        XPos -= step;
    } else if (!left && XPos < FinalXPos) {
        XPos += step;
    }
    if (left ? XPos <= FinalXPos : XPos >= FinalXPos) {
        XPos = FinalXPos;
        Invoke("resetSwipeInAnimator", 0.0f);
        playerSwipeDirection = SwipeDirection::Null;
    }
}

void PlayerScriptOld::MoveVertically(float dt)
{
    // Speed first, then height: the body never overshoots the top of its arc.
    if (playerJumpDirection == JumpDirection::Up) {
        if (ySpeed > 0) {
            ySpeed -= yGravity * dt;
            YPos += ySpeed * dt;
        }
        // Tested apart from the rise, so the frame that uses up the speed goes straight on into
        // the falling branch below.
        if (ySpeed <= 0) {
            playerJumpDirection = JumpDirection::Down;
        }
    }
    if (playerJumpDirection == JumpDirection::Down) {
        if (YPos > 0) {
            ySpeed -= yGravity * dt;
            YPos += ySpeed * dt;
        }
        if (YPos <= 0) {
            // The fall ends at height 0, not at a surface found by a ray, and whatever the last
            // step went below it is cut off.
            YPos = 0.0f;
            SetFloat("jump", 0.0f);
            playerJumpDirection = JumpDirection::Null;
            isJumping = false;
        }
    }
    // Walking off an edge makes the body fall.
    if (!IsGrounded() && GetFloat("jump") == 0.0f) {
        // The jump float is 1 from take-off to landing, so a rising body is not turned into a
        // falling one here.
        playerJumpDirection = JumpDirection::Down;
    }
}

bool PlayerScriptOld::IsGrounded() const { return RayHitsSomethingElse({0.0f, -1.0f, 0.0f}, distToGround + kRaySlack); }

// The rays start inside the body: its own colliders do not count, nor do
// triggers (coins and the magnet's area are no walls).
bool PlayerScriptOld::RayHitsSomethingElse(Vector3 direction, float length) const
{
    const Engine::Transform& self = transform();
    // Asks for all hits, because the nearest may be the body's own collider and would hide an
    // obstacle behind it.
    for (const Engine::RaycastHit& hit :
         Engine::Physics::RaycastAll(self.position(), direction, length, Engine::Physics::kDefaultRaycastLayers,
                                     Engine::QueryTriggerInteraction::Ignore)) {
        const Engine::GameObject* other = hit.gameObject();
        if (other && !other->transform().IsChildOf(self)) {
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------- animation

void PlayerScriptOld::resetSwipeInAnimator()
{
    // Clears both floats, because a bump may have turned the swipe round since its own float was
    // set.
    SetFloat("swiperight", 0.0f);
    SetFloat("swipleft", 0.0f);
}

void PlayerScriptOld::SetFloat(const char* name, float value)
{
    if (Engine::Animator* a = animator.get()) {
        a->SetFloat(name, value);
    }
}

float PlayerScriptOld::GetFloat(const char* name) const
{
    const Engine::Animator* a = animator.get();
    return a ? a->GetFloat(name) : 0.0f;
}

// ---------------------------------------------------------------- end of a run

Engine::Routine PlayerScriptOld::KnockBack()
{
    const Engine::Camera* camera = Engine::Camera::main();
    // Taken once, so the line stays put while the body slides. Without a camera the slide is 5
    // units, which at a fifth of the default speed, 3 units a second, takes about 1.7 seconds.
    const float endLine = (camera ? camera->transform().position().z : ZPos) - kKnockBackBehindCamera;
    if (IFollowCamera* follow = RunLinks::camera.get()) {
        // A camera still following could move back along with the body, which then would not pass
        // behind it.
        follow->SetShouldFollow(false);
    }
    while (true) {
        ZPos -= kKnockBackShare * PlayerSpeed * Engine::Time::deltaTime;
        transform().SetPosition({XPos, YPos, ZPos});
        if (transform().position().z - endLine < kKnockBackEnd) {
            break;
        }
        co_await Engine::NextFrame{};
    }
    co_await Engine::WaitForSeconds{kResetAfterKnockBackSeconds};
    if (GameManager* manager = GameManager::instance) {
        manager->ResetGame(false);
    }
}
