#pragma once
// An early three-lane runner: an arrow key moves it between lanes at x -4,
// 0 and 4 (one lane per press) or lifts it to a height of 3 and back to the
// ground, each move blended in over frames at the run's forward speed, while
// it creeps forward `gridSize` units a second on its own. Up a jump it tells
// the grid camera (`CameraMovement::instace`) to hold still. Moves never
// cancel each other: every running move writes the position each frame.
// Main thread only. Nothing fails: without the camera its step is skipped,
// and without the run's speed a move waits where it started.

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vector3.h"

#include <string>

namespace Engine {
class Transform;
}

class GridMove : public Engine::Component {
public:
    enum class SwipeDirection { Left = 0, Right = 1, Up = 2, Down = 3, Null = 4 };
    enum class Lane { Left = 0, Middle = 1, Right = 2 };
    enum class Orientation { Horizontal = 0, Vertical = 1 };

    static constexpr float kSideLaneX = 4.0f;
    static constexpr float kJumpHeight = 3.0f;
    static constexpr float kDiagonalFactor = 0.7071f;

    float gridSize = 1.0f;
    bool allowDiagonals = true;
    bool correctDiagonalSpeed = true;
    bool isMoving = false;
    Engine::Vector3 startPosition;
    Engine::Vector3 endPosition;
    float t = 0.0f;
    float factor = 1.0f;
    SwipeDirection PlayerHSwipeDirection = SwipeDirection::Left;
    SwipeDirection PlayerVSwipeDirection = SwipeDirection::Left;
    Lane PlayerLane = Lane::Left;
    bool IsCollidingSides = false;
    bool isInputActive = false;
    float xValue = 0.0f;
    float yValue = 0.0f;

    // A move of the transform to (x, y, its z at each frame), over frames.
    Engine::Routine move(Engine::Transform& moved, float x, float y);

    void Start() override;
    void Update() override;
    std::string TypeName() const override { return "GridMove"; }

private:
    void ReadKeys();
    void ChangeLane();
    void JumpOrRoll();
};
