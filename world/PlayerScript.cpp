/*
 * Moves the runner from a coroutine; Update only calls CountDown. Each playing frame takes one
 * Step: the input readers leave a swipe in PlayerSwipeDirection, ChangeLane sets the sideways
 * velocity, JumpRollAndMove the vertical and forward one, and a single capsule Move applies both.
 * Once the run has a result, the routine starts the knock-back if life is gone, asks GameManager
 * for a reset and ends. Reset stops the old routines before it starts a new one.
 */
#include "world/PlayerScript.h"

#include "run/RunLinks.h"
#include "run/controller/GameAttribute.h"
#include "run/controller/GameManager.h"

#include "platform/engine/Animator.h"
#include "platform/engine/CharacterController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"

#include <cmath>

using Engine::Input;
using Engine::KeyCode;
using Engine::Vector3;

namespace {

using Result = GameAttribute::Result;

// Where a lane counts as reached, short of its centre so that the last
// stretch is drawn in smoothly instead of overshot at lane speed.
constexpr float kLeftArrival = -3.95f;
constexpr float kMiddleArrival = 0.25f;
// The outer limits lie 0.05 inside their lanes' centres: -3.95 against -4.0 and 3.75 against 3.8.
// Change them together with LaneCentre, or the runner steers past a centre before easing back.
constexpr float kRightArrival = 3.75f;
// How far off the middle a bump sends the runner back to the side it came from.
constexpr float kMiddleBumpMargin = 0.15f;
constexpr float kDrawnSwipe = 0.5f;
// Times dt this is 100 at 1/60 s, far past 1, so the lane speed depends on how Lerp treats factors
// above 1.
constexpr float kSteerFactor = 6000.0f;
constexpr float kKnockBackLift = 1.5f;
constexpr float kKnockBackBehindCamera = 5.0f;
constexpr float kKnockBackEnd = 0.05f;
constexpr Vector3 kFallbackStart{0.0f, 0.5f, 0.0f};

// A scene without a track generator counts as laid, so the runner does not wait for one.
bool TrackLaid()
{
    ITrackGenerator* track = RunLinks::track.get();
    return !track || track->isLoadingComplete();
}

}  // namespace

float PlayerScript::LaneCentre(Lane lane)
{
    switch (lane) {
    case Lane::Left:
        return -4.0f;
    case Lane::Middle:
        return 0.0f;
    case Lane::Right:
        return 3.8f;
    }
    return 0.0f;
}

// A swipe must lie within 30 degrees of an axis, but has no minimum length. A drag of (100, 40)
// has the direction (0.93, 0.37) and is Right; (100, 80) gives (0.78, 0.62), near neither axis,
// and is Null.
PlayerScript::SwipeDirection PlayerScript::Classify(Vector3 start, Vector3 now)
{
    const Vector3 d = (now - start).normalized();
    const bool nearVertical = d.x > -kDrawnSwipe && d.x < kDrawnSwipe;
    const bool nearHorizontal = d.y > -kDrawnSwipe && d.y < kDrawnSwipe;
    if (d.y > 0 && nearVertical) {
        return SwipeDirection::Up;
    }
    if (d.y < 0 && nearVertical) {
        return SwipeDirection::Down;
    }
    if (d.x > 0 && nearHorizontal) {
        return SwipeDirection::Right;
    }
    if (d.x < 0 && nearHorizontal) {
        return SwipeDirection::Left;
    }
    return SwipeDirection::Null;
}

// ---------------------------------------------------------------- life cycle

void PlayerScript::Start()
{
    instance = this;
    AllowKeyboardInput = AllowTouchInput = true;
    AllowMouseInput = false;
    isPlayerMoved = IsCollidingSides = ShouldJumpAgain = isRolling = false;
    InputDelayTimer = 0.0f;
    ClearPowerUps();
    characterController = GetComponent<Engine::CharacterController>();
    playerAnimator = GetComponentInChildren<Engine::Animator>();
    PlayerSwipeDirection = SwipeDirection::Null;
    PlayerLane = Lane::Middle;
    movement_ = StartCoroutine(UpdatePlayerMovement(kStartDelaySeconds));
}

