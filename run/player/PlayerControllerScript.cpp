// The avatar's life cycle, its frame and the movement steps (lanes, jumps,
// rolls, forward motion) with the steering of a won run. Input, death and
// power-ups live in the PlayerControllerScript*.cpp sources beside this one.

#include "run/player/PlayerControllerScript.h"

#include "run/player/ObstacleAvoidance.h"
#include "run/RunLinks.h"

#include "profile/GameStats.h"
#include "profile/PlayerProfile.h"

#include "framework/util/RandomConcerns.h"
#include "platform/engine/Animator.h"
#include "platform/engine/CharacterController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RandomStreams.h"
#include "platform/engine/Time.h"

#include <cmath>

using Engine::Quaternion;
using Engine::Time;
using Engine::Vector3;

namespace {

// Off a lane's centre by more than this, the character is still on its way there.
constexpr float kLaneCentreTolerance = 0.01f;

}  // namespace

// Binds the names used to start, stop or invoke these methods later. The lookup is by string, so
// renaming a routine here means changing the matching Restart and StopCoroutine calls too.
PlayerControllerScript::PlayerControllerScript()
{
    RegisterMethod("StopBoardCoolDown", [this] { StopBoardCoolDown(); });
    RegisterMethod("RollDone", [this] { RollDone(); });
    RegisterMethod("PlayEnemySound", [this] { PlayEnemySound(); });
    RegisterMethod("ShowTired", [this] { ShowTired(); });
    RegisterMethod("SetRunningAnimation", [this] { SetRunningAnimation(); });
    RegisterMethod("MirrorDerrin", [this] { MirrorDerrin(); });
    RegisterRoutine("UpdatePlayerMovement", [this] { return UpdatePlayerMovement(); });
    RegisterRoutine("HideMission", [this] { return HideMission(); });
    RegisterRoutine("ResetSwipe", [this] { return ResetSwipe(); });
    RegisterRoutine("ShowPlayerDeath", [this] { return ShowPlayerDeath(); });
    RegisterRoutine("ShowPlayerFall", [this] { return ShowPlayerFall(); });
    RegisterRoutine("ShowCharacterJumpToLife", [this] { return ShowCharacterJumpToLife(); });
    // The countdowns keep one name each, so a start or a stop names the one it means.
    RegisterRoutine("CheckIfDoubleJumpDone", [this] { return CountDown(PowerUp::DoubleJump); });
    RegisterRoutine("CheckIfSprintDone", [this] { return CountDown(PowerUp::Sprint); });
    RegisterRoutine("CheckIfScoreMultiplyDone", [this] { return CountDown(PowerUp::ScoreMultiply); });
    RegisterRoutine("CheckIfMagnetDone", [this] { return CountDown(PowerUp::Magnet); });
    RegisterRoutine("CheckIfJetPackDone", [this] { return CountDown(PowerUp::JetPack); });
    RegisterRoutine("CheckIfBoardDone", [this] { return CountDown(PowerUp::Board); });
}

// --- Life cycle --------------------------------------------------------------

void PlayerControllerScript::Awake()
{
    instance = this;
    RunLinks::player.Set(this, &link_);
    SetActive(Weapon, false);
    MoveForwardFactor = 0.25f;
    slideSpeed = 18.0f;
    AllowKeyboardInput = AllowMouseInput = true;
    AllowTouchInput = false;
    isPlayerMoved = IsCollidingSides = ShouldJumpAgain = isRolling = false;
    // References that are already set are kept; only empty ones are looked up on the object and
    // its children.
    if (!characterController) {
        characterController = GetComponent<Engine::CharacterController>();
    }
    if (!playerAnimator) {
        playerAnimator = GetComponentInChildren<Engine::Animator>(true);
    }
    JetPackTime = BoardTime = InputDelayTimer = DoubleJumpTime = SprintTime = ScoreMultiplyTime = MagnetTime = 0.0f;
    SetActive(MagnetCollider, false);
    PlayerLane = Lane::Middle;
    PlayerSwipeDirection = SwipeDirection::Null;
    SetActive(TutorialCheck, PlayerProfile::ShouldShowTutorial());
}

