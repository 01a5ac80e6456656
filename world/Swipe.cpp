/*
 * Turns mouse and touch input into flags that other components read. Update clears the one-frame
 * flags, starts or ends the drag, measures it and then names a swipe; in that order, a release
 * ends the drag before its length is tested.
 */
#include "world/Swipe.h"

#include "platform/engine/Input.h"

#include <cmath>

using Engine::Input;

void Swipe::ResetDrag()
{
    startTouch = Engine::Vector2::zero();
    swipeDelta = Engine::Vector2::zero();
    isDragging = false;
}

void Swipe::Update()
{
    tap = swipeLeft = swipeRight = swipeUp = swipeDown = false;

    if (Input::GetMouseButtonDown(0)) {
        tap = isDragging = true;
        startTouch = Input::mousePosition();
    } else if (Input::GetMouseButtonUp(0)) {
        ResetDrag();
    }
    if (Input::touchCount() > 0) {
        const Engine::Touch touch = Input::GetTouch(0);
        if (touch.phase == Engine::TouchPhase::Began) {
            tap = isDragging = true;
            startTouch = touch.position;
        } else if (touch.phase == Engine::TouchPhase::Ended || touch.phase == Engine::TouchPhase::Canceled) {
            ResetDrag();
        }
    }

    swipeDelta = Engine::Vector2::zero();
    if (isDragging) {
        if (Input::touchCount() > 0) {
            swipeDelta = Input::GetTouch(0).position - startTouch;
        } else if (Input::GetMouseButton(0)) {
            swipeDelta = Input::mousePosition() - startTouch;
        }
    }

    // The swipe ends the drag: the rest of the press gives nothing until the
    // next press.
    if (swipeDelta.magnitude() > deadZone) {
        const float x = swipeDelta.x;
        const float y = swipeDelta.y;
        // A delta of (-30, 12) is a left swipe, as 30 exceeds 12.
        if (std::fabs(x) > std::fabs(y)) {
            (x < 0 ? swipeLeft : swipeRight) = true;
        } else {
            (y < 0 ? swipeDown : swipeUp) = true;
        }
        // This also zeroes swipeDelta, so in the frame of a swipe readers see its flag but no
        // drag.
        ResetDrag();
    }
}
