#pragma once
// A trial of the swipe detector: each swipe moves a target point one unit
// left, right, up or down, and the target transform glides there at `speed`
// units per second; while a drag is held it glides along the drag instead.
// Main thread only. Nothing fails: without a detector or a transform the
// frame does nothing.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector3.h"

#include <string>

class Swipe;

class SwipeControlsTest : public Engine::Component {
public:
    Engine::ObjectRef<Swipe> swipeControls;
    Engine::ObjectRef<Engine::GameObject> player;  // its transform is moved
    float speed = 10.0f;
    Engine::Vector3 desiredPosition;

    void Update() override;
    std::string TypeName() const override { return "SwipeControlsTest"; }
};
