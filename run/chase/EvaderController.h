#pragma once
// The evader: runs ahead of the player down the three lanes at 1.5 times the
// player's speed, steers round the track items with ray probes (jumps,
// slides, lane changes), stops and waits whenever it is 90 units ahead until
// the player closes in, and on catch missions slows down after its second
// wait until the player can reach it and its "Hit" timeline plays. `instance`
// is the last evader to wake; it registers as the run's evader link. Main
// thread. Failure: a missing player, run controller, interface or sound is
// skipped (with no player it runs at moveSpeed and never waits).

#include "run/RunLinks.h"
#include "run/track/TrackItem.h"

#include "platform/engine/CharacterController.h"
#include "platform/engine/Collider.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vector3.h"

#include <string>
#include <vector>

class PlayerAnimation;

class EvaderController : public Engine::Component, public IEvader {
public:
    enum class Lane { Left = -1, Middle = 0, Right = 1 };

    static constexpr float kWaitGap = 90.0f;
    static constexpr float kResumeGap = 50.0f;
    static constexpr float kCatchResumeGap = 30.0f;
    static constexpr float kCatchGap = 4.0f;
    static constexpr float kWaitYaw = 120.0f;
    static constexpr float kMaxHeight = 10.0f;
    static constexpr float kSlowestFactor = 0.5f;
    static constexpr float kProbeLength = 8.0f;
    static constexpr float kBehindProbeLength = 3.0f;

    EvaderController();
    ~EvaderController() override;

    static inline EvaderController* instance = nullptr;

    float m_GroundCheckDistance = 15;
    Lane CurrentLane = Lane::Middle;
    float horizontalSpeed = 15;
    float slowRotationSpeed = 1;
    float fastRotationSpeed = 20;
    float jumpHeight = 5;
    float repeatedJumpDelay = 0;
    float gravity = -15;
    float slideDuration = 0.75f;
    float moveSpeed = 10;
    float simultaneousTurnPreventionTime = 2;
    float LaneDistance = 4;
    Engine::ObjectRef<PlayerAnimation> playerAnimation;
    Engine::Vector3 pivotOffset;
    bool isJumping = false;
    bool isChangingLanes = false;
    Engine::ObjectRef<Engine::GameObject> EvaderMesh;
    Engine::ObjectRef<Engine::GameObject> HighlightFX;
    Engine::ObjectRef<Engine::GameObject> Bag;
    Engine::ObjectRef<Engine::GameObject> Shadow;
    float speedFactor = 1.5f;
    float actualSpeedFactor = 1.5f;
    int numTimesWaited = 0;
    std::vector<std::string> Taunts{"GrakkleTaunt2", "GrakkleTaunt1", "GrakkleTaunt3"};
    bool isWaiting = false;

    // IEvader
    void ResetValues(bool fromRevive) override;
    void StartGame() override;
    int TimesWaited() const override { return numTimesWaited; }

    void CheckObstacles();
    void Jump(bool fromTrigger);
    void Slide();
    void StopSlide(bool force);
    void ChangeLanes(bool right);
    void ChangeLanes(Lane targetSlot);
    void MoveHorizontally(float amount);
    Lane GetCurrentSlotPosition() const { return CurrentLane; }
    bool InAir() const { return !onGround; }
    void UpdateTargetPosition(float yAngle);
    void UpdateForwardVector(Engine::Vector3 forward);
    void ShowShadow(bool show);
    void PlayGameRunSound();
    bool isIdle() const { return idle; }
    bool isSliding() const { return sliding; }
    Engine::Vector3 TargetPosition() const { return targetPosition; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;
    std::string TypeName() const override { return "EvaderController"; }

private:
    Engine::Routine DoSlide();
    float Gap() const;
    Engine::Transform* PlayerTransform() const;
    bool Probe(Engine::Vector3 origin, Engine::Vector3 dir, float length, TrackItem*& item,
               Engine::Vector3* point = nullptr) const;
    void Move();
    void StepWaitAndSlowDown(bool catchMission);
    static void SetActive(const Engine::ObjectRef<Engine::GameObject>& object, bool on);

    Engine::ObjectRef<Engine::CapsuleCollider> capsule_;
    Engine::Vector3 startPosition;
    Engine::Quaternion startRotation;
    Engine::Vector3 turnOffset;
    Engine::Vector3 prevTurnOffset;
    float jumpSpeed = 0;
    bool isJumpPending = false;
    bool sliding = false;
    bool onGround = true;
    bool skipFrame = false;
    float turnTime = 0;
    float jumpLandTime = 0;
    float reviveTime = -1;
    float targetHorizontalPosition = 0;
    Engine::Quaternion targetRotation;
    Engine::Vector3 targetPosition;
    float slideTime_ = 0;  // the running slide's length
    Engine::Vector3 rayOrigin;
    bool idle = true;
    float lerpTime = 1;
    float currentLerpTime = 0;
    int tauntIndex = 0;
    bool started_ = false;
};