void PlayerScript::OnDestroy()
{
    if (instance == this) {
        instance = nullptr;
    }
}

void PlayerScript::Update() { CountDown(Engine::Time::deltaTime); }

void PlayerScript::Reset()
{
    AllowKeyboardInput = AllowTouchInput = true;
    AllowMouseInput = false;
    isPlayerMoved = IsCollidingSides = ShouldJumpAgain = isRolling = isJumping = false;
    InputDelayTimer = 0.0f;
    ClearPowerUps();
    SetBool("Dead", false);
    // A knock-back or a movement left running would move the body a second
    // time every frame alongside the new run's movement.
    StopCoroutine(knockBack_);
    StopCoroutine(movement_);
    PlayerSwipeDirection = SwipeDirection::Null;
    PlayerLane = Lane::Middle;
    HorizontalMoveDirectionVector = VerticalMoveDirectionVector = Vector3::zero();
    if (IFollowCamera* camera = RunLinks::camera.get()) {
        camera->Reset();
    }
    transform().SetPosition(GameManager::instance ? GameManager::instance->PlayerStartPosition : kFallbackStart);
    if (Engine::CharacterController* capsule = characterController.get()) {
        // KnockBack switches collisions off and ends without restoring them.
        capsule->detectCollisions = true;
    }
    movement_ = StartCoroutine(UpdatePlayerMovement(0.0f));
}

// A pause, a run not playing or a track still loading skips the step but keeps the routine alive.
// A result with life left leads to the reset after one frame; a death waits kDeathToResetSeconds
// while KnockBack runs beside it.
Engine::Routine PlayerScript::UpdatePlayerMovement(float delay)
{
    if (delay > 0.0f) {
        co_await Engine::WaitForSeconds{delay};
    }
    while (true) {
        GameAttribute* run = GameAttribute::instance;
        if (run && run->GameResult != Result::Null) {
            if (run->PlayerLife <= 0) {
                run->GameResult = Result::Lose;
                knockBack_ = StartCoroutine(KnockBack());
                SetBool("Dead", true);
                co_await Engine::WaitForSeconds{kDeathToResetSeconds};
            } else {
                co_await Engine::NextFrame{};
            }
            // The run's reset restarts this routine; this copy ends here.
            movement_ = {};
            // movement_ is emptied before this call because Reset stops whatever it holds, which
            // would be this routine while it runs. Emptied afterwards, it would lose the handle of
            // the routine Reset had started.
            if (GameManager* manager = GameManager::instance) {
                manager->ResetGame(false);
            }
            co_return;
        }
        if (run && !run->isPaused && run->isPlaying && TrackLaid()) {
            Step(Engine::Time::deltaTime);
        }
        co_await Engine::NextFrame{};
    }
}

void PlayerScript::Step(float dt)
{
    // A swipe lasts the frame it was read in, whichever inputs are on: with
    // the keyboard off, a touch's swipe would otherwise repeat every frame
    // the finger stays still.
    PlayerSwipeDirection = SwipeDirection::Null;
    // The readers share PlayerSwipeDirection and the last to write wins: a finger still moving
    // after its swipe writes Null over an arrow read in the same step.
    if (AllowKeyboardInput) {
        ReadKeyboard();
    }
    if (AllowMouseInput) {
        ReadMouse();
    }
    if (AllowTouchInput) {
        ReadTouch();
    }
    ChangeLane(dt);
    JumpRollAndMove(dt);
    if (Engine::Animator* animator = playerAnimator.get()) {
        const Engine::AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
        // Follows the animation, not the swipe: true until 95 percent of the Roll state has
        // played.
        isRolling = state.IsName("Roll") && state.normalizedTime <= 0.95f;
    }
    GameAttribute* run = GameAttribute::instance;
    if (run && run->PlayerLife <= 0) {
        run->GameResult = Result::Lose;
    }
}