void PlayerControllerScript::Start()
{
    // Resolved once here, so that AnimatorBookkeeping can compare a hash each frame instead of
    // hashing the slide state's name again.
    myTransform = &transform();
    slideHash = Engine::Animator::StringToHash(runSlideAnimationName);
    ShowMesh(false);
}

void PlayerControllerScript::OnDestroy()
{
    // Cleared only while it still points here: a newer controller may have registered itself in
    // Awake before this one is destroyed, and it must stay registered.
    if (instance == this) {
        instance = nullptr;
    }
    RunLinks::player.Clear(this);
}

void PlayerControllerScript::StartRunning()
{
    Restart("UpdatePlayerMovement");
    Host().StopTimeLine();
    if (PlayerProfile::ShouldShowTutorial()) {
        EnableTutorialCollider();
    }
}

// Runs one attempt from its start to its result. It sets the scene going, opens the gate that lets
// Update move the character, then waits frame by frame until the run ends and decides whether the
// character is to be shown caught.
Engine::Routine PlayerControllerScript::UpdatePlayerMovement()
{
    if (RunLinks::track && !RunLinks::track->isLoadingComplete()) {
        co_await Engine::NextFrame{};
    }
    if (PlayerModel) {
        PlayerModel->transform().SetLocalRotation(Quaternion::identity());
    }
    PlayerHost& host = Host();
    if (host.HasFollowCamera()) {
        // The start animation and the chaser's resume belong to the first pass only: once the
        // camera follows, a restarted routine skips them.
        if (!host.CameraShouldFollow()) {
            host.ShowOutfitProp(false);
            SetBool("IsRunning", true);
            Trigger("StartRun");
            if (RunLinks::chaser) {
                RunLinks::chaser->ResumeRunner();
            }
            host.SetCameraShouldFollow(true);
        }
        Run().isPlaying = true;
        Restart("HideMission");
        host.ShowOutfitProp(true);
        if (!PlayerProfile::ShouldShowTutorial()) {
            host.ShowCurrentMission();
        }
        host.PlayChaseSound();
        SetBool("IsRunning", true);
        UpdateShadowPos(GameState::GamePlay);
    }
    // Update returns early until this is set, so no input, lane or forward step runs before the
    // preparations above are done.
    m_fixedUpdate = true;
    while (Run().GameResult == GameAttribute::Result::Null && Run().isPlaying) {
        co_await Engine::NextFrame{};
    }
    // Looked up after the wait rather than held across it, because Run() chooses its record by the
    // instance that exists at the time of the call.
    const GameAttribute& run = Run();
    const bool caught = run.GameResult == GameAttribute::Result::Caught ||
                        (run.GameResult == GameAttribute::Result::Win && run.ShouldCatch && !Host().AllowInfiniteRun());
    // For a win that does not end in being caught, m_fixedUpdate stays true. Update therefore goes
    // on moving the character, with CheckObstacles choosing the swipes in place of the player.
    if (caught) {
        m_fixedUpdate = false;
        co_await Engine::WaitForSeconds{0.1f};
        SetActive(Shadow, false);
        ShowPlayerCaught();
    }
}

Engine::Routine PlayerControllerScript::HideMission()
{
    co_await Engine::WaitForSeconds{2.5f};
    Host().HideCurrentMission();
}

