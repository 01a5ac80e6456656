/*
 * Moves the chaser behind the player and runs the catch that ends a run. ShowRunner is the main
 * entry: from the run's state it ignores the call, starts a follow or starts a catch. A follow
 * only sets distanceFromTarget and flags, which Update turns into a position on each frame while
 * isMoving is on. A catch records the result, which makes Update stand aside, and a routine then
 * moves the chaser and opens the game over screens. LoadEnemy and UpdateOutfit swap the visible
 * look, and with it the PlayerAnimation that the rest of the code drives.
 */
#include "run/chase/RunnerScript.h"

#include "run/chase/EnemyType.h"
#include "run/controller/GameAttribute.h"
#include "run/controller/GameManager.h"
#include "run/chase/PlayerAnimation.h"

#include "platform/engine/Templates.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "profile/PlayerProfile.h"

namespace {

GameState State()
{
    // With no game manager the state counts as Menu, so ResumeRunner only shows the wait pose.
    return GameManager::instance ? GameManager::instance->m_GameState : GameState::Menu;
}

bool HasResult()
{
    return GameAttribute::instance && GameAttribute::instance->GameResult != GameAttribute::Result::Null;
}

IPlayerController* PlayerMotion()
{
    // The manager's player wins; the link is used only when the manager or its player is absent.
    // The result may be null, so callers must check it.
    if (GameManager::instance && GameManager::instance->playerInstance) {
        return GameManager::instance->playerInstance.get();
    }
    return RunLinks::player.get();
}

}  // namespace

RunnerScript::RunnerScript()
{
    // StartCoroutine and StopCoroutine find the routines by these strings, so they must match the
    // ones in StartFollowing, CatchTarget and StopRoutines. The 0.0f is not read: the length of
    // the follow comes from followTimer.
    RegisterRoutine("StartFollowTimer", [this] { return StartFollowTimer(0.0f); });
    RegisterRoutine("ShowCatchAnimation", [this] { return ShowCatchAnimation(); });
    RegisterMethod("ShowRunner", [this] { ShowRunner(); });
    RegisterMethod("ResumeRunner", [this] { ResumeRunner(); });
    RegisterMethod("CatchTarget", [this] { CatchTarget(); });
    RegisterMethod("CaughtAnimationDone", [this] { CaughtAnimationDone(); });
    RegisterMethod("StopFollowing", [this] { StopFollowing(); });
    RegisterMethod("ImmediatelyStop", [this] { ImmediatelyStop(); });
}

RunnerScript::~RunnerScript()
{
    // Another chaser may have woken since and taken the slot, so it is cleared only if it still
    // points here.
    if (instance == this) {
        instance = nullptr;
    }
}

void RunnerScript::Awake()
{
    instance = this;
    RunLinks::chaser.Set(this, this);
    if (!playerAnimation) {
        playerAnimation = gameObject()->GetComponentInChildren<PlayerAnimation>(true);
    }
    if (PlayerAnimation* anim = playerAnimation.get()) {
        // This script clears the jump and strafe bools itself from the player's motion, so the
        // automatic reset in PlayerAnimation::Update is switched off.
        anim->shouldResetAnimation = false;
        anim->Init();
    }
}

void RunnerScript::OnDestroy()
{
    RunLinks::chaser.Clear(this);
    if (instance == this) {
        instance = nullptr;
    }
}

void RunnerScript::OnEnable()
{
    if (GameManager::instance && GameManager::instance->CurrentMission) {
        LoadEnemy(GameManager::instance->CurrentMission->MissionEnemyType());
    }
}

void RunnerScript::Start()
{
    dampTime = 0.1f;
    isMoving = false;
    if (!target) {
        target = Engine::GameObject::FindWithTag("Player");
    }
    // Ends with the idle pose on, which the next lines trade for the wait pose.
    ResetValues();
    if (PlayerAnimation* anim = playerAnimation.get()) {
        anim->StopIdle();
        anim->ShowWait();
    }
    Engine::Vector3 p = transform().position();
    // ResetValues centres the chaser only when it has a target; this does the same when there is
    // none.
    p.x = 0.0f;
    transform().SetPosition(p);
}

