/*
 * Update eases the body towards the runner's position plus distanceFromTarget, and the other
 * methods steer it through that offset and the flags. ShowBruntel sorts a hit into ignoring,
 * following or catching. StartFollowTimer holds the near offset, then lets Update widen it again.
 * CatchTarget records the result, which stops Update, so ShowCatchAnimation alone moves the body
 * until CaughtAnimationDone reports the game over.
 */
#include "world/BruntelControllerScript.h"

#include "run/RunLinks.h"
#include "run/controller/GameAttribute.h"
#include "run/controller/GameManager.h"

#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "profile/PlayerProfile.h"

namespace {

using Result = GameAttribute::Result;

// The run controller's player comes first; the RunLinks entry is used when there is no controller
// or it has no player, and may itself be null.
IPlayerController* RunPlayer()
{
    if (GameManager::instance && GameManager::instance->playerInstance) {
        return GameManager::instance->playerInstance.get();
    }
    return RunLinks::player.get();
}

bool HasResult() { return GameAttribute::instance && GameAttribute::instance->GameResult != Result::Null; }

}  // namespace

BruntelControllerScript::BruntelControllerScript()
{
    // Routines are started and stopped by name, so these strings must match the ones used below.
    RegisterRoutine("StartFollowTimer", [this] { return StartFollowTimer(); });
    RegisterRoutine("ShowCatchAnimation", [this] { return ShowCatchAnimation(); });
    RegisterMethod("CaughtAnimationDone", [this] { CaughtAnimationDone(); });
}

void BruntelControllerScript::Awake()
{
    instance = this;
    animator = GetComponentInChildren<Engine::Animator>();
}

void BruntelControllerScript::Start()
{
    // Overwrites whatever the two distances held before Start. Both are negative because the
    // chaser stays at a lower z than the runner.
    chaseDistance = -2.1f;
    farDistance = -10.0f;
    isMoving = false;
}

void BruntelControllerScript::OnDestroy()
{
    if (instance == this) {
        instance = nullptr;
    }
}

Engine::Vector3 BruntelControllerScript::TargetPosition() const
{
    const Engine::GameObject* runner = target.get();
    return runner ? runner->transform().position() : transform().position();
}

void BruntelControllerScript::PlaceBehind(float z)
{
    if (!target) {
        return;
    }
    const Engine::Vector3 at = TargetPosition();
    // farDistance is negative: a z of 50 puts the body at 40.
    transform().SetPosition({at.x, at.y, z + farDistance});
}

void BruntelControllerScript::Animate(bool grounded, bool left, bool right, bool caught)
{
    if (Engine::Animator* a = animator.get()) {
        a->SetBool("isGrounded", grounded);
        a->SetBool("MoveLeft", left);
        a->SetBool("MoveRight", right);
        a->SetBool("Catch", caught);
    }
}

void BruntelControllerScript::Update()
{
    IPlayerController* player = RunPlayer();
    // The runner is looked up only once a player exists. The frame that looks just places the
    // body; following can start on the next.
    if (!target && player) {
        target = Engine::GameObject::FindWithTag("Player");
        if (target) {
            PlaceBehind(TargetPosition().z);
        }
        return;
    }
    if (!target || !isMoving || HasResult()) {
        return;
    }
    const float dt = Engine::Time::deltaTime;
    // During a catch this call would clear the Catch flag again.
    if (!shouldCatch && player) {
        Animate(player->isGrounded(), player->isMovingLeft(), player->isMovingRight(), false);
    }
    if (isMovingBack) {
        // Going from -2.1 to -10 at 3.5 a second takes about 2.3 s. The last step may pass the far
        // distance, so the following frame sets it exactly and ends the move.
        if (farDistance < distanceFromTarget) {
            distanceFromTarget -= kMoveBackSpeed * dt;
        } else {
            distanceFromTarget = farDistance;
            isMovingBack = false;
        }
    }
    const Engine::Vector3 at = TargetPosition();
    newPosition = {at.x, at.y, at.z + distanceFromTarget};
    const float speed = GameAttribute::instance ? GameAttribute::instance->PlayerSpeed : 0.0f;
    // Each step is a share of the remaining gap: speed 10 and a 0.02 s frame cover a fifth of it.
    // Without a run record the speed is 0 and the body stays.
    transform().SetPosition(Engine::Vector3::Lerp(transform().position(), newPosition, speed * dt));
}

// ---------------------------------------------------------------- hits