// Returns the controller to its state before a run: timers, input switches, animator flags, lane
// and props. Movement stays off afterwards until UpdatePlayerMovement is started again.
void PlayerControllerScript::Reset()
{
    // Drops delayed calls still waiting from the last run, which would otherwise fire into the
    // next one.
    CancelInvoke();
    didClearForJetPack = didCrashBoard = false;
    runTime = 0.0f;
    AllowKeyboardInput = AllowMouseInput = true;
    AllowTouchInput = false;
    isPlayerMoved = IsCollidingSides = false;
    DoubleJumpTime = SprintTime = InputDelayTimer = 0.0f;
    ShouldJumpAgain = false;
    Host().StartBoardTrail(false);
    isGroundedWhenCaught = true;
    MoveController(Vector3::zero());
    m_fixedUpdate = false;
    if (Host().HasAnimationManager()) {
        Host().StopLegacyAnimation();
        Host().SetLegacyHandler(PlayerHost::LegacyHandler::Run, false);
    }
    if (playerAnimator) {
        for (const char* b : {"IsFrisbeeOn", "IsMagnetOn", "Dead", "isCaught", "IsRunning", "isJumping", "MoveLeft",
                              "MoveRight"}) {
            playerAnimator->SetBool(b, false);
        }
        playerAnimator->ResetTrigger("Tired");
    }
    ScoreMultiplyTime = MagnetTime = JetPackTime = BoardTime = 0.0f;
    isRolling = false;
    SetActive(MagnetCollider, false);
    PlayerSwipeDirection = SwipeDirection::Null;
    PlayerLane = Lane::Middle;
    // Both vectors carry over from frame to frame, so a leftover fall or sideways speed would be
    // added to the first move of the next run.
    HorizontalMoveDirectionVector = VerticalMoveDirectionVector = Vector3::zero();
    StopCoroutine("UpdatePlayerMovement");
    StopCoroutine("ResetSwipe");
    StopCoroutine("HideMission");
    SetActive(JetPack, false);
    SetActive(Magnet, false);
    Host().ShowBoard(false);
    // Also ends the routines not named above, such as the power-up countdowns, whose times were
    // set to zero earlier in this method.
    StopAllCoroutines();
}

void PlayerControllerScript::UpdateShadowPos(GameState state)
{
    if (Shadow) {
        Shadow->transform().SetLocalPosition(state == GameState::Menu ? ShadowPosOnMenu : ShadowPosInGame);
    }
}

void PlayerControllerScript::EnableTutorialCollider()
{
    // Acts on the registered instance rather than on this object, and does nothing while none is
    // registered.
    if (instance) {
        SetActive(instance->TutorialCheck, PlayerProfile::ShouldShowTutorial());
    }
}

bool PlayerControllerScript::isMovingLeft() const { return playerAnimator && playerAnimator->GetBool("MoveLeft"); }
bool PlayerControllerScript::isMovingRight() const { return playerAnimator && playerAnimator->GetBool("MoveRight"); }
// Reads the animator's flag, not the collider. JumpOrRoll leaves the flag set through the jump and
// roll states, so it can differ from ControllerGrounded(), which the movement steps use.
bool PlayerControllerScript::isGrounded() const { return playerAnimator && playerAnimator->GetBool("isGrounded"); }

void PlayerControllerScript::ShowMesh(bool show) { SetActive(PlayerMesh, show); }

void PlayerControllerScript::PlayEnemySound() { Host().PlaySound("EnemyRun"); }

void PlayerControllerScript::ShowTired()
{
    Trigger("Tired");
    SetBool("IsRunning", false);
}

void PlayerControllerScript::SetRunningAnimation()
{
    if (Host().HasAnimationManager()) {
        Host().StopLegacyAnimation();
        Host().SetLegacyHandler(PlayerHost::LegacyHandler::Run, false);
    }
    // MoveLeft and MoveRight are left as they are, unlike in Reset, so a lane change under way
    // keeps its flags.
    for (const char* b : {"IsFrisbeeOn", "IsMagnetOn", "Dead", "isCaught", "IsRunning", "isJumping"}) {
        SetBool(b, false);
    }
}

// --- The frame ---------------------------------------------------------------

