#pragma once
// The steering of a won run: the character keeps running on its own and,
// once a frame before the lane and jump steps, looks ahead with rays and
// decides the swipes that take it over, under or around what is in front.
// It only decides: the player controller turns each swipe into its own
// (PlayerSwipeDirection, the "ResetSwipe" routine, the lane_change count of
// a lane swipe). Main thread; reads the live colliders. Nothing fails: a
// missing controller probes from the avatar's own position.

#include "platform/engine/Vector3.h"

#include <vector>

namespace Engine {
class CharacterController;
class Transform;
}

class ObstacleAvoidance {
public:
    enum class Swipe { Left, Right, Up, Down };

    struct Step {
        Engine::Vector3 rayOrigin;   // the player's rayOrigin after the step
        std::vector<Swipe> swipes;  // in the order issued; the last one stands
    };

    static constexpr float kForwardProbe = 5.0f;
    static constexpr float kBehindProbe = 3.0f;
    static constexpr float kSideProbe = 8.0f;
    static constexpr float kSideProbeTurn = -15.0f;  // degrees about the avatar's up axis

    // playerLane: -1 left, 0 middle, 1 right.
    static Step CheckObstacles(const Engine::Transform& avatar, const Engine::CharacterController* controller,
                               bool isSwitchingLanes, int playerLane);
};