Engine::Transform* RunnerScript::Target() const
{
    Engine::GameObject* t = target.get();
    return t ? &t->transform() : nullptr;
}

// Offsets are negative for places behind the target: with the target at z 50, farDistance of -10
// gives z 40. Without a target the offset counts from the world origin.
Engine::Vector3 RunnerScript::AtOffset(float d) const
{
    const Engine::Vector3 t = Target() ? Target()->position() : Engine::Vector3{};
    return {t.x, t.y, t.z + d};
}

void RunnerScript::SetTarget(Engine::Transform* t)
{
    target = t ? t->gameObject() : nullptr;
}

void RunnerScript::StopRoutines()
{
    StopCoroutine("StartFollowTimer");
    StopCoroutine("ShowCatchAnimation");
}

// Routines stop first, so that none of them can write the follow fields again after they are
// cleared. isMoving ends up false, which keeps Update from moving the chaser until ShowRunner or
// ImmediatelyCatchTarget turns it on.
void RunnerScript::ResetValues()
{
    StopRoutines();
    currentSeconds = 0;
    shouldCatch = false;
    isFollowing = false;
    isMoving = false;
    isMovingBack = false;
    followTimer = 0;
    transform().SetRotation(Engine::Quaternion::identity());
    distanceFromTarget = farDistance;
    if (Engine::Transform* t = Target()) {
        const Engine::Vector3 tp = t->position();
        // The chaser starts closer than its running distance: 0.4 * -10 puts it 4 units behind the
        // player, in the middle lane. Once isMoving is on, Update takes it to distanceFromTarget.
        transform().SetPosition({0.0f, tp.y, tp.z + 0.4f * farDistance});
    }
    if (IRunInterface* ui = RunLinks::ui.get()) {
        ui->SetShowSumGUI(false);
    }
    if (PlayerAnimation* anim = playerAnimation.get()) {
        anim->ResetValues();
    }
}

void RunnerScript::ResetRunner()
{
    ResetValues();
    if (PlayerAnimation* anim = playerAnimation.get()) {
        anim->StopIdle();
        anim->ShowWait();
    }
}

void RunnerScript::ResumeRunner()
{
    if (!Active()) {
        return;
    }
    ResetValues();
    if (State() != GameState::Menu) {
        ShowRunner();
    } else if (PlayerAnimation* anim = playerAnimation.get()) {
        anim->ShowWait();
    }
}

// The order of the checks decides the outcome. A moving-obstacle hit or the tutorial blocks
// everything; ShouldCatch without a board catches at once, even with a jetpack on; a result or a
// jetpack then blocks the rest. Only after that does a call start a follow, or, if one is already
// running, catch a player with no life left.
void RunnerScript::ShowRunner()
{
    if (!Active()) {
        return;
    }
    if (PlayerAnimation* anim = playerAnimation.get()) {
        anim->StopIdle();
        anim->StopTired();
    }
    GameAttribute* run = GameAttribute::instance;
    if ((run && run->IsHitByMovingObstacle) || PlayerProfile::ShouldShowTutorial()) {
        return;
    }
    const bool board = run && run->isBoardOn;
    // An active board holds off the catch here, and again further down, where the interface is
    // told to save the player instead.
    if (run && run->ShouldCatch && !board) {
        ImmediatelyCatchTarget();
        return;
    }
    if (HasResult() || (run && run->isJetPackOn)) {
        return;
    }
    if (!isFollowing) {
        isMoving = true;
        StartFollowing();
        return;
    }
    if (board) {
        if (IRunInterface* ui = RunLinks::ui.get()) {
            ui->SaveOnBoardActive();
        }
        return;
    }
    if (run && run->CharacterLife <= 0) {
        CatchTarget();
    }
}