void PlayerControllerScript::Update()
{
    // The order of the steps matters. Input or steering sets PlayerSwipeDirection, the lane and
    // jump steps turn it into motion vectors, MovePlayerForward applies them, and the animator
    // bookkeeping then sees where the move ended.
    PlayerHost& host = Host();
    const std::optional<GameState> state = host.CurrentGameState();
    // Done before the early returns, so the mesh follows the menu state even when no run is going.
    // With no known game state neither comparison holds and the mesh is shown.
    ShowMesh(!(state == GameState::Menu || state == GameState::Store));
    if (!m_fixedUpdate) {
        return;
    }
    GameAttribute& run = Run();
    if (run.isPaused || host.ShowSumGUI()) {
        if (host.HasAnimationManager()) {
            host.StopLegacyAnimation();
        }
        return;
    }
    // Counted after the pause check, so paused frames add nothing.
    runTime += Time::deltaTime;
    if (run.GameResult != GameAttribute::Result::Win) {
        if (AllowKeyboardInput) {
            KeyboardInput();
        }
        if (AllowMouseInput) {
            MouseInput();
        }
        if (AllowTouchInput) {
            TouchInput();
        }
    }
    // Takes the place of the input handlers above, which are skipped once the run is won; the
    // steps below read the same swipe field either way.
    if (run.GameResult == GameAttribute::Result::Win) {
        CheckObstacles();
    }
    const bool tutorial = PlayerProfile::ShouldShowTutorial();
    // The pause is tested again because an input handler may have set it since the check at the
    // top.
    if (tutorial && !run.isPaused) {
        TutorialFilter();
    }
    ChangePlayerLane();
    JumpOrRoll();
    MovePlayerForward();
    const IEvader* evader = RunLinks::evader.get();
    // The gap is signed: it holds anywhere behind the evader and up to 0.5 ahead of it. A player
    // at z 99.7 with the evader at 100 gives -0.3 and is centred; at 100.6 the gap is 0.6 and the
    // lane stays.
    if (evader && run.canHitDerrin && run.shouldCatchDerrin && evader->TimesWaited() >= 2 &&
        PlayerLane != Lane::Middle && Position().z - RunLinks::evader.owner()->transform().position().z < 0.5f) {
        PlaceInCenter();
    }
    if (playerAnimator) {
        AnimatorBookkeeping();
    }
    // Run time is credited to the current lane, and only while the run is undecided; the frames
    // steered after a win do not count.
    if (run.GameResult == GameAttribute::Result::Null) {
        if (GameStats* stats = host.PlayerGameStats()) {
            stats->UpdateRunTimeBy(Time::deltaTime, static_cast<int>(PlayerLane));
        }
    }
    TutorialProgress();
    LifeCheck();
}

// --- Steering after a win ---------------------------------------------------

void PlayerControllerScript::CheckObstacles()
{
    // The lane step raises isSwitchingLanes only in the frame after the one
    // that changed the lane; probing in between would take the new lane for
    // the one the character still stands in and send it on a second change.
    const bool changing =
        isSwitchingLanes || std::abs(Position().x - LaneX(PlayerLane)) > kLaneCentreTolerance;
    const ObstacleAvoidance::Step step =
        ObstacleAvoidance::CheckObstacles(transform(), characterController, changing, static_cast<int>(PlayerLane));
    rayOrigin = step.rayOrigin;
    // Each swipe is carried out, though a later one overwrites the direction. Left then Right from
    // the middle adds two to lane_change here, and the lane step adds a third when it moves to the
    // right lane.
    for (const ObstacleAvoidance::Swipe swipe : step.swipes) {
        switch (swipe) {
        case ObstacleAvoidance::Swipe::Up:
            Jump();
            break;
        case ObstacleAvoidance::Swipe::Down:
            Slide();
            break;
        case ObstacleAvoidance::Swipe::Left:
            ChangeLanes(false);
            break;
        case ObstacleAvoidance::Swipe::Right:
            ChangeLanes(true);
            break;
        }
    }
}

void PlayerControllerScript::Jump()
{
    // Only records the request. JumpOrRoll acts on it later in the same frame, and the restarted
    // ResetSwipe clears it once the frame is over.
    PlayerSwipeDirection = SwipeDirection::Up;
    Restart("ResetSwipe");
}

void PlayerControllerScript::Slide()
{
    PlayerSwipeDirection = SwipeDirection::Down;
    Restart("ResetSwipe");
}

