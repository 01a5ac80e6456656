#pragma once
// The main camera's controller in runs: keeps the camera behind and above
// the target (quick on the lane, slow on the height, steady while the player
// is in the air), plays the endless-mode entrance, shakes for ten frames on a
// hit, pulls back on a catch or a fall, and returns to its start pose for the
// menu. `instace` is the first one woken (kept across scene loads), null once
// it is destroyed; it is also the run's RunLinks::camera. It reads the run
// through RunView. Main thread. Failure:
// without a target, or with following off, it holds still.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "run/RunLinks.h"

class CameraFollowScript : public Engine::Component, public IFollowCamera {
public:
    CameraFollowScript();
    ~CameraFollowScript() override;

    static inline CameraFollowScript* instace = nullptr;

    float angle = 15.0f;
    float distance = -4.0f;
    float height = 2.5f;
    Engine::Vector3 posCamera;
    Engine::Vector3 angleCam;
    bool shouldFollow = false;
    Engine::Vector3 startPosition;
    Engine::Quaternion startAngle;
    bool ShouldRotateCamera = false;
    bool canMove = false;
    bool HasRotatedCamera = false;
    float ShakeSpeed = 20.0f;
    Engine::Vector3 ShakeRange{0.5f, 0.5f, 1.0f};
    float ShakeTimer = 0.0f;
    float ShakeTime = 10.0f;

    // What the camera follows (the avatar's transform); null for nothing.
    Engine::Transform* target() const;
    void SetTarget(Engine::Transform* target) override;
    void SetShouldFollow(bool value) override { shouldFollow = value; }
    bool ShouldFollow() const override { return shouldFollow; }

    bool isShaking() const { return shake_; }

    void Show();
    void Reset() override;
    void ResetCameraForRestart() override;
    void ActiveShake(bool hitObstacle) override;
    void MoveBackCamera(float distance) override;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;
    std::string TypeName() const override { return "CameraFollowScript"; }

private:
    Engine::Routine RotateCamera();
    Engine::Routine MoveBack();
    Engine::Routine CameraShake(bool hitObstacle);
    void Follow(const Engine::Transform& target);
    void Entrance();

    Engine::ObjectRef<Engine::GameObject> target_;
    bool shake_ = false;
    Engine::Vector3 moveVelocity_;
    float timeToTravel_ = 0.5f;
    float cameraMoveDistance_ = 5.0f;
};