void RunnerScript::StartFollowing()
{
    if (!Active()) {
        return;
    }
    isFollowing = true;
    isMovingBack = false;
    // The timer and isFollowing are set before the routine starts because its loop tests both.
    followTimer = kFollowWindowSeconds;
    StartCoroutine("StartFollowTimer");
}

Engine::Routine RunnerScript::StartFollowTimer(float /*duration*/)
{
    // Brings the chaser up close, from 10 units behind to 1.1. With shouldAlwaysFollow it stays
    // there, as this branch never sets isMovingBack, and clearing isFollowing lets the next
    // ShowRunner call start a follow again.
    distanceFromTarget = chaseDistance;
    if (shouldAlwaysFollow) {
        // The catch on a second stumble then comes from the run controller.
        isFollowing = false;
        co_await Engine::NextFrame{};
        co_return;
    }
    dampTime = 0.2f;
    // Counts down the five-second window, and ends early if something else clears isFollowing.
    // Update then does the retreat, prompted by isMovingBack.
    while (followTimer >= 0.0f && isFollowing) {
        followTimer -= Engine::Time::deltaTime;
        co_await Engine::NextFrame{};
    }
    isMovingBack = true;
    isFollowing = false;
    dampTime = 0.8f;
    co_await Engine::NextFrame{};
}

void RunnerScript::Update()
{
    // Picks up a player that appears after Start, or after SetTarget was given null. The chaser is
    // placed at the far distance straight away, so it does not have to travel there from its old
    // position.
    if (!target && GameManager::instance && GameManager::instance->playerInstance) {
        if (Engine::Component* player = GameManager::instance->playerInstance.owner()) {
            target = player->gameObject();
            transform().SetPosition(AtOffset(farDistance));
            return;
        }
    }
    const GameState state = State();
    // Comes before the early return below, so the look is hidden in the menu and store even while
    // the chaser stands still.
    ShowOutfitMesh(!GameManager::instance || (state != GameState::Menu && state != GameState::Store));
    // Once CatchTarget has recorded a result, Update leaves the position alone and
    // ShowCatchAnimation is the only one moving it.
    if (!Target() || !isMoving || HasResult()) {
        return;
    }
    const float dt = Engine::Time::deltaTime;
    PlayerAnimation* anim = playerAnimation.get();
    if (!shouldCatch) {
        if (anim) {
            if (IPlayerController* player = PlayerMotion()) {
                if (player->isGrounded()) {
                    anim->StopJump();
                    anim->Run();
                } else {
                    anim->Jump();
                }
                if (player->isMovingLeft()) {
                    anim->Strafe(false);
                } else if (player->isMovingRight()) {
                    anim->Strafe(true);
                } else {
                    anim->StopStrafe();
                }
            }
        }
        // Counts only the time spent moving and not catching, so the chase sound comes after each
        // ten seconds of actual pursuit.
        currentSeconds += dt;
        if (currentSeconds >= kChaseSoundSeconds) {
            currentSeconds = 0;
            PlaySound();
        }
    }
    if (isMovingBack) {
        // Both distances are negative, so "less than" means farther back. From -1.1, a 0.02 s
        // frame subtracts 0.07 and gives -1.17; the way to -10 takes about 2.5 seconds. The last
        // step may overshoot, and the next frame sets the exact value and ends the retreat.
        if (farDistance < distanceFromTarget) {
            distanceFromTarget -= kMoveBackSpeed * dt;
        } else {
            distanceFromTarget = farDistance;
            isMovingBack = false;
        }
    }
    newPosition = AtOffset(distanceFromTarget);
    dampTime = 0.2f;
    transform().SetPosition(
        Engine::Vector3::SmoothDamp(transform().position(), newPosition, moveVelocity, dampTime * dt, dt));
}

