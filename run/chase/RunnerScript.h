#pragma once
// The chaser: runs behind the player, far back while the run goes well, up
// close for the follow window after a stumble, and jumps onto the player for
// a one-second catch move when the run ends by a hit. `instance` is the last
// chaser to wake (null once it is destroyed); it registers as the run's
// chaser link. Main thread. Failure: every collaborator that is missing
// (player, run controller, interface, sound, wardrobe) is skipped; nothing
// moves or catches while the chaser's object is inactive.

#include "run/RunLinks.h"
#include "run/RunServices.h"

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vector3.h"

#include <string>
#include <string_view>

class PlayerAnimation;

class RunnerScript : public Engine::Component, public IChaser {
public:
    static constexpr float kFollowWindowSeconds = 5.0f;
    static constexpr float kMoveBackSpeed = 3.5f;
    static constexpr float kChaseSoundSeconds = 10.0f;
    static constexpr float kCatchSeconds = 1.0f;
    static constexpr const char* kChaseSoundSet = "Pelko";
    static constexpr const char* kDogOutfit = "IGC-011";
    static constexpr const char* kDefaultOutfit = "IGC-010";
    static inline const Engine::Vector3 kDogOffset{0.0f, -0.38f, 0.0f};
    static inline const Engine::Vector3 kDefaultOffset{-0.5f, 0.63f, -1.29f};

    RunnerScript();
    ~RunnerScript() override;

    static inline RunnerScript* instance = nullptr;

    bool isFollowing = false;
    bool shouldCatch = false;
    Engine::ObjectRef<Engine::GameObject> target;  // its transform is followed
    Engine::Vector3 newPosition;
    bool isMoving = false;
    bool isMovingBack = false;
    float chaseDistance = -1.1f;
    float farDistance = -10.0f;
    float distanceFromTarget = 0;
    float dampTime = 0.1f;
    Engine::Vector3 moveVelocity;
    Engine::ObjectRef<PlayerAnimation> playerAnimation;
    bool shouldAlwaysFollow = true;
    bool m_ShouldShowInGame = true;
    // The outfit object created here, and the outfit it shows.
    Engine::ObjectRef<Engine::GameObject> runnerOutfit;
    RunServices::Record runnerOutfitRecord;
    float currentSeconds = 0;
    float followTimer = 0;

    // IChaser
    void ResetRunner() override;
    void ResumeRunner() override;
    void LoadEnemy(std::string_view et) override;
    void SetTarget(Engine::Transform* t) override;
    void ShowRunner() override;
    void ImmediatelyCatchTarget() override;
    void HideCharacter() override;
    void UpdateOutfit(const RunServices::Record& outfit, Engine::Vector3 offset, float scale) override;
    bool shouldShowInGame() const override { return m_ShouldShowInGame; }
    void StopFollowing() override;
    bool IsFollowing() const override { return isFollowing; }

    void ResetValues();
    void StartFollowing();
    void CatchTarget();
    void CaughtAnimationDone();
    void ImmediatelyStop();
    void PlaySound();
    void InstantiateOutfit(const RunServices::Record& outfit, Engine::Vector3 offset, float scale);

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    std::string TypeName() const override { return "RunnerScript"; }

private:
    Engine::Routine StartFollowTimer(float duration);
    Engine::Routine ShowCatchAnimation();
    bool Active() const { return gameObject()->activeInHierarchy(); }
    Engine::Transform* Target() const;
    Engine::Vector3 AtOffset(float d) const;
    void StopRoutines();
    void ShowOutfitMesh(bool show);
};