void PlayerControllerScript::ChangeLanes(bool right)
{
    // Counted here as asked for; the lane step counts the change again when it happens.
    if (GameStats* stats = Host().PlayerGameStats()) {
        stats->lane_change += 1;
    }
    PlayerSwipeDirection = right ? SwipeDirection::Right : SwipeDirection::Left;
    Restart("ResetSwipe");
}

// No input clears a swipe while the run is won: the swipe lasts the frame it was issued in.
Engine::Routine PlayerControllerScript::ResetSwipe()
{
    // Waiting for the end of the frame lets the lane and jump steps read the swipe first; clearing
    // it at once would lose it.
    co_await Engine::WaitForEndOfFrame{};
    PlayerSwipeDirection = SwipeDirection::Null;
}

// --- Lanes, jumps and forward motion ----------------------------------------

void PlayerControllerScript::ChangePlayerLane()
{
    static Engine::SystemRandom& chance = Engine::RandomStreams::Of(Orvel::RandomConcerns::Player);
    // Drawn on every call, even when no spin can follow, so the shared stream advances one step
    // per call. Moving the draw into the jet pack branch would shift the later results taken from
    // that stream.
    const int r = chance.Next(0, 6);
    GameAttribute& run = Run();
    slideSpeed = run.PlayerInitialSpeed;
    const Lane start = PlayerLane;
    Lane target = start;
    bool report = false;
    SwipeDirection reported = SwipeDirection::Null;
    // A swipe toward the outside from a side lane matches none of these cases, so the target stays
    // the start lane and nothing is counted or played.
    if (start == Lane::Left && PlayerSwipeDirection == SwipeDirection::Right) {
        target = Lane::Middle;
    } else if (start == Lane::Right && PlayerSwipeDirection == SwipeDirection::Left) {
        target = Lane::Middle;
        report = true;
        reported = SwipeDirection::Left;
    } else if (start == Lane::Middle && PlayerSwipeDirection == SwipeDirection::Left) {
        target = Lane::Left;
    } else if (start == Lane::Middle && PlayerSwipeDirection == SwipeDirection::Right) {
        target = Lane::Right;
        report = true;
        reported = SwipeDirection::Right;
    }
    if (target != start) {
        const bool towardLeft = static_cast<int>(target) < static_cast<int>(start);
        if (playerAnimator) {
            SetBool("MoveLeft", towardLeft);
            if (towardLeft) {
                Host().BoardTurnLeft();
            } else {
                Host().BoardTurnRight();
            }
            SetBool("MoveRight", !towardLeft);
            if (run.isJetPackOn) {
                Trigger("SwitchLanes");
                // Draws of 0, 1 or 2 add the spin; higher ones only switch lanes.
                if (r <= 2) {
                    Trigger("ShouldSpin");
                }
            }
        }
        if (Host().HasAnimationManager()) {
            Legacy(towardLeft ? PlayerHost::LegacyHandler::TurnLeft : PlayerHost::LegacyHandler::TurnRight);
        }
        PlayerLane = target;
        Host().PlaySound("Lanes");
        if (GameStats* stats = Host().PlayerGameStats()) {
            stats->lane_change += 1;
        }
        if (report) {
            Host().UpdateTutorialOnInput(static_cast<int>(reported));
        }
    }

    // Steer toward the lane the frame began with: a change decided above
    // starts moving in the next frame.
    const float x = Position().x;
    bool moving = false;
    float s = 0.0f;
    // Takes the direction from the lane and the current x. After a swipe from the middle to the
    // left, this frame still steers for the middle; in the next one start is Left, x is still near
    // 0, and s becomes -1 until x reaches -kSideLaneArrival.
    switch (start) {
    case Lane::Left:
        moving = x > -kSideLaneArrival;
        s = -1.0f;
        break;
    case Lane::Right:
        moving = x < kSideLaneArrival;
        s = 1.0f;
        break;
    case Lane::Middle:
        if (x < -kMiddleTolerance) {
            moving = true;
            s = 1.0f;
        } else if (x > kMiddleTolerance) {
            moving = true;
            s = -1.0f;
        }
        break;
    }
    if (moving) {
        isSwitchingLanes = true;
        const float lift = (run.isJetPackOn || isJumping) ? 0.0f : 5.0f;
        // In the avatar's own axes. On the ground, moving left with a slideSpeed of 20 and a
        // MoveForwardFactor of 0.25, this is (-20, 5, 5), which MovePlayerForward adds to the
        // running speed.
        HorizontalMoveDirectionVector =
            transform().TransformDirection({s * slideSpeed, lift, MoveForwardFactor * slideSpeed});
        if (shouldRotateOnLaneSwitch && PlayerModel) {
            const Vector3 look = transform().TransformDirection(
                {s * slideSpeed * rotationFactor, lift, MoveForwardFactor * slideSpeed});
            Engine::Transform& model = PlayerModel->transform();
            // Turns the model by a share of the remaining angle: a frame of 0.02 s covers a tenth
            // of it, so the turn eases in rather than snapping.
            model.SetRotation(Quaternion::Slerp(model.rotation(), Quaternion::LookRotation(look), Time::deltaTime * 5.0f));
        }
        return;
    }
    // True only in the first frame after a sideways move. When a resting character starts a
    // change, the vector is still zero here, so the MoveLeft or MoveRight flag set above survives
    // until the move begins.
    if (!(HorizontalMoveDirectionVector == Vector3::zero())) {
        isSwitchingLanes = false;
        if (playerAnimator) {
            SetBool("MoveRight", false);
            SetBool("MoveLeft", false);
            Host().BoardStopTurning();
        }
    }
    HorizontalMoveDirectionVector = Vector3::zero();
    IsCollidingSides = false;
    const Vector3 p = Position();
    // Removes the small error left by the arrival limits. CheckObstacles takes an offset beyond
    // kLaneCentreTolerance for a change still under way, so without this snap it could hold back
    // its probes.
    SetPosition({LaneX(start), p.y, p.z});
    if (PlayerModel) {
        PlayerModel->transform().SetRotation(Quaternion::identity());
    }
}