// ---------------------------------------------------------------- input

void PlayerScript::ReadKeyboard()
{
    // A press during the side lock stays pending and acts after it if the arrow is still held.
    if (Input::anyKeyDown()) {
        isInputActive = true;
    } else if (!isInputActive) {
        return;
    }
    if (IsCollidingSides) {
        return;
    }
    // Held arrows count only with a press pending, which the first one
    // taken clears: a held arrow acts once.
    constexpr struct {
        KeyCode key;
        SwipeDirection swipe;
    } kArrows[] = {{KeyCode::LeftArrow, SwipeDirection::Left},
                   {KeyCode::RightArrow, SwipeDirection::Right},
                   {KeyCode::UpArrow, SwipeDirection::Up},
                   {KeyCode::DownArrow, SwipeDirection::Down}};
    // There is no early exit, so of several held arrows the last in the list wins: Left with Up
    // gives Up.
    for (const auto& arrow : kArrows) {
        if (Input::GetKey(arrow.key)) {
            PlayerSwipeDirection = arrow.swipe;
            isInputActive = false;
        }
    }
}

void PlayerScript::ReadMouse()
{
    const Engine::Vector2 at = Input::mousePosition();
    if (Input::GetMouseButtonDown(0)) {
        isInputActive = true;
        StartTouchPosition = {at.x, at.y, 0.0f};
        isPlayerMoved = false;
    }
    if (!Input::GetMouseButton(0) || !isInputActive || IsCollidingSides) {
        return;
    }
    if (TakeDrag({at.x, at.y, 0.0f})) {
        isInputActive = false;
    }
}

void PlayerScript::ReadTouch()
{
    if (Input::touchCount() == 0 || IsCollidingSides) {
        return;
    }
    const Engine::Touch touch = Input::GetTouch(0);
    const Vector3 at{touch.position.x, touch.position.y, 0.0f};
    if (touch.phase == Engine::TouchPhase::Began) {
        StartTouchPosition = at;
        isPlayerMoved = false;
        return;
    }
    if (touch.phase != Engine::TouchPhase::Moved && touch.phase != Engine::TouchPhase::Ended) {
        return;
    }
    TakeDrag(at);
}

// Allows one swipe per drag: after it, isPlayerMoved blocks the rest until a new press. An
// undecided drag stays open and is measured from the same start: from (100, 100), reaching (110,
// 108) is Null, but going on to (150, 110) is Right.
bool PlayerScript::TakeDrag(Vector3 at)
{
    EndTouchPosition = at;
    if (isPlayerMoved) {
        PlayerSwipeDirection = SwipeDirection::Null;
        return false;
    }
    const SwipeDirection swipe = Classify(StartTouchPosition, EndTouchPosition);
    if (swipe == SwipeDirection::Null) {
        return false;
    }
    PlayerSwipeDirection = swipe;
    isPlayerMoved = true;
    return true;
}

// ---------------------------------------------------------------- movement

