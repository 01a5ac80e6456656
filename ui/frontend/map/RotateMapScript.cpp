/*
 * Turns the object from one finger's touch phases. Began stops any easing, Moved rotates by the
 * frame's delta and records axis and direction, and Ended starts the easing. Ease then runs once
 * per Update until easeTime reaches 1, using the direction last recorded.
 */
#include "ui/frontend/map/RotateMapScript.h"

#include "platform/engine/Input.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Time.h"

void RotateMapScript::Update()
{
    if (Engine::Input::touchCount() == 1) {
        const Engine::Touch touch = Engine::Input::GetTouch(0);
        if (touch.phase == Engine::TouchPhase::Began) {
            mPressed = true;
            shouldEase = false;
        } else if (touch.phase == Engine::TouchPhase::Moved) {
            const Engine::Vector2 d = touch.deltaPosition;
            if (allowHorizontal) {
                // A zero delta keeps the axis and direction from the last real movement, so a
                // finger that pauses before lifting still eases the way it went.
                if (d.x != 0.0f) {
                    horizontal = true;
                    vertical = false;
                    isMovingRight = d.x > 0.0f;
                }
                if (horizontal) {
                    transform().Rotate({0.0f, d.x * horizontalRotationFactor, 0.0f}, false);
                }
            }
            if (allowVertical) {
                if (d.y != 0.0f) {
                    vertical = true;
                    horizontal = false;
                    isMovingUp = d.y > 0.0f;
                }
                if (vertical) {
                    transform().Rotate({d.y * verticalRotationFactor, 0.0f, 0.0f}, false);
                }
            }
        } else if (touch.phase == Engine::TouchPhase::Ended) {
            shouldEase = true;
            mPressed = false;
        }
    }
    // Outside the touch test, because easing has to go on when no finger is down.
    if (shouldEase) {
        Ease();
    }
}

void RotateMapScript::Ease()
{
    // easeTime is progress, not seconds: with easeFactor at 2 it reaches 1 after half a second.
    easeTime += easeFactor * Engine::Time::deltaTime;
    if (easeTime >= 1.0f) {
        easeTime = 0.0f;
        shouldEase = false;
        return;
    }
    Engine::Quaternion turn = Engine::Quaternion::identity();
    if (allowVertical && !allowHorizontal) {
        turn = Engine::Quaternion::Euler(isMovingUp ? degrees.y : -1.0f, 0.0f, 0.0f);
    } else if (allowHorizontal && !allowVertical) {
        turn = Engine::Quaternion::Euler(0.0f, isMovingRight ? degrees.x : -1.0f, 0.0f);
    } else {
        // With both axes allowed, or neither, nothing turns, but the progress above still runs out
        // and ends the easing.
        return;
    }
    transform().SetLocalRotation(transform().localRotation() * turn);
}