void PlayerControllerScript::JumpOrRoll()
{
    GameAttribute& run = Run();
    // The jet pack controls height in MovePlayerForward, so jump and roll swipes are ignored while
    // it is on.
    if (run.isJetPackOn) {
        return;
    }
    PlayerHost& host = Host();
    if (PlayerSwipeDirection == SwipeDirection::Down) {
        if (host.HasAnimationManager()) {
            Legacy(PlayerHost::LegacyHandler::Roll);
        }
        if (playerAnimator) {
            // A swipe that lasts several frames, or comes again during a roll, counts as one roll
            // in the statistics.
            if (!isRolling) {
                if (GameStats* stats = host.PlayerGameStats()) {
                    stats->UpdateRollsBy(1, static_cast<int>(PlayerLane));
                }
            }
            isRolling = true;
            Trigger("Roll");
            host.BoardRoll();
            host.PlaySound("Roll");
        }
    }
    // Landing ends the jump before a new swipe is looked at. An Up swipe then sets isJumping
    // again, and MovePlayerForward reads it in this same frame to give the upward speed.
    if (ControllerGrounded()) {
        isJumping = false;
        m_detectJump = false;
        SetBool("isJumping", false);
        if (PlayerSwipeDirection != SwipeDirection::Up) {
            return;
        }
        if (GameStats* stats = host.PlayerGameStats()) {
            stats->UpdateJumpsBy(1);
        }
        host.PlaySound("Jump");
        Trigger("ShouldJump");
        isRolling = false;
        SetActive(Shadow, false);
        isJumping = true;
        JumpCount += 1.0f;
        float jumpValue = 0.0f;
        // Picks out every third jump: the first two leave JumpValue at 0, the third brings the
        // count to 3, sets 1.1 and starts the count over.
        if (JumpCount >= 3.0f) {
            jumpValue = 1.1f;
            JumpCount = 0.0f;
        }
        if (playerAnimator) {
            playerAnimator->SetFloat("JumpValue", jumpValue);
        }
        if (host.HasAnimationManager()) {
            Legacy(PlayerHost::LegacyHandler::Jump);
        }
        SetBool("isJumping", true);
        host.BoardJump(playerAnimator ? playerAnimator->GetFloat("JumpValue") : jumpValue);
        // The swipe is used up here. Left in place, it would be read again in the air next frame
        // and trigger the second jump at once.
        PlayerSwipeDirection = SwipeDirection::Null;
        host.UpdateTutorialOnInput(static_cast<int>(SwipeDirection::Up));
        if (run.isDoubleJumpOn) {
            ShouldJumpAgain = true;
        }
        return;
    }
    if (PlayerSwipeDirection == SwipeDirection::Down) {
        // Added to the current speed, so a Down swipe in the air cuts the jump short: with a
        // JumpAmount of 8, an upward speed of 6 becomes -18.
        VerticalMoveDirectionVector.y += run.JumpAmount * -3.0f;
        SetBool("isJumping", false);
        host.PlaySound("Roll");
    } else if (PlayerSwipeDirection == SwipeDirection::Up && ShouldJumpAgain) {
        if (host.HasAnimationManager()) {
            Legacy(PlayerHost::LegacyHandler::JumpSecond, false);
        }
        // Assigned rather than added, so the second jump is equally strong however fast the
        // character is falling: a JumpAmount of 8 gives 9.2. Clearing ShouldJumpAgain limits it to
        // one per take-off.
        VerticalMoveDirectionVector.y = run.JumpAmount * 1.15f;
        ShouldJumpAgain = false;
    }
    // Over the first 10 units from the start position, being off the ground changes neither the
    // grounded flag nor the legacy animation.
    const bool pastStart = Position().z > host.PlayerStartPosition().z + 10.0f;
    if (playerAnimator && pastStart) {
        const Engine::AnimatorStateInfo info = playerAnimator->GetCurrentAnimatorStateInfo(0);
        // These states play through with isGrounded still set; the flag drops only when the
        // character is in the air in some other state, such as running off an edge.
        if (!info.IsName("Jump") && !info.IsName("Roll") && !info.IsName("JumpLeft") && !info.IsName("JumpRight")) {
            host.BoardUpdateIsGrounded(false);
            SetBool("isGrounded", false);
        }
    }
    if (host.HasAnimationManager() && pastStart) {
        const auto h = host.CurrentLegacyHandler();
        if (h != PlayerHost::LegacyHandler::Jump && h != PlayerHost::LegacyHandler::JumpSecond &&
            h != PlayerHost::LegacyHandler::Roll) {
            Legacy(PlayerHost::LegacyHandler::JumpEnd, false);
        }
    }
}

