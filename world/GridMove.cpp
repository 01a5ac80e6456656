/*
 * Turns arrow keys into swipe directions, and those into blended moves, within one Update.
 * ReadKeys fills the two directions, ChangeLane updates the lane and xValue, and JumpOrRoll sets
 * yValue and starts the move with both values. xValue and yValue persist between presses, so a
 * lane change keeps the last height and a jump keeps the last lane.
 */
#include "world/GridMove.h"

#include "world/CameraMovement.h"

#include "run/controller/GameAttribute.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"

using Engine::Input;
using Engine::KeyCode;

void GridMove::Start()
{
    IsCollidingSides = false;
    isInputActive = false;
    // Overrides the field's default of true, so move uses a factor of 1 unless something sets this
    // again later.
    allowDiagonals = false;
}

void GridMove::ReadKeys()
{
    if (Input::anyKeyDown()) {
        isInputActive = true;
    } else if (!isInputActive) {
        return;
    }
    if (IsCollidingSides) {
        return;
    }
    if (Input::GetKey(KeyCode::LeftArrow)) {
        PlayerHSwipeDirection = SwipeDirection::Left;
        isInputActive = false;
    }
    if (Input::GetKey(KeyCode::RightArrow)) {
        PlayerHSwipeDirection = SwipeDirection::Right;
        isInputActive = false;
    }
    if (Input::GetKey(KeyCode::UpArrow)) {
        PlayerVSwipeDirection = SwipeDirection::Up;
        isInputActive = false;
    }
    if (Input::GetKey(KeyCode::DownArrow)) {
        PlayerVSwipeDirection = SwipeDirection::Down;
        isInputActive = false;
    }
}

void GridMove::ChangeLane()
{
    const SwipeDirection h = PlayerHSwipeDirection;
    // From Left, one right swipe leads to Middle at x 0 and the next to Right at x 4. An outward
    // swipe from a side lane matches no branch and leaves lane and xValue alone.
    if (PlayerLane == Lane::Middle && h == SwipeDirection::Right) {
        PlayerLane = Lane::Right;
        xValue = kSideLaneX;
    } else if (PlayerLane == Lane::Middle && h == SwipeDirection::Left) {
        PlayerLane = Lane::Left;
        xValue = -kSideLaneX;
    } else if ((PlayerLane == Lane::Left && h == SwipeDirection::Right) ||
               (PlayerLane == Lane::Right && h == SwipeDirection::Left)) {
        PlayerLane = Lane::Middle;
        xValue = 0.0f;
    }
    IsCollidingSides = false;
}

void GridMove::JumpOrRoll()
{
    if (PlayerVSwipeDirection == SwipeDirection::Up) {
        if (CameraMovement::instace) {
            CameraMovement::instace->shouldFollow = false;
        }
        yValue = kJumpHeight;
    } else if (PlayerVSwipeDirection == SwipeDirection::Down) {
        yValue = 0.0f;
    }
    StartCoroutine(move(transform(), xValue, yValue));
}

void GridMove::Update()
{
    ReadKeys();
    if (PlayerHSwipeDirection != SwipeDirection::Null || PlayerVSwipeDirection != SwipeDirection::Null) {
        ChangeLane();
        JumpOrRoll();
        // Cleared once used; otherwise the next Update would start another move for the same
        // swipe.
        PlayerHSwipeDirection = PlayerVSwipeDirection = SwipeDirection::Null;
    }
    const Engine::Vector3 p = transform().position();
    transform().SetPosition(Engine::Vector3::Lerp(p, p + Engine::Vector3{0.0f, 0.0f, gridSize}, Engine::Time::deltaTime));
    if (transform().position().y <= 0.0f && CameraMovement::instace) {
        CameraMovement::instace->shouldFollow = true;
    }
}

// The progress, start and speed factor are the component's, shared by every
// running move, so a second move restarts the blend of the first one too.
Engine::Routine GridMove::move(Engine::Transform& moved, float x, float y)
{
    isMoving = true;
    startPosition = moved.position();
    t = 0.0f;
    endPosition = {x, y, startPosition.z};
    factor = allowDiagonals && correctDiagonalSpeed ? kDiagonalFactor : 1.0f;
    while (t < 1.0f) {
        const float speed = GameAttribute::instance ? GameAttribute::instance->PlayerSpeed : 0.0f;
        // At speed 10 and gridSize 1, a frame of 0.02 seconds adds 0.2, so the blend takes about
        // five frames.
        t += Engine::Time::deltaTime * (speed / gridSize) * factor;
        const Engine::Vector3 now = moved.position();
        // The goal takes its z from the present frame rather than from endPosition, so the blend
        // does not end by pulling the runner back to its starting z.
        moved.SetPosition(Engine::Vector3::Lerp(startPosition, {x, y, now.z}, t));
        co_await Engine::NextFrame{};
    }
    isMoving = false;
}
