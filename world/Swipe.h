#pragma once
// A swipe detector a scene may attach: each frame it turns the primary mouse
// button and the first touch into a tap flag, a drag flag and vector, and at
// most one swipe per drag (left, right, up or down), each flag true for the
// one frame it happened in. A drag is a swipe once it is longer than
// `deadZone` pixels; its longer axis names it, and a tie counts as vertical.
// Main thread only. Nothing fails: with no input every flag is false.

#include "platform/engine/Component.h"
#include "platform/engine/Vector2.h"

#include <string>

class Swipe : public Engine::Component {
public:
    float deadZone = 1.0f;  // screen pixels
    bool tap = false;
    bool swipeLeft = false;
    bool swipeRight = false;
    bool swipeUp = false;
    bool swipeDown = false;
    bool isDragging = false;
    Engine::Vector2 startTouch;
    Engine::Vector2 swipeDelta;

    bool IsDragging() const { return isDragging; }
    bool Tap() const { return tap; }
    Engine::Vector2 SwipeDelta() const { return swipeDelta; }
    bool SwipeLeft() const { return swipeLeft; }
    bool SwipeRight() const { return swipeRight; }
    bool SwipeUp() const { return swipeUp; }
    bool SwipeDown() const { return swipeDown; }

    void Update() override;
    std::string TypeName() const override { return "Swipe"; }

private:
    void ResetDrag();
};