void PlayerScript::ChangeLane(float dt)
{
    const Lane steering = PlayerLane;
    const SwipeDirection swipe = PlayerSwipeDirection;
    Lane next = steering;
    // One swipe crosses one lane, so Left to Right takes two, and a swipe outwards from an outer
    // lane changes nothing.
    if (steering == Lane::Left && swipe == SwipeDirection::Right) {
        next = Lane::Middle;
    } else if (steering == Lane::Right && swipe == SwipeDirection::Left) {
        next = Lane::Middle;
    } else if (steering == Lane::Middle && swipe == SwipeDirection::Left) {
        next = Lane::Left;
    } else if (steering == Lane::Middle && swipe == SwipeDirection::Right) {
        next = Lane::Right;
    }
    if (next != steering) {
        PlayerLane = next;
        // The lane changes in the air too, only without the side-step animation.
        if (Grounded()) {
            Trigger(swipe == SwipeDirection::Left ? "MoveLeft" : "MoveRight");
        }
    }

    // Steered by the lane of the step's start: a change made now steers from
    // the next step on.
    Engine::Transform& body = transform();
    const Vector3 p = body.position();
    bool arrived = false;
    float direction = 0.0f;
    switch (steering) {
    case Lane::Left:
        arrived = p.x <= kLeftArrival;
        direction = -1.0f;
        break;
    case Lane::Middle:
        arrived = p.x >= -kMiddleArrival && p.x <= kMiddleArrival;
        direction = p.x < -kMiddleArrival ? 1.0f : -1.0f;
        break;
    case Lane::Right:
        arrived = p.x >= kRightArrival;
        direction = 1.0f;
        break;
    }
    if (!arrived) {
        HorizontalMoveDirectionVector =
            Vector3::Lerp(p, Vector3{direction, 0.0f, 0.0f} * kLaneChangeSpeed, kSteerFactor * dt);
        return;
    }
    HorizontalMoveDirectionVector = Vector3::zero();
    IsCollidingSides = false;
    const float speed = GameAttribute::instance ? GameAttribute::instance->PlayerSpeed : 0.0f;
    // Eases x alone: at speed 10 and dt 0.02 the factor is 0.2, so x goes from 3.75 to 3.76 on its
    // way to 3.8.
    body.SetPosition(Vector3::Lerp(p, {LaneCentre(steering), p.y, p.z}, speed * dt));
}

void PlayerScript::JumpRollAndMove(float dt)
{
    GameAttribute* run = GameAttribute::instance;
    const float jump = run ? run->JumpAmount : 0.0f;
    const SwipeDirection swipe = PlayerSwipeDirection;
    if (swipe == SwipeDirection::Down) {
        Trigger("Roll");
    }
    if (Grounded()) {
        isJumping = false;
        SetBool("isJumping", false);
        VerticalMoveDirectionVector = Vector3::zero();
        if (swipe == SwipeDirection::Up) {
            isJumping = true;
            SetBool("isJumping", true);
            VerticalMoveDirectionVector.y = jump;
            // The second jump is granted at take-off and used up by the first Up swipe in the air.
            ShouldJumpAgain = run && run->isDoubleJumpOn;
        }
    } else {
        if (swipe == SwipeDirection::Down) {
            VerticalMoveDirectionVector.y += kSlamFactor * jump;
        }
        if (swipe == SwipeDirection::Up && ShouldJumpAgain) {
            VerticalMoveDirectionVector.y += kSecondJumpFactor * jump;
            ShouldJumpAgain = false;
        }
        SetBool("isJumping", true);
    }
    const Vector3 v = VerticalMoveDirectionVector;
    // The old z is dropped before the forward speed is added; kept, it would grow with every step
    // in the air: 10, 20, 30 at a PlayerSpeed of 10.
    VerticalMoveDirectionVector =
        Vector3{v.x, v.y, 0.0f} + transform().forward() * (run ? run->PlayerSpeed : 0.0f);
    // Applied on the ground too, so the capsule is pushed slightly down and keeps touching the
    // floor.
    VerticalMoveDirectionVector.y -= (run ? run->gravity : 0.0f) * dt;

    // A bump found here changes PlayerLane, but this step's sideways velocity is already set, so
    // the way back starts on the next step.
    CheckSideBump(dt);
    if (Engine::CharacterController* capsule = characterController.get()) {
        capsule->Move((VerticalMoveDirectionVector + HorizontalMoveDirectionVector) * dt);
    }
}