void RunnerScript::CatchTarget()
{
    // A mistake in the tutorial restarts it, so no result is recorded and no catch is played.
    if (PlayerProfile::ShouldShowTutorial()) {
        if (IRunInterface* ui = RunLinks::ui.get()) {
            ui->RestartTutorial();
        }
        return;
    }
    shouldCatch = true;
    isMovingBack = false;
    if (IFollowCamera* cam = RunLinks::camera.get()) {
        cam->SetShouldFollow(false);
    }
    if (PlayerAnimation* anim = playerAnimation.get()) {
        anim->ShowWait();
    }
    if (GameAttribute::instance) {
        // Besides reporting the outcome, this makes HasResult true, which stops the normal
        // movement in Update and makes later ShowRunner calls return unless ShouldCatch is set.
        GameAttribute::instance->GameResult = GameAttribute::Result::Caught;
    }
    StartCoroutine("ShowCatchAnimation");
}

void RunnerScript::ImmediatelyCatchTarget()
{
    if (!Active()) {
        return;
    }
    // Ends a running follow, whose timer could otherwise set isMovingBack during the catch, and a
    // catch already in progress.
    StopRoutines();
    isMoving = true;
    isMovingBack = false;
    distanceFromTarget = chaseDistance;
    if (Engine::Transform* t = Target()) {
        // Starts the catch on top of the player; the routine then draws the chaser back to 2 units
        // behind.
        transform().SetPosition(t->position());
    }
    CatchTarget();
}

Engine::Routine RunnerScript::ShowCatchAnimation()
{
    isMovingBack = false;
    const Engine::Vector3 tp = Target() ? Target()->position() : transform().position();
    const float startY = GameManager::instance ? GameManager::instance->PlayerStartPosition.y : tp.y;
    // Worked out once, so the catch ends at the same spot even if the player still moves. The
    // height comes from the player's start position, which brings the chaser to that level when
    // the player was caught in the air.
    const Engine::Vector3 finalPosition{tp.x, startY, tp.z - 2.0f};
    float t = 0.0f;
    bool first = true;
    while (first || t < kCatchSeconds) {
        first = false;
        t += Engine::Time::deltaTime;
        // The step grows with t, so the move speeds up. At 0.02 s per frame the steps are 0.01,
        // 0.02, 0.03 and so on, which covers 2 units by frame 20, or 0.4 s; the chaser then holds
        // there until the second is over.
        transform().SetPosition(Engine::Vector3::MoveTowards(transform().position(), finalPosition, t * 0.5f));
        co_await Engine::NextFrame{};
    }
    shouldCatch = false;
    CaughtAnimationDone();
    if (PlayerAnimation* anim = playerAnimation.get()) {
        anim->StopWait();
        anim->ShowTired();
    }
    co_await Engine::NextFrame{};
}

void RunnerScript::CaughtAnimationDone()
{
    if (IRunInterface* ui = RunLinks::ui.get()) {
        ui->SetShowSumGUI(true);
        ui->SetShowSaveMe(true);
        ui->ShowGameOver();
    }
    // The follow state is cleared even when there is no interface to show the screens.
    followTimer = 0;
    isFollowing = false;
    isMovingBack = false;
}

// Drops the chaser back to the far distance at once. isMoving is not touched, so a chaser that was
// running keeps trailing the player from there.
void RunnerScript::StopFollowing()
{
    if (PlayerAnimation* anim = playerAnimation.get()) {
        anim->Init();
    }
    StopRoutines();
    isMovingBack = true;
    isFollowing = false;
    distanceFromTarget = farDistance;
    if (Target()) {
        transform().SetPosition(AtOffset(farDistance));
    }
}

void RunnerScript::ImmediatelyStop()
{
    StopRoutines();
    isMovingBack = true;
    isFollowing = false;
    distanceFromTarget = farDistance;
    if (Engine::Transform* t = Target()) {
        const Engine::Vector3 tp = t->position();
        const float startZ = GameManager::instance ? GameManager::instance->PlayerStartPosition.z : 0.0f;
        transform().SetPosition({tp.x, tp.y, startZ - farDistance});
    }
    // Unlike StopFollowing, this also changes the pose, from waiting to tired.
    if (PlayerAnimation* anim = playerAnimation.get()) {
        anim->StopWait();
        anim->ShowTired();
    }
}

