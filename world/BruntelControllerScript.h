#pragma once
// An earlier chaser, which a scene may attach to the constable's body in
// place of today's RunnerScript. Placed 10 behind the runner once the run
// has a player, it stands until a hit (`ShowBruntel`) brings it 2.1 behind
// for 5 s; then it falls back at 3.5 units a second and trails 10 behind.
// A second hit while close, or a hit that must end the run, catches: a
// one-second catch move, the result `Caught`, and the run's game over. A
// ridden board takes the second hit instead, and the tutorial never
// catches. It copies the runner's grounded and lane-change states into its
// animator. `instance` is the last one woken. Main thread only. Nothing
// fails: a missing runner, animator, record, interface or camera skips its step.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vector3.h"

#include <string>

namespace Engine {
class Animator;
class Transform;
}  // namespace Engine

class BruntelControllerScript : public Engine::Component {
public:
    static constexpr float kFollowSeconds = 5.0f;
    static constexpr float kMoveBackSpeed = 3.5f;
    static constexpr float kCatchSeconds = 1.0f;
    static constexpr float kCatchStepPerSecond = 0.5f;

    BruntelControllerScript();

    static inline BruntelControllerScript* instance = nullptr;

    Engine::ObjectRef<Engine::Animator> animator;
    bool isFollowing = false;
    bool shouldCatch = false;
    Engine::ObjectRef<Engine::GameObject> target;  // the runner; its transform is followed
    Engine::Vector3 newPosition;
    bool isMoving = false;
    bool isMovingBack = false;
    float chaseDistance = -2.1f;
    float farDistance = -10.0f;
    float distanceFromTarget = 0.0f;
    float followTimer = 0.0f;

    void ShowBruntel();
    void StartFollowing();
    void CatchTarget();
    void ImmediatelyCatchTarget();
    void StopFollowing();
    void ImmediatelyStop();
    void Reset();
    void CaughtAnimationDone();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    std::string TypeName() const override { return "BruntelControllerScript"; }

private:
    Engine::Routine StartFollowTimer();
    Engine::Routine ShowCatchAnimation();
    void StopRoutines();
    void RestartFollowTimer();
    Engine::Vector3 TargetPosition() const;
    void PlaceBehind(float z);
    void Animate(bool grounded, bool left, bool right, bool caught);
};