// Sends the runner back when it hits something sideways between lanes. Steering Left at x = -2 it
// returns to Middle; steering Middle at x = -1.5 it came from the left and returns there. In a
// lane already reached, or within 0.15 of the middle, a side contact changes nothing.
void PlayerScript::CheckSideBump(float dt)
{
    Engine::CharacterController* capsule = characterController.get();
    if (capsule && !IsCollidingSides) {
        using Engine::CollisionFlags;
        const CollisionFlags flags = capsule->collisionFlags();
        if (flags == CollisionFlags::Sides || flags == (CollisionFlags::Sides | CollisionFlags::Below)) {
            const float x = transform().position().x;
            Lane back = PlayerLane;
            if (PlayerLane == Lane::Left && x > kLeftArrival) {
                back = Lane::Middle;
            } else if (PlayerLane == Lane::Right && x < kRightArrival) {
                back = Lane::Middle;
            } else if (PlayerLane == Lane::Middle && x < -kMiddleBumpMargin) {
                back = Lane::Left;
            } else if (PlayerLane == Lane::Middle && x > kMiddleBumpMargin) {
                back = Lane::Right;
            }
            if (back != PlayerLane) {
                PlayerLane = back;
                IsCollidingSides = true;
                if (GameManager* manager = GameManager::instance) {
                    manager->ShakeCamera(false);
                }
            }
        }
    }
    // While the lock holds, the input readers take no swipe and no second bump counts, so the way
    // back cannot be interrupted. Reaching the lane ends it early, in ChangeLane.
    if (IsCollidingSides) {
        InputDelayTimer += dt;
        if (InputDelayTimer >= kSideLockSeconds) {
            InputDelayTimer = 0.0f;
            IsCollidingSides = false;
        }
    }
}

// Throws the dead runner up and backwards until it is behind the camera, which stops following so
// that the body leaves the view. Reset stops this routine if it is still under way.
Engine::Routine PlayerScript::KnockBack()
{
    Engine::CharacterController* capsule = characterController.get();
    if (capsule) {
        capsule->detectCollisions = false;
    }
    const Engine::Camera* camera = Engine::Camera::main();
    // Fixed before the loop: with the camera at z = 100 the line is 95, and the flight ends once
    // the runner's z is under 95.05.
    const float endLine =
        (camera ? camera->transform().position().z : transform().position().z) - kKnockBackBehindCamera;
    if (IFollowCamera* follow = RunLinks::camera.get()) {
        follow->SetShouldFollow(false);
    }
    const GameAttribute* run = GameAttribute::instance;
    Vector3 velocity{0.0f, kKnockBackLift * (run ? run->JumpAmount : 0.0f), 0.0f};
    while (true) {
        const float dt = Engine::Time::deltaTime;
        velocity += -transform().forward();
        velocity.y -= (GameAttribute::instance ? GameAttribute::instance->gravity : 0.0f) * dt;
        // Pulls the body towards the middle of the track from either side, faster from the right.
        const Vector3 drift = transform().position().x < 0.0f ? Vector3{1.0f, 0.0f, 0.0f} : Vector3{-3.0f, 0.0f, 0.0f};
        // Fetched anew each frame, as the capsule may have gone during the wait; the body is then
        // moved directly.
        if ((capsule = characterController.get())) {
            capsule->Move((velocity + drift) * dt);
        } else {
            transform().SetPosition(transform().position() + (velocity + drift) * dt);
        }
        if (transform().position().z - endLine < kKnockBackEnd) {
            co_await Engine::NextFrame{};
            co_return;
        }
        co_await Engine::NextFrame{};
    }
}

// ---------------------------------------------------------------- animation

bool PlayerScript::Grounded() const
{
    // Without a capsule the runner counts as airborne, so it cannot take off and plays no
    // side-step.
    const Engine::CharacterController* capsule = characterController.get();
    return capsule && capsule->isGrounded();
}

void PlayerScript::Trigger(const char* name)
{
    if (Engine::Animator* animator = playerAnimator.get()) {
        animator->SetTrigger(name);
    }
}

void PlayerScript::SetBool(const char* name, bool value)
{
    if (Engine::Animator* animator = playerAnimator.get()) {
        animator->SetBool(name, value);
    }
}
