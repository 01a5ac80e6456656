#pragma once
// The follow camera of the grid-move runner: behind and above its target,
// easing sideways to a third less than the target's offset, up to the
// target's height plus `height`, and forward at the run's speed; it pitches
// to `angle` and straightens its yaw. Before the target crosses z 0 it
// waits for the track to be laid, then settles at (0, height, distance).
// A shake jitters it sideways for 0.2 s. The camera that started last is
// `instace`, which the runner tells when to hold still (up a jump). Main
// thread only. Nothing fails: without a target the camera stays put.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vector3.h"

#include <string>

class CameraMovement : public Engine::Component {
public:
    Engine::ObjectRef<Engine::GameObject> target;
    float angle = 15.0f;  // pitch, degrees
    float distance = -4.0f;
    float height = 2.5f;
    Engine::Vector3 posCamera;
    Engine::Vector3 angleCam;
    bool shake = false;
    bool shouldFollow = true;

    static inline CameraMovement* instace = nullptr;

    void Reset();
    void ActiveShake();

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;
    std::string TypeName() const override { return "CameraMovement"; }

private:
    Engine::Routine Shake();
    // The pitch set, the yaw and roll kept.
    void Level();
};
