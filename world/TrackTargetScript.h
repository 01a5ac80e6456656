#pragma once
// An earlier camera rig for the run: it frames the start area until the
// runner crosses the start line, then follows at a set height and distance
// (zooming with the mouse wheel and tilting towards a set angle when asked),
// holds its height while the runner jumps, shakes on request for a fixed
// number of frames, and starts the run's music once the track has loaded.
// The first rig made is the instance and outlives scene loads. Main thread
// only. Nothing fails: without a target, run or track the step waits.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vector3.h"

#include <string>

namespace Engine {
class AudioSource;
class Transform;
}  // namespace Engine

class TrackTargetScript : public Engine::Component {
public:
    Engine::ObjectRef<Engine::GameObject> target;
    float height = 20.0f;
    float distance = 20.0f;
    float angle = 0.0f;
    float min = 10.0f;
    float max = 60.0f;
    float rotateSpeed = 1.0f;
    bool doRotate = false;
    bool doZoom = false;
    float zoomStep = 30.0f;
    float zoomSpeed = 5.0f;
    float heightWanted = 0.0f;
    float distanceWanted = 0.0f;
    Engine::Vector3 zoomResult;
    Engine::Quaternion rotationResult = Engine::Quaternion::identity();
    Engine::Vector3 targetAdjustedPosition;
    Engine::Vector3 posCamera;
    Engine::Vector3 angleCam;
    bool shake = false;
    Engine::ObjectRef<Engine::AudioSource> BackgroundMusic;
    bool shouldFollow = true;
    float ShakeCount = 0.0f;
    float ShakeSpeed = 20.0f;
    Engine::Vector3 ShakeRange{0.5f, 0.5f, 1.0f};
    float ShakeTimer = 0.0f;
    float ShakeTime = 10.0f;

    static inline TrackTargetScript* instace = nullptr;

    void Reset();
    void ActiveShake();
    void ShakeCamera();
    void changeVolume(float volume);

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;
    std::string TypeName() const override { return "TrackTargetScript"; }

private:
    bool RunnerJumping() const;
    Engine::Routine PlayMusicWhenLoaded();
    Engine::Routine MainShake();
    Engine::Routine SimpleShake();
};