void BruntelControllerScript::ShowBruntel()
{
    GameAttribute* run = GameAttribute::instance;
    if ((run && run->IsHitByMovingObstacle) || PlayerProfile::ShouldShowTutorial()) {
        return;
    }
    const bool board = run && run->isBoardOn;
    // Tested before the follow state, so such a hit catches even from far behind. A ridden board
    // skips this and falls through to the ordinary rules.
    if (run && run->ShouldCatch && !board) {
        ImmediatelyCatchTarget();
        return;
    }
    if (HasResult() || (run && run->isJetPackOn)) {
        return;
    }
    if (isFollowing) {
        if (board) {
            if (IRunInterface* ui = RunLinks::ui.get()) {
                ui->SaveOnBoardActive();
            }
        } else {
            CatchTarget();
        }
        return;
    }
    isMoving = true;
    StartFollowing();
}

void BruntelControllerScript::StartFollowing()
{
    isFollowing = true;
    isMovingBack = false;
    // Must be set before the routine starts, which only counts this value down.
    followTimer = kFollowSeconds;
    RestartFollowTimer();
}

// One window at a time: two timers would count it down twice as fast.
void BruntelControllerScript::RestartFollowTimer()
{
    StopCoroutine("StartFollowTimer");
    StartCoroutine("StartFollowTimer");
}

Engine::Routine BruntelControllerScript::StartFollowTimer()
{
    distanceFromTarget = chaseDistance;
    while (followTimer >= 0.0f && isFollowing) {
        followTimer -= Engine::Time::deltaTime;
        co_await Engine::NextFrame{};
    }
    isMovingBack = true;
    isFollowing = false;
}

void BruntelControllerScript::StopRoutines()
{
    StopCoroutine("StartFollowTimer");
    StopCoroutine("ShowCatchAnimation");
}

// ---------------------------------------------------------------- catch

void BruntelControllerScript::ImmediatelyCatchTarget()
{
    StopRoutines();
    isMoving = true;
    isMovingBack = false;
    distanceFromTarget = chaseDistance;
    transform().SetPosition(TargetPosition());
    CatchTarget();
}

void BruntelControllerScript::CatchTarget()
{
    // ShowBruntel already turns hits away in the tutorial, so this serves direct calls: no result
    // is set and the camera keeps following.
    if (PlayerProfile::ShouldShowTutorial()) {
        if (IRunInterface* ui = RunLinks::ui.get()) {
            ui->RestartTutorial();
        }
        return;
    }
    shouldCatch = true;
    isMovingBack = false;
    if (IFollowCamera* camera = RunLinks::camera.get()) {
        camera->SetShouldFollow(false);
    }
    Animate(true, false, false, false);
    if (GameAttribute* run = GameAttribute::instance) {
        run->GameResult = Result::Caught;
    }
    if (Engine::Animator* a = animator.get()) {
        a->SetBool("Catch", true);
    }
    // A catch asked for twice ends the run once.
    StopCoroutine("ShowCatchAnimation");
    StartCoroutine("ShowCatchAnimation");
}

Engine::Routine BruntelControllerScript::ShowCatchAnimation()
{
    isMovingBack = false;
    float t = 0.0f;
    while (true) {
        t += Engine::Time::deltaTime;
        // The step limit is per frame and grows with time: 0.05 units at 0.1 s, 0.25 at 0.5 s.
        transform().SetPosition(
            Engine::Vector3::MoveTowards(transform().position(), TargetPosition(), t * kCatchStepPerSecond));
        if (t >= kCatchSeconds) {
            break;
        }
        co_await Engine::NextFrame{};
    }
    shouldCatch = false;
    CaughtAnimationDone();
}

void BruntelControllerScript::CaughtAnimationDone()
{
    if (GameManager* manager = GameManager::instance) {
        manager->ShowGameOver();
    }
    followTimer = 0.0f;
    isFollowing = isMovingBack = false;
}

// ---------------------------------------------------------------- back off

void BruntelControllerScript::StopFollowing()
{
    StopRoutines();
    isMovingBack = true;
    isFollowing = false;
    // Offset and body go back together, so no easing is left; Update finds the offset already far
    // and clears isMovingBack.
    distanceFromTarget = farDistance;
    PlaceBehind(TargetPosition().z);
}

void BruntelControllerScript::ImmediatelyStop()
{
    StopRoutines();
    isMovingBack = true;
    isFollowing = false;
    distanceFromTarget = farDistance;
    // Takes the run's start z, while x and y still come from the runner.
    PlaceBehind(GameManager::instance ? GameManager::instance->PlayerStartPosition.z : 0.0f);
}

void BruntelControllerScript::Reset()
{
    StopRoutines();
    // With isMoving false, Update leaves the body standing until a hit sets it again.
    shouldCatch = isFollowing = isMoving = isMovingBack = false;
    followTimer = 0.0f;
    transform().SetRotation(Engine::Quaternion::identity());
    distanceFromTarget = farDistance;
    PlaceBehind(TargetPosition().z);
    if (IRunInterface* ui = RunLinks::ui.get()) {
        ui->SetShowSumGUI(false);
    }
    Animate(true, false, false, false);
}