void PlayerControllerScript::MovePlayerForward()
{
    GameAttribute& run = Run();
    Vector3& v = VerticalMoveDirectionVector;
    if (ControllerGrounded()) {
        // Rebuilt from scratch on the ground but kept in the air, so a jump carries on with its
        // take-off speed and only gravity changes it.
        v = transform().forward() * run.PlayerSpeed;
        if (isJumping) {
            v.y = run.PlayerVerticalSpeed;
        }
    }
    if (run.isJetPackOn) {
        // JetPackHeight serves both as climbing speed and, with 2.3 added, as ceiling. A value of
        // 8 climbs at 8 units a second up to y 10.3, then levels off; gravity is not applied on
        // this path.
        if (Position().y >= run.JetPackHeight + 2.3f) {
            v.y = 0.0f;
        } else {
            v = transform().TransformDirection({0.0f, -0.25f, 1.0f}) * run.PlayerSpeed;
            v.y = run.JetPackHeight;
        }
    } else {
        // Applied on the ground as well as in the air. A jump with a vertical speed of 12 and a
        // gravity of 30 has 11.4 after a frame of 0.02 s, and 10.8 after the next one in the air.
        v.y -= run.gravity * Time::deltaTime;
    }
    CheckSideCollision();
    MoveController((v + HorizontalMoveDirectionVector) * Time::deltaTime);
    // Taken after the move, so it holds the ground contact of the latest position.
    isGroundedWhenCaught = ControllerGrounded();
}