void RunnerScript::PlaySound()
{
    if (IRunSound* sound = RunLinks::sound.get()) {
        sound->PlayRandomEnemyChaseSound(kChaseSoundSet);
    }
}

void RunnerScript::LoadEnemy(std::string_view et)
{
    // Any name other than the dog's gets the default outfit, and the same test picks the offset,
    // so the outfit and its placement always match.
    const bool dog = et == EnemyType::Dog;
    const RunServices& services = RunServices::Get();
    if (!services.outfitById) {
        return;
    }
    RunServices::Record outfit = services.outfitById(dog ? kDogOutfit : kDefaultOutfit);
    if (!outfit) {
        return;  // the look stays as it is
    }
    const float scale = services.outfitGameScale ? services.outfitGameScale(outfit) : 1.0f;
    UpdateOutfit(outfit, dog ? kDogOffset : kDefaultOffset, scale);
}

void RunnerScript::UpdateOutfit(const RunServices::Record& outfit, Engine::Vector3 offset, float scale)
{
    if (!outfit) {
        return;
    }
    const RunServices& services = RunServices::Get();
    auto character = [&](const RunServices::Record& o) {
        return services.outfitCharacter ? services.outfitCharacter(o) : std::string();
    };
    Engine::GameObject* current = runnerOutfit.get();
    // When the look already shows the same character it is only dressed again, which keeps the
    // object, its animation and any running routine.
    if (current && runnerOutfitRecord && character(runnerOutfitRecord) == character(outfit)) {
        ShowOutfitMesh(true);
        runnerOutfitRecord = outfit;
        if (services.dressAvatar) {
            services.dressAvatar(*current, outfit);
        }
        return;
    }
    // A running follow or catch ends before the look is replaced, because it drives the animation
    // on the old one.
    StopAllCoroutines();
    CancelInvoke();
    if (current) {
        Engine::Destroy(current);
        // Cleared at once, since InstantiateOutfit can return without creating a new look.
        runnerOutfit = nullptr;
    }
    InstantiateOutfit(outfit, offset, scale);
}

void RunnerScript::InstantiateOutfit(const RunServices::Record& outfit, Engine::Vector3 offset, float scale)
{
    const RunServices& services = RunServices::Get();
    std::string name = services.followerTemplate ? services.followerTemplate(outfit) : std::string();
    // Falls back to the common template when the service is unset or gives no name; if that is not
    // there either, the chaser stays without a look.
    if (name.empty() && Engine::Templates::Has("Chaser")) {
        name = "Chaser";
    }
    if (name.empty()) {
        return;
    }
    Engine::GameObject* look = Engine::Instantiate(name);
    if (!look) {
        return;
    }
    look->transform().SetParent(&transform(), false);
    look->transform().SetLocalScale({scale, scale, scale});
    look->transform().SetLocalPosition(offset);
    look->transform().SetLocalRotation(Engine::Quaternion::identity());
    runnerOutfit = look;
    if (services.dressAvatar) {
        services.dressAvatar(*look, outfit);
    }
    // A fresh look carries no outfit record, so the next change builds anew
    // (the enemy's offset differs from the team's).
    runnerOutfitRecord = nullptr;
    if (auto* anim = look->GetComponentInChildren<PlayerAnimation>(true)) {
        // The animator may sit on another child than the PlayerAnimation, where Init would not
        // find it, so it is assigned before Init runs.
        if (!anim->thisAnimator) {
            anim->thisAnimator = look->GetComponentInChildren<Engine::Animator>(true);
        }
        anim->shouldResetAnimation = false;
        anim->Init();
        // From here on the poses go to the new look instead of the one found in Awake or on the
        // previous outfit.
        playerAnimation = anim;
    }
}

void RunnerScript::HideCharacter() { ShowOutfitMesh(false); }

void RunnerScript::ShowOutfitMesh(bool show)
{
    if (Engine::GameObject* look = runnerOutfit.get()) {
        // Update calls this on every frame, so the state is changed only when it differs.
        if (look->activeSelf() != show) {
            look->SetActive(show);
        }
    }
}