void PlayerControllerScript::AnimatorBookkeeping()
{
    // The caller must have checked playerAnimator, which is used here without a test.
    const Engine::AnimatorStateInfo current = playerAnimator->GetCurrentAnimatorStateInfo(0);
    // A roll counts as over at nine tenths of its state, slightly before the animation ends, so
    // that the next roll can be counted again.
    if ((current.IsName("Roll") || current.IsName("Bike_slide")) && current.normalizedTime > 0.9f) {
        isRolling = false;
    }
    // Compared by the state's own name: the roll's name is all we keep.
    if (playerAnimator->GetNextAnimatorStateInfo(0).shortNameHash == slideHash) {
        isRolling = false;
    }
    // A sideways jump cancels the roll at once, but its direction flag stays up until the state is
    // nearly done.
    if (current.IsName("JumpLeft")) {
        isRolling = false;
        if (current.normalizedTime > 0.9f) {
            SetBool("MoveLeft", false);
        }
    }
    if (current.IsName("JumpRight")) {
        isRolling = false;
        if (current.normalizedTime > 0.9f) {
            SetBool("MoveRight", false);
        }
    }
    // Comes after this frame's move, so a landing is seen in the frame it happens. It undoes what
    // take-off changed: the shadow hidden by the jump, shown only with an evader linked, and the
    // grounded flag.
    if (ControllerGrounded()) {
        Run().RestoreSpeedAfterSprint();
        if (RunLinks::evader) {
            SetActive(Shadow, true);
        }
        SetBool("isGrounded", true);
        Host().BoardUpdateIsGrounded(true);
    }
}

// --- Small helpers -------------------------------------------------------------

void PlayerControllerScript::SetActive(Engine::GameObject* object, bool active)
{
    // Tolerates an unset object, so callers can switch optional props without testing each one.
    if (object) {
        object->SetActive(active);
    }
}

GameAttribute& PlayerControllerScript::Run()
{
    // Without a run-state record the controller still moves, on a record of its own.
    static GameAttribute detached;
    // The fallback is one static record shared by all callers. It keeps its values between calls
    // and is used only while no instance exists.
    return GameAttribute::instance ? *GameAttribute::instance : detached;
}

void PlayerControllerScript::SetBool(std::string_view name, bool value)
{
    // Without an animator the call does nothing, so the movement code can set flags without a
    // check of its own.
    if (playerAnimator) {
        playerAnimator->SetBool(name, value);
    }
}

void PlayerControllerScript::Trigger(std::string_view name)
{
    if (playerAnimator) {
        playerAnimator->SetTrigger(name);
    }
}

// Named routines of the player are never doubled: a start replaces a running one.
void PlayerControllerScript::Restart(std::string_view routineName)
{
    StopCoroutine(routineName);
    StartCoroutine(routineName);
}

void PlayerControllerScript::Legacy(PlayerHost::LegacyHandler handler, bool stopFirst)
{
    if (Host().HasAnimationManager()) {
        Host().SetLegacyHandler(handler, stopFirst);
    }
}

Vector3 PlayerControllerScript::Position() const { return transform().position(); }

void PlayerControllerScript::SetPosition(Vector3 p) { transform().SetPosition(p); }

bool PlayerControllerScript::ControllerGrounded() const
{
    // Without a character controller the answer is false, so the jump and forward steps follow
    // their airborne paths.
    return characterController && characterController->isGrounded();
}

void PlayerControllerScript::MoveController(Vector3 motion)
{
    // Motion is the distance for this frame, already multiplied by the frame time. Without a
    // controller the transform is shifted directly, with no collision to stop it.
    if (characterController) {
        characterController->Move(motion);
    } else {
        transform().SetPosition(transform().position() + motion);
    }
}
