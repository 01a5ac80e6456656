/*
 * Turns keyboard, mouse or touch gestures into one pending swipe and moves the runner with it,
 * frame by frame. StartRunning launches the UpdatePlayerMovement routine, which raises
 * m_fixedUpdate; while that flag is up, Update reads input, picks the lane, handles jumps and
 * rolls, moves the controller and checks for the end of life, in that order, because each step
 * uses what the one before it left. After a win, ObstacleAvoidance issues the swipes instead of
 * the user. Power-ups are countdown routines started by name, whose flags live in the shared run
 * record that Run() returns. Death, fall, catch and revive are separate sequences that save or
 * restore LastPlayerPosition.
 */
#include "run/PlayerControllerScript.h"

#include "run/ObstacleAvoidance.h"
#include "run/RunLinks.h"
#include "run/TrackItemContact.h"

#include "framework/messaging/MessageBroker.h"
#include "framework/messaging/Messages.h"
#include "profile/GameStats.h"
#include "profile/Pickup.h"
#include "profile/PlayerProfile.h"

#include "platform/engine/Animator.h"
#include "platform/engine/CharacterController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"

#include <algorithm>
#include <cmath>

using Engine::Input;
using Engine::KeyCode;
using Engine::Quaternion;
using Engine::Time;
using Engine::Vector3;

namespace {

// A side lane counts as reached at 3.95, just short of the 4.0 that CheckSideCollision passes as a
// bounce target; ChangePlayerLane then snaps x over the remaining gap. The side bump check uses
// the same limit, so a contact after arrival does not throw the runner back.
constexpr float kSideLaneArrival = 3.95f;
// The middle lane counts as reached within half a unit on either side, and the snap in
// ChangePlayerLane covers the rest.
constexpr float kMiddleTolerance = 0.5f;
// Measured in the units of the pointer position and compared strictly: a drag of exactly 10 is
// still too short.
constexpr float kSwipeThreshold = 10.0f;
constexpr float kBumpPeriod = 2.0f;
constexpr float kTutorialEndZ = 500.0f;
// Off a lane's centre by more than this, the character is still on its way there.
constexpr float kLaneCentreTolerance = 0.01f;

// The quotient drops the direction: (10, 10) and (-10, -10) both give 45 degrees, so a caller must
// also look at the sign of dx or dy. ClassifyDrag returns before calling this when dx is 0, which
// keeps the division defined.
float DragAngle(Vector3 start, Vector3 now)
{
    const float dx = now.x - start.x;
    const float dy = now.y - start.y;
    // atan of the slope, so the angle always lies in [-90, 90].
    return std::atan(dy / dx) * 57.29578f;
}

void SetActive(Engine::GameObject* object, bool active)
{
    if (object) {
        object->SetActive(active);
    }
}

}  // namespace

// Restart, StopCoroutine and Invoke address these members by string, so renaming one means
// changing the text here and at its call sites together. Each routine entry is a lambda that calls
// the coroutine function, so a start gets a fresh coroutine that begins at its first line.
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
    RegisterRoutine("CheckIfDoubleJumpDone", [this] { return CheckIfDoubleJumpDone(); });
    RegisterRoutine("CheckIfSprintDone", [this] { return CheckIfSprintDone(); });
    RegisterRoutine("CheckIfScoreMultiplyDone", [this] { return CheckIfScoreMultiplyDone(); });
    RegisterRoutine("CheckIfMagnetDone", [this] { return CheckIfMagnetDone(); });
    RegisterRoutine("CheckIfJetPackDone", [this] { return CheckIfJetPackDone(); });
    RegisterRoutine("CheckIfBoardDone", [this] { return CheckIfBoardDone(); });
}

// --- Swipe recognition ------------------------------------------------------

PlayerControllerScript::SwipeDirection PlayerControllerScript::ClassifyDrag(Vector3 start, Vector3 now)
{
    const float dx = now.x - start.x;
    const float dy = now.y - start.y;
    // More than 10 units sideways: the slope picks the axis and the side of the drag settles the
    // rest. A drag of (20, 5) has an angle of 14 degrees and is Right; (-20, 5) has -14 and is
    // Left.
    if (dx > kSwipeThreshold || dx < -kSwipeThreshold) {
        const float angle = DragAngle(start, now);
        const bool right = dx > kSwipeThreshold;
        if (angle > -45.0f && angle < 45.0f) {
            return right ? SwipeDirection::Right : SwipeDirection::Left;
        }
        // A steep positive slope is either up and right or down and left: (20, 30) and (-20, -30)
        // both give 56.3 degrees, and mean Up and Down.
        if (angle >= 45.0f) {
            return right ? SwipeDirection::Up : SwipeDirection::Down;
        }
        // What is left is -45 degrees or steeper, the mirrored case: (20, -30) is Down and (-20,
        // 30) is Up, both at -56.3 degrees.
        return right ? SwipeDirection::Down : SwipeDirection::Up;
    }
    // A mostly vertical drag. With dx exactly 0 no band applies; a nearly
    // vertical drag to the left falls outside the +-89 degree bands as well.
    if (dx == 0.0f) {
        return SwipeDirection::Null;
    }
    // From here dx is not 0 and at most 10 either way, so the sign of dy selects the half plane
    // first. A drag of (3, 20) has an angle of 81.5 degrees and is Up; (3, -20) has -81.5 and is
    // Down.
    const float angle = DragAngle(start, now);
    if (dy > kSwipeThreshold) {
        if (dx > 0.0f) {
            if (angle > 45.0f && angle <= 90.0f) {
                return SwipeDirection::Up;
            }
            if (angle >= -45.0f && angle <= 45.0f) {
                return SwipeDirection::Right;
            }
        } else {
            if (angle >= -89.0f && angle < -45.0f) {
                return SwipeDirection::Up;
            }
            if (angle >= -45.0f) {
                return SwipeDirection::Left;
            }
        }
    } else if (dy < -kSwipeThreshold) {
        if (dx > 0.0f) {
            if (angle > -89.0f && angle < -45.0f) {
                return SwipeDirection::Down;
            }
            if (angle >= -45.0f) {
                return SwipeDirection::Right;
            }
        } else {
            if (angle > 45.0f && angle < 89.0f) {
                return SwipeDirection::Down;
            }
            if (angle <= 45.0f) {
                return SwipeDirection::Left;
            }
        }
    }
    return SwipeDirection::Null;
}

// Judges only the direction of the touch, not its length. A component under 0.5 after normalizing
// means within 30 degrees of the other axis, so the four cones leave gaps along the diagonals: (3,
// 10) becomes about (0.29, 0.96) and is Up, while (10, 10) becomes (0.71, 0.71) and is Null.
// TouchInput then keeps waiting for a clearer movement.
PlayerControllerScript::SwipeDirection PlayerControllerScript::ClassifyTouch(Vector3 start, Vector3 end)
{
    const Vector3 d = (end - start).normalized();
    if (d.y > 0.0f && d.x > -0.5f && d.x < 0.5f) {
        return SwipeDirection::Up;
    }
    if (d.y < 0.0f && d.x > -0.5f && d.x < 0.5f) {
        return SwipeDirection::Down;
    }
    if (d.x > 0.0f && d.y > -0.5f && d.y < 0.5f) {
        return SwipeDirection::Right;
    }
    if (d.x < 0.0f && d.y > -0.5f && d.y < 0.5f) {
        return SwipeDirection::Left;
    }
    return SwipeDirection::Null;
}

// --- Life cycle --------------------------------------------------------------

void PlayerControllerScript::Awake()
{
    // The controller that wakes last takes over the static pointer and the run link.
    instance = this;
    RunLinks::player.Set(this, &link_);
    SetActive(Weapon, false);
    MoveForwardFactor = 0.25f;
    // Only a starting value: ChangePlayerLane replaces it with PlayerInitialSpeed in every frame
    // it runs.
    slideSpeed = 18.0f;
    // Reset repeats this choice of input sources, so a change to the default has to be made in
    // both places.
    AllowKeyboardInput = AllowMouseInput = true;
    AllowTouchInput = false;
    isPlayerMoved = IsCollidingSides = ShouldJumpAgain = isRolling = false;
    // References that are already assigned are kept; the lookup only fills the empty ones. Both
    // may still be null afterwards, which is why the helpers at the end of the file test them.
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
    myTransform = &transform();
    // Hashed once so that AnimatorBookkeeping can compare the coming animator state by number in
    // each frame.
    slideHash = Engine::Animator::StringToHash(runSlideAnimationName);
    ShowMesh(false);
}

void PlayerControllerScript::OnDestroy()
{
    // A newer controller may have replaced this one in Awake. Clearing without the test would
    // leave the living controller unreachable through instance.
    if (instance == this) {
        instance = nullptr;
    }
    RunLinks::player.Clear(this);
}

// The common entry into movement, also used by both revive paths. Restart drops a movement routine
// that is still waiting, so two of them never wait for the same result.
void PlayerControllerScript::StartRunning()
{
    Restart("UpdatePlayerMovement");
    Host().StopTimeLine();
    if (PlayerProfile::ShouldShowTutorial()) {
        EnableTutorialCollider();
    }
}

// Frames a run: prepares the character, opens the gate for Update, then sleeps until the result
// changes or isPlaying falls. It does not move the character itself. A loss needs no work here,
// because LifeCheck has by then closed the gate and started its own death routine.
Engine::Routine PlayerControllerScript::UpdatePlayerMovement()
{
    if (!Host().IsLoadingComplete()) {
        co_await Engine::NextFrame{};
    }
    if (PlayerModel) {
        PlayerModel->transform().SetLocalRotation(Quaternion::identity());
    }
    PlayerHost& host = Host();
    if (host.HasFollowCamera()) {
        // The starting animation plays only if the camera is not following yet.
        // ShowCharacterJumpToLife turns following on before it calls StartRunning, so a character
        // that has just jumped back in skips this part.
        if (!host.CameraShouldFollow()) {
            host.ShowOutfitProp(false);
            SetBool("IsRunning", true);
            Trigger("StartRun");
            if (host.HasRunner()) {
                host.ResumeRunner();
            }
            host.SetCameraShouldFollow(true);
        }
        // Has to be set before the wait loop below, which ends as soon as isPlaying is false.
        Run().isPlaying = true;
        Restart("HideMission");
        host.ShowOutfitProp(true);
        if (!PlayerProfile::ShouldShowTutorial()) {
            host.ShowCurrentMission();
        }
        host.PlayChaseSound();
        SetBool("IsRunning", true);
        UpdateShadowPos(PlayerHost::kStateGamePlay);
    }
    // From here on Update does its full work; until now it only switched the mesh on or off.
    m_fixedUpdate = true;
    while (Run().GameResult == GameAttribute::Result::Null && Run().isPlaying) {
        co_await Engine::NextFrame{};
    }
    const GameAttribute& run = Run();
    // A win counts as a catch only if ShouldCatch is set and the run is not infinite. After
    // another kind of win the gate stays open, and Update keeps the character running with
    // CheckObstacles steering.
    const bool caught = run.GameResult == GameAttribute::Result::Caught ||
                        (run.GameResult == GameAttribute::Result::Win && run.ShouldCatch && !Host().AllowInfiniteRun());
    if (caught) {
        // Closed before the short wait, so that no input or movement step shifts the character
        // while ShowPlayerCaught is pending.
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

// Puts the controller back to its state before a run: input choice, lane, timers, animator flags
// and carried objects. The position is left alone; callers place the character themselves.
// LastPlayerPosition also survives, and ResumeGameAfterDeath relies on that.
void PlayerControllerScript::Reset()
{
    // Also drops a pending StopBoardCoolDown, the call that lowers isBoardStarted.
    // ResumeGameAfterDeath therefore calls it directly after the reset.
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
    HorizontalMoveDirectionVector = VerticalMoveDirectionVector = Vector3::zero();
    StopCoroutine("UpdatePlayerMovement");
    StopCoroutine("ResetSwipe");
    StopCoroutine("HideMission");
    SetActive(JetPack, false);
    SetActive(Magnet, false);
    Host().ShowBoard(false);
    // Stops the power-up countdowns too, so their closing code does not run. That is why the
    // magnet, jetpack and board are put away by hand above.
    StopAllCoroutines();
}

void PlayerControllerScript::UpdateShadowPos(int gameState)
{
    if (Shadow) {
        Shadow->transform().SetLocalPosition(gameState == PlayerHost::kStateMenu ? ShadowPosOnMenu : ShadowPosInGame);
    }
}

void PlayerControllerScript::EnableTutorialCollider()
{
    // Works on the controller held in instance, which need not be the object the call was made on.
    if (instance) {
        SetActive(instance->TutorialCheck, PlayerProfile::ShouldShowTutorial());
    }
}

// These three getters report animator flags, not physics, and give false without an animator.
// isGrounded can differ from ControllerGrounded: JumpOrRoll lowers the flag only past the start
// area and outside jump and roll states.
bool PlayerControllerScript::isMovingLeft() const { return playerAnimator && playerAnimator->GetBool("MoveLeft"); }
bool PlayerControllerScript::isMovingRight() const { return playerAnimator && playerAnimator->GetBool("MoveRight"); }
bool PlayerControllerScript::isGrounded() const { return playerAnimator && playerAnimator->GetBool("isGrounded"); }

void PlayerControllerScript::ShowMesh(bool show) { SetActive(PlayerMesh, show); }

void PlayerControllerScript::PlayEnemySound() { Host().PlaySound("EnemyRun"); }

void PlayerControllerScript::ShowTired()
{
    Trigger("Tired");
    SetBool("IsRunning", false);
}

// Clears the legacy animation and the listed flags, IsRunning among them. It raises nothing, so
// the running animation has to be requested separately.
void PlayerControllerScript::SetRunningAnimation()
{
    if (Host().HasAnimationManager()) {
        Host().StopLegacyAnimation();
        Host().SetLegacyHandler(PlayerHost::LegacyHandler::Run, false);
    }
    for (const char* b : {"IsFrisbeeOn", "IsMagnetOn", "Dead", "isCaught", "IsRunning", "isJumping"}) {
        SetBool(b, false);
    }
}

// --- The frame ---------------------------------------------------------------

void PlayerControllerScript::Update()
{
    PlayerHost& host = Host();
    const int state = host.GameStateValue();
    // Done ahead of the gate below, so the character is hidden in the menu and store and shown in
    // other states even when no run is moving.
    ShowMesh(!(state == PlayerHost::kStateMenu || state == PlayerHost::kStateStore));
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
    // Placed after the pause check, so runTime counts only frames that were really played. The end
    // sequences store it as run_end_time.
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
    // Must come before the lane and jump steps: it leaves a swipe that they use up in this same
    // frame.
    if (run.GameResult == GameAttribute::Result::Win) {
        CheckObstacles();
    }
    const bool tutorial = PlayerProfile::ShouldShowTutorial();
    // Runs after the input readers and before the swipe is used, so a gesture the tutorial is not
    // waiting for never moves the character.
    if (tutorial && !run.isPaused) {
        TutorialFilter();
    }
    // The order matters: the lane step sets the sideways vector, the jump step sets isJumping and
    // may change the vertical one, and MovePlayerForward adds both and moves once.
    ChangePlayerLane();
    JumpOrRoll();
    MovePlayerForward();
    if (host.HasEvader() && run.canHitDerrin && run.shouldCatchDerrin && host.EvaderTimesWaited() >= 2 &&
        PlayerLane != Lane::Middle && Position().z - host.EvaderZ() < 0.5f) {
        PlaceInCenter();
    }
    if (playerAnimator) {
        AnimatorBookkeeping();
    }
    // Time is credited to the current lane only while the run is undecided.
    if (run.GameResult == GameAttribute::Result::Null) {
        if (GameStats* stats = host.PlayerGameStats()) {
            stats->UpdateRunTimeBy(Time::deltaTime, static_cast<int>(PlayerLane));
        }
    }
    TutorialProgress();
    // Kept last because it can close the gate and start a death sequence, after which no movement
    // step should follow in this frame.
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
    // The steps share one PlayerSwipeDirection, so if the list holds several swipes the last one
    // wins.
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

// Only records the wish; JumpOrRoll carries it out later in the same Update. As after a real
// gesture, it has an effect only if the character is on the ground or still has a second jump.
void PlayerControllerScript::Jump()
{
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
    co_await Engine::WaitForEndOfFrame{};
    PlayerSwipeDirection = SwipeDirection::Null;
}

// --- Input -------------------------------------------------------------------

void PlayerControllerScript::ClearSwipe()
{
    // The tutorial's awaited jump survives until a jump from the ground takes it.
    if (PlayerProfile::ShouldShowTutorial() && Host().TutorialAction() == "swipe-up") {
        return;
    }
    PlayerSwipeDirection = SwipeDirection::Null;
}

void PlayerControllerScript::KeyboardInput()
{
    // One press gives one swipe. Pressing Left sets isInputActive and the swipe in the first
    // frame; with the key still held in the next, no new press is seen, the flag is down and the
    // swipe is cleared. Without this, a held key would cross two lanes.
    if (Input::anyKeyDown()) {
        isInputActive = true;
    } else if (!isInputActive) {
        ClearSwipe();
        return;
    }
    // After a side bump, keys are ignored until the character has arrived in its lane or the bump
    // period ends.
    if (IsCollidingSides) {
        ClearSwipe();
        return;
    }
    const struct {
        KeyCode arrow;
        KeyCode letter;
        SwipeDirection swipe;
    } keys[] = {{KeyCode::LeftArrow, KeyCode::A, SwipeDirection::Left},
                {KeyCode::RightArrow, KeyCode::D, SwipeDirection::Right},
                {KeyCode::UpArrow, KeyCode::W, SwipeDirection::Up},
                {KeyCode::DownArrow, KeyCode::S, SwipeDirection::Down}};
    // There is no break, so with several keys held the later table entry wins: Left together with
    // Up gives Up.
    for (const auto& k : keys) {
        if (Input::GetKey(k.arrow) || Input::GetKey(k.letter)) {
            PlayerSwipeDirection = k.swipe;
            isInputActive = false;
        }
    }
}

void PlayerControllerScript::MouseInput()
{
    const Engine::Vector2 p = Input::mousePosition();
    const Vector3 pointer{p.x, p.y, 0.0f};
    if (Input::GetMouseButtonDown(0)) {
        StartTouchPosition = pointer;
        isInputActive = true;
    }
    // The drag is measured again in each frame until it is long enough. isInputActive then falls,
    // so the rest of the same drag cannot issue a second swipe; a new one needs a new press.
    if (Input::GetMouseButton(0) && !IsCollidingSides && isInputActive) {
        EndTouchPosition = pointer;
        const SwipeDirection swipe = ClassifyDrag(StartTouchPosition, pointer);
        if (swipe != SwipeDirection::Null) {
            PlayerSwipeDirection = swipe;
            isInputActive = false;
        }
    }
    if (Input::GetMouseButtonUp(0)) {
        ClearSwipe();
        isInputActive = false;
    }
}

void PlayerControllerScript::TouchInput()
{
    if (Input::touchCount() <= 0 || IsCollidingSides) {
        return;
    }
    const Engine::Touch touch = Input::GetTouch(0);
    const Vector3 pos{touch.position.x, touch.position.y, 0.0f};
    if (touch.phase == Engine::TouchPhase::Began) {
        StartTouchPosition = pos;
        isPlayerMoved = false;
    } else if (touch.phase == Engine::TouchPhase::Moved || touch.phase == Engine::TouchPhase::Ended) {
        EndTouchPosition = pos;
        // isPlayerMoved marks a touch that has already given its swipe. The next moved or ended
        // report clears the swipe, and the mark stays until a new touch begins.
        if (isPlayerMoved) {
            PlayerSwipeDirection = SwipeDirection::Null;
        } else {
            const SwipeDirection swipe = ClassifyTouch(StartTouchPosition, EndTouchPosition);
            if (swipe != SwipeDirection::Null) {
                PlayerSwipeDirection = swipe;
                isPlayerMoved = true;
            }
        }
    }
}

// Lets through only the gesture the tutorial is waiting for, and sets the time scale back to 1
// once it arrives. If the hint is not showing, every swipe is dropped. If it is showing with an
// action other than the four named here, any swipe is accepted.
void PlayerControllerScript::TutorialFilter()
{
    PlayerHost& host = Host();
    if (!host.TutorialIsShowing()) {
        PlayerSwipeDirection = SwipeDirection::Null;
    }
    const std::string action = host.TutorialAction();
    const SwipeDirection s = PlayerSwipeDirection;
    if ((action == "swipe-down" && s != SwipeDirection::Down) || (action == "swipe-up" && s != SwipeDirection::Up) ||
        (action == "swipe-right" && s != SwipeDirection::Right)) {
        PlayerSwipeDirection = SwipeDirection::Null;
    }
    if (action == "swipe-left") {
        if (PlayerSwipeDirection == SwipeDirection::Left) {
            Time::timeScale = 1.0f;
        } else {
            PlayerSwipeDirection = SwipeDirection::Null;
        }
    } else if (PlayerSwipeDirection != SwipeDirection::Null) {
        Time::timeScale = 1.0f;
    }
}

void PlayerControllerScript::TutorialProgress()
{
    const Vector3 pos = Position();
    // m_detectJump makes the report below happen once per jump: it is raised when an obstacle is
    // found under the character and lowered by JumpOrRoll on landing or by the start of a flight.
    if (PlayerProfile::ShouldShowTutorial() && !m_detectJump) {
        if (characterController) {
            Engine::RaycastHit hit;
            const Vector3 origin = pos + characterController->center;
            const std::uint32_t mask = Engine::LayerMask::GetMask({"Item"});
            if (mask != 0 && Engine::Physics::SphereCast(origin, characterController->height * 0.5f,
                                                         Vector3::up() * -5.0f, hit, 10.0f, mask)) {
                TrackItemContact* item = TrackItemContact::On(hit.gameObject());
                // The collider that was hit may sit on a child of the item, so the direct parent
                // is tried as well.
                if (!item && hit.transform() && hit.transform()->parent()) {
                    item = TrackItemContact::On(hit.transform()->parent()->gameObject());
                }
                if (item && item->ItemKind() == TrackItemContact::Obstacle) {
                    m_detectJump = true;
                    Host().UpdateTutorialOnInput(static_cast<int>(SwipeDirection::Up));
                }
            }
        }
        if (pos.z > kTutorialEndZ) {
            PlayerProfile::SetShouldShowTutorial(false);
            PlayerProfile::SetHasDoneTutorial(true);
        }
    }
    if (pos.z > kTutorialEndZ) {
        if (GameStats* stats = Host().PlayerGameStats()) {
            stats->shouldShowTutorial = false;
        }
    }
}

// --- Lanes, jumps and forward motion ----------------------------------------

void PlayerControllerScript::ChangePlayerLane()
{
    const int r = Engine::Random::Range(0, 6);
    GameAttribute& run = Run();
    // Sideways pace comes from the initial speed, not PlayerSpeed, so a sprint does not make lane
    // changes faster.
    slideSpeed = run.PlayerInitialSpeed;
    const Lane start = PlayerLane;
    Lane target = start;
    bool report = false;
    SwipeDirection reported = SwipeDirection::Null;
    // A swipe moves by one lane at most, and one that points outward from a side lane matches no
    // case, leaving target equal to start. Only the two moves with report set are passed on to the
    // tutorial.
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
        // Relies on the Lane values rising from left to right.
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
                if (r <= 2) {
                    Trigger("ShouldSpin");
                }
            }
        }
        if (Host().HasAnimationManager()) {
            Legacy(towardLeft ? PlayerHost::LegacyHandler::TurnLeft : PlayerHost::LegacyHandler::TurnRight);
        }
        // The swipe is not used up here. The input step or ResetSwipe has to clear it before the
        // next frame, or a Left from the right lane would go on through the middle to the left
        // lane.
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
    // Gives the sideways sign s and whether the lane is still to be reached. In the left lane at x
    // = -2 the character is short of -3.95, so s is -1; in the middle lane at the same x it has to
    // come back, so s is 1.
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
        // The lift goes into the sideways vector and is added to the vertical motion by
        // MovePlayerForward, so it is left out in a jump or flight. With slideSpeed 20,
        // MoveForwardFactor 0.25 and a move to the left on the ground, the local vector is (-20,
        // 5, 5).
        const float lift = (run.isJetPackOn || isJumping) ? 0.0f : 5.0f;
        HorizontalMoveDirectionVector =
            transform().TransformDirection({s * slideSpeed, lift, MoveForwardFactor * slideSpeed});
        if (shouldRotateOnLaneSwitch && PlayerModel) {
            const Vector3 look = transform().TransformDirection(
                {s * slideSpeed * rotationFactor, lift, MoveForwardFactor * slideSpeed});
            Engine::Transform& model = PlayerModel->transform();
            model.SetRotation(Quaternion::Slerp(model.rotation(), Quaternion::LookRotation(look), Time::deltaTime * 5.0f));
        }
        return;
    }
    // A vector that is not zero means the character was still moving sideways in the last frame,
    // so the flags are lowered once on arrival and not again at rest.
    if (!(HorizontalMoveDirectionVector == Vector3::zero())) {
        isSwitchingLanes = false;
        if (playerAnimator) {
            SetBool("MoveRight", false);
            SetBool("MoveLeft", false);
            Host().BoardStopTurning();
        }
    }
    HorizontalMoveDirectionVector = Vector3::zero();
    // Arriving ends a side bump early and gives the input back before the bump period runs out.
    IsCollidingSides = false;
    const Vector3 p = Position();
    // Closes the gap left by the arrival tolerance. It also runs while the character is at rest,
    // so x cannot drift away from the lane centre.
    SetPosition({LaneX(start), p.y, p.z});
    if (PlayerModel) {
        PlayerModel->transform().SetRotation(Quaternion::identity());
    }
}

void PlayerControllerScript::JumpOrRoll()
{
    GameAttribute& run = Run();
    // In flight neither jumps nor landings are handled here, which is why InitializeJetPack lowers
    // isJumping itself.
    if (run.isJetPackOn) {
        return;
    }
    PlayerHost& host = Host();
    if (PlayerSwipeDirection == SwipeDirection::Down) {
        if (host.HasAnimationManager()) {
            Legacy(PlayerHost::LegacyHandler::Roll);
        }
        if (playerAnimator) {
            // The swipe can arrive again during a roll; only the first one counts in the
            // statistics.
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
        // MovePlayerForward reads this in the same frame, while the controller is still grounded,
        // and sets the upward speed from PlayerVerticalSpeed.
        isJumping = true;
        JumpCount += 1.0f;
        float jumpValue = 0.0f;
        // Every third jump gets the other jump value: the counter goes 1, 2, 3, the third passes
        // 1.1 and starts again from 0. Reset leaves the counter alone, so the rhythm carries over
        // between runs.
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
        // Used up at once. Otherwise the same swipe could trigger the second jump in the next
        // frame, when the character is in the air.
        PlayerSwipeDirection = SwipeDirection::Null;
        host.UpdateTutorialOnInput(static_cast<int>(SwipeDirection::Up));
        if (run.isDoubleJumpOn) {
            ShouldJumpAgain = true;
        }
        return;
    }
    if (PlayerSwipeDirection == SwipeDirection::Down) {
        // A downward swipe in the air shortens the jump: with JumpAmount 10 it takes 30 off the
        // vertical speed.
        VerticalMoveDirectionVector.y += run.JumpAmount * -3.0f;
        SetBool("isJumping", false);
        host.PlaySound("Roll");
    } else if (PlayerSwipeDirection == SwipeDirection::Up && ShouldJumpAgain) {
        if (host.HasAnimationManager()) {
            Legacy(PlayerHost::LegacyHandler::JumpSecond, false);
        }
        // Assigned, not added, so the second jump is equally strong whether the character is
        // rising or falling. Clearing ShouldJumpAgain below limits it to one per jump from the
        // ground.
        VerticalMoveDirectionVector.y = run.JumpAmount * 1.15f;
        ShouldJumpAgain = false;
    }
    const bool pastStart = Position().z > host.PlayerStartPosition().z + 10.0f;
    if (playerAnimator && pastStart) {
        const Engine::AnimatorStateInfo info = playerAnimator->GetCurrentAnimatorStateInfo(0);
        // Off the ground but in no jump or roll state means the character is falling, for example
        // off an edge. AnimatorBookkeeping raises the flag again on landing.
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
    // A reference to the member, so in the air the speed carries over from frame to frame and
    // gravity adds up.
    Vector3& v = VerticalMoveDirectionVector;
    if (ControllerGrounded()) {
        // On the ground the vector is rebuilt in each frame, which discards the falling speed
        // gathered in the air.
        v = transform().forward() * run.PlayerSpeed;
        if (isJumping) {
            v.y = run.PlayerVerticalSpeed;
        }
    }
    if (run.isJetPackOn) {
        // With JetPackHeight 10 the character climbs at speed 10 until y reaches 12.3 and then
        // stays level. At the top only y is set, so the forward speed from the climb is kept.
        // While climbing, the line after the direction overwrites its y part.
        if (Position().y >= run.JetPackHeight + 2.3f) {
            v.y = 0.0f;
        } else {
            v = transform().TransformDirection({0.0f, -0.25f, 1.0f}) * run.PlayerSpeed;
            v.y = run.JetPackHeight;
        }
    } else {
        v.y -= run.gravity * Time::deltaTime;
    }
    // Checked before the move, so the collision flags still describe the previous one.
    CheckSideCollision();
    MoveController((v + HorizontalMoveDirectionVector) * Time::deltaTime);
    isGroundedWhenCaught = ControllerGrounded();
}

// Keeps isRolling and the lane flags in step with what the animator is really playing. It uses
// playerAnimator without a test, so it may be called only when there is one, as Update does.
void PlayerControllerScript::AnimatorBookkeeping()
{
    const Engine::AnimatorStateInfo current = playerAnimator->GetCurrentAnimatorStateInfo(0);
    if ((current.IsName("Roll") || current.IsName("Bike_slide")) && current.normalizedTime > 0.9f) {
        isRolling = false;
    }
    // Compared by the state's own name: the roll's name is all we keep.
    if (playerAnimator->GetNextAnimatorStateInfo(0).shortNameHash == slideHash) {
        isRolling = false;
    }
    if (current.IsName("JumpLeft")) {
        isRolling = false;
        // The lane flag falls shortly before the side jump ends, so that it is not still up when
        // the animator chooses its next state.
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
    if (ControllerGrounded()) {
        // Runs in each grounded frame, so a speed changed by a finished board or flight is
        // corrected on the next ground contact at the latest.
        Run().RestoreSpeedAfterSprint();
        if (Host().HasEvader()) {
            SetActive(Shadow, true);
        }
        SetBool("isGrounded", true);
        Host().BoardUpdateIsGrounded(true);
    }
}

// --- Contacts, side bumps and the life check --------------------------------

void PlayerControllerScript::OnTriggerEnter(Engine::Collider& other)
{
    if (!other.CompareTag("Item")) {
        return;
    }
    TrackItemContact* item = TrackItemContact::On(other.gameObject());
    if (!item || !item->IsItemActive()) {
        return;
    }
    // An item still being pulled in has to stop moving before it is used.
    if (item->IsAbsorbing()) {
        item->StopAbsorbing();
    }
    item->UseItem();
}

// Keeps statistics for contacts, told apart by the name of the collider object; throwing the
// runner back is the work of CheckSideCollision. A side contact is looked up on the parent, which
// carries the item. A train counts as both a train bump and a stumble, a signal only as a signal
// bump.
void PlayerControllerScript::OnControllerColliderHit(const Engine::ControllerColliderHit& hit)
{
    if (!hit.gameObject) {
        return;
    }
    GameStats* stats = Host().PlayerGameStats();
    const std::string& name = hit.gameObject->name();
    if (name == "SideCollider") {
        Engine::Transform* parent = hit.gameObject->transform().parent();
        TrackItemContact* item = parent ? TrackItemContact::On(parent->gameObject()) : nullptr;
        if (!item || !stats) {
            return;
        }
        const int kind = item->ItemKind();
        if (kind == TrackItemContact::Moving_Obstacle || kind == TrackItemContact::StaticTrain) {
            stats->UpdateBumpsTrainsBy(1);
        } else if (kind == TrackItemContact::Signal) {
            stats->UpdateBumpsSignalsBy(1);
        }
        if (kind == TrackItemContact::Obstacle || kind == TrackItemContact::Moving_Obstacle ||
            kind == TrackItemContact::StaticTrain) {
            stats->UpdateStumblesBy(1);
        }
    } else if (name == "TopCollider") {
        Host().ShakeCamera(false);
        Host().PlaySound("Thud");
        if (stats) {
            stats->UpdateStumblesBy(1);
            stats->UpdateDodgesBy(1);
        }
    }
}

void PlayerControllerScript::CheckSideCollision()
{
    using Engine::CollisionFlags;
    bool side = false;
    if (characterController) {
        const CollisionFlags f = characterController->collisionFlags();
        // An exact comparison: a side contact counts alone or together with the ground, but not in
        // combination with a contact from above.
        side = f == CollisionFlags::Sides || f == (CollisionFlags::Sides | CollisionFlags::Below);
    }
    const float x = Position().x;
    if (side && !IsCollidingSides) {
        // Heading for a side lane but not there yet, so the bump sends the character back to the
        // middle.
        if (PlayerLane == Lane::Left && x > -kSideLaneArrival) {
            BounceBack(0.0f, Lane::Middle, true, true);
        } else if (PlayerLane == Lane::Right && x < kSideLaneArrival) {
            BounceBack(0.0f, Lane::Middle, true, true);
        } else if (PlayerLane == Lane::Middle) {
            // Heading for the middle: the side x is still on tells where the character came from.
            // At x = -2 it was leaving the left lane and goes back to -4, and MoveRight is lowered
            // because that was its direction.
            if (x < -kMiddleTolerance) {
                BounceBack(-4.0f, Lane::Left, false, true);
            } else if (x > kMiddleTolerance) {
                BounceBack(4.0f, Lane::Right, true, false);
            }
        }
    }
    // Free-running: a bump late in the period clears soon after it happened.
    InputDelayTimer += Time::deltaTime;
    if (InputDelayTimer >= kBumpPeriod) {
        InputDelayTimer = 0.0f;
        IsCollidingSides = false;
        Host().ShowDizzyFX(false);
    }
}

void PlayerControllerScript::BounceBack(float targetX, Lane lane, bool clearLeft, bool clearRight)
{
    IsCollidingSides = true;
    Host().PlaySound("Thud");
    Host().ShakeCamera(false);
    Host().ShowDizzyFX(true);
    PlayerLane = lane;
    if (clearLeft) {
        SetBool("MoveLeft", false);
    }
    if (clearRight) {
        SetBool("MoveRight", false);
    }
    const Vector3 p = Position();
    // slideSpeed serves here as a distance for a single call, not as a speed times the frame time.
    // A gap of 2 with slideSpeed 18 is therefore closed at once.
    SetPosition(Vector3::MoveTowards(p, {targetX, p.y, p.z}, slideSpeed));
}

// Decides what running out of life means, and the order is the rule: an active board saves first,
// then the tutorial restarts, then the next team character takes over, and only then does the run
// end.
void PlayerControllerScript::LifeCheck()
{
    GameAttribute& run = Run();
    if (run.PlayerLife > 0.0f) {
        return;
    }
    PlayerHost& host = Host();
    if (run.isBoardOn) {
        host.SaveOnBoardActive();
    } else if (PlayerProfile::ShouldShowTutorial()) {
        host.RestartTutorial();
    } else if (run.CharacterLife > 0.0f) {
        host.ShowNextCharacter();
    } else if ((run.IsHitByMovingObstacle || run.HitBuildingEdge) && run.GameResult == GameAttribute::Result::Null) {
        // With the gate closed Update no longer gets here, and the Null test above also keeps the
        // ending from starting twice. If both causes are set, the moving obstacle decides the
        // sequence.
        m_fixedUpdate = false;
        run.GameResult = GameAttribute::Result::Lose;
        SetActive(Shadow, false);
        if (run.IsHitByMovingObstacle) {
            Restart("ShowPlayerDeath");
        } else {
            Restart("ShowPlayerFall");
        }
        run.IsHitByMovingObstacle = false;
    }
}

Engine::Routine PlayerControllerScript::ShowPlayerDeath()
{
    PlayerHost& host = Host();
    // Saved before the body is thrown, because a revive puts the character back here.
    LastPlayerPosition = Position();
    if (GameStats* stats = host.PlayerGameStats()) {
        stats->run_end_time = runTime;
    }
    SetBool("Dead", true);
    Legacy(PlayerHost::LegacyHandler::Dead);
    if (host.HasRunner() && host.RunnerIsFollowing()) {
        host.RunnerCatchNow();
    }
    // Twenty units behind the main camera, read before the camera stops following.
    const float z0 = host.MainCameraPosition().z - 20.0f;
    host.SetCameraShouldFollow(false);
    const Vector3 cam = host.FollowCameraPosition();
    const Vector3 target{cam.x, cam.y + 10.0f, z0};
    const float gravity = Run().gravity;
    // The launch speed that reaches PlayerFlickHeight under gravity: a height of 5 with gravity 10
    // gives 10. It shapes only the direction the model faces; the path itself comes from
    // SmoothDamp. In this example the model tips from upward to downward after one second.
    const float v = std::sqrt(PlayerFlickHeight * 2.0f * gravity);
    const float b = Run().PlayerInitialSpeed * 0.1f;
    float t = 0.0f;
    host.MoveBackCamera(0.0f);
    while (true) {
        t += Time::deltaTime;
        Vector3 dir = -transform().forward() * b;
        dir.y = v - gravity * t;
        const Vector3 p = Vector3::SmoothDamp(Position(), target, moveVelocity, 0.4f, Time::deltaTime);
        SetPosition(p);
        if (PlayerModel) {
            PlayerModel->transform().SetRotation(Quaternion::LookRotation(dir));
        }
        // SmoothDamp only approaches its target, so the loop ends within 0.05 of it. The body then
        // returns to the start position before the game over call.
        if (p.z - z0 < 0.05f) {
            SetPosition(host.PlayerStartPosition());
            break;
        }
        co_await Engine::NextFrame{};
    }
    co_await Engine::NextFrame{};
    co_await Engine::WaitForSeconds{1.0f};
    Host().ShowGameOver();
    if (PlayerModel) {
        PlayerModel->transform().SetRotation(Quaternion::identity());
    }
}

Engine::Routine PlayerControllerScript::ShowPlayerFall()
{
    PlayerHost& host = Host();
    const Vector3 start = Position();
    LastPlayerPosition = start;
    if (GameStats* stats = host.PlayerGameStats()) {
        stats->run_end_time = runTime;
    }
    SetBool("Dead", true);
    Legacy(PlayerHost::LegacyHandler::Dead);
    // The fall aims 4 units down and slightly back, and height alone decides when it is over.
    // Unlike ShowPlayerDeath, this sequence sets the revive offer itself before the game over
    // interface opens.
    const float z0 = start.z - 0.2f;
    const float y0 = start.y - 4.0f;
    host.SetCameraShouldFollow(false);
    const Vector3 target{host.FollowCameraPosition().x, y0, z0};
    host.MoveBackCamera(8.0f);
    co_await Engine::WaitForSeconds{0.2f};
    while (true) {
        const Vector3 p = Vector3::SmoothDamp(Position(), target, moveVelocity, 0.4f, Time::deltaTime);
        SetPosition(p);
        if (p.y - y0 < 0.05f) {
            SetPosition(host.PlayerStartPosition());
            break;
        }
        co_await Engine::NextFrame{};
    }
    co_await Engine::NextFrame{};
    co_await Engine::WaitForSeconds{1.0f};
    Host().SetShowSaveMe(true);
    Host().SetShowSumGUI(true);
    Host().InterfaceShowGameOver();
}

void PlayerControllerScript::ShowPlayerCaught()
{
    PlayerHost& host = Host();
    host.SetShowSaveMe(true);
    // A step too small to see, made because Update has stopped moving the controller; the ground
    // contact is read straight after it.
    MoveController(transform().forward() * 0.0001f * Time::deltaTime);
    isGroundedWhenCaught = ControllerGrounded();
    host.SetCameraShouldFollow(false);
    if (GameStats* stats = host.PlayerGameStats()) {
        stats->run_end_time = runTime;
    }
    const Vector3 p = Position();
    // The character is put in the centre of its lane even if it was caught halfway there. Caught
    // in the air, it is set to the start height instead of being left hanging.
    const Vector3 placed{LaneX(PlayerLane), isGroundedWhenCaught ? p.y : StartY(), p.z};
    SetPosition(placed);
    if (PlayerModel) {
        PlayerModel->transform().SetRotation(Quaternion::identity());
    }
    LastPlayerPosition = placed;
    IsCollidingSides = false;
    host.ShowDizzyFX(false);
    host.MoveBackCamera(0.0f);
    SetBool("isCaught", true);
    SetBool("MoveLeft", false);
    SetBool("MoveRight", false);
}

// Returns to the start of the track, whereas ResetAfterSecondLife puts the character back where it
// was lost.
void PlayerControllerScript::ResetPlayerAfterDeath()
{
    SetBool("Dead", false);
    SetBool("isCaught", false);
    Legacy(PlayerHost::LegacyHandler::Run, false);
    SetPosition(Host().PlayerStartPosition());
    isGroundedWhenCaught = true;
}

void PlayerControllerScript::ResetAfterSecondLife()
{
    CancelInvoke();
    // The CancelInvoke above also removed the end of the board's cool-down. Without a new one
    // isBoardStarted would stay set and StartBoard would refuse every later board.
    if (Run().isBoardStarted) {
        Invoke("StopBoardCoolDown", 5.0f);
    }
    isGroundedWhenCaught = true;
    isPlayerMoved = IsCollidingSides = false;
    Host().ShowDizzyFX(false);
    InputDelayTimer = DoubleJumpTime = SprintTime = 0.0f;
    ShouldJumpAgain = false;
    if (Host().HasAnimationManager()) {
        Host().StopLegacyAnimation();
        Host().SetLegacyHandler(PlayerHost::LegacyHandler::Run, false);
    }
    SetBool("Dead", false);
    SetBool("isCaught", false);
    SetBool("IsRunning", true);
    SetBool("isJumping", false);
    // The countdown routines are not stopped here. With their time at 0 they finish by themselves
    // and run their normal closing code.
    ScoreMultiplyTime = MagnetTime = JetPackTime = BoardTime = 0.0f;
    isRolling = false;
    SetActive(MagnetCollider, false);
    SetActive(JetPack, false);
    SetActive(Magnet, false);
    // Someone lost below the start height is lifted to it, so the run does not resume under the
    // track.
    LastPlayerPosition.y = std::max(LastPlayerPosition.y, StartY());
    SetPosition(LastPlayerPosition);
}

void PlayerControllerScript::ResumeGameAfterDeath(bool didHitBuilding)
{
    // Reset puts the lane back to Middle, so the old one is carried across it.
    const Lane kept = PlayerLane;
    Reset();
    PlayerLane = kept;
    Host().ShowOutfitProp(true);
    CancelInvoke();
    StopBoardCoolDown();
    if (didHitBuilding) {
        Restart("ShowCharacterJumpToLife");
        return;
    }
    // x starts at 0 while the lane is kept, so the lane step steers from the middle to that lane:
    // with Right kept, x = 0 is below 3.95 and the character moves right.
    SetPosition({0.0f, LastPlayerPosition.y, LastPlayerPosition.z});
    StartRunning();
}

Engine::Routine PlayerControllerScript::ShowCharacterJumpToLife()
{
    PlayerHost& host = Host();
    LastPlayerPosition.y = std::max(LastPlayerPosition.y, StartY());
    const Vector3 now = Position();
    // The goal is the place where the character stands now, with only the height taken from
    // LastPlayerPosition. It is then moved close to the camera and glides from there into the
    // picture.
    const Vector3 target{now.x, LastPlayerPosition.y, now.z};
    const Vector3 cam = host.FollowCameraPosition();
    SetPosition({now.x, cam.y - 0.5f, cam.z - 0.5f});
    co_await Engine::WaitForSeconds{0.2f};
    if (playerAnimator) {
        host.ShowOutfitProp(true);
        SetBool("IsRunning", true);
        SetBool("isJumping", true);
        Trigger("ShouldJump");
    }
    while (true) {
        const Vector3 p = Vector3::SmoothDamp(Position(), target, moveVelocity, 0.1f, Time::deltaTime);
        SetPosition(p);
        // Only z decides when the jump is over, with a full unit to spare; the assignment after
        // the loop sets the exact place.
        if (std::fabs(p.z - target.z) <= 1.0f) {
            break;
        }
        co_await Engine::NextFrame{};
    }
    SetPosition(target);
    Host().SetCameraShouldFollow(true);
    StartRunning();
}

// Uses the revive entrance for a change of outfit. The movement routine rests meanwhile and is
// started again by StartRunning at the end of that entrance.
void PlayerControllerScript::ShowOutfitSwitch()
{
    StopCoroutine("UpdatePlayerMovement");
    Restart("ShowCharacterJumpToLife");
}

// Sets lane and x together, so the change is immediate. PlaceInRight changes only the lane and
// height and leaves x to the lane step.
void PlayerControllerScript::PlaceInCenter()
{
    PlayerLane = Lane::Middle;
    LastPlayerPosition.y = std::max(LastPlayerPosition.y, StartY());
    SetPosition({0.0f, StartY(), Position().z});
}

void PlayerControllerScript::PlaceInRight()
{
    PlayerLane = Lane::Right;
    const Vector3 p = Position();
    SetPosition({p.x, StartY(), p.z});
}

// --- Power-ups and the board --------------------------------------------------

float PlayerControllerScript::UpgradeDuration(std::string_view pickupId)
{
    // An unknown pickup, or one without a current level, gives 0, and a countdown started with
    // that ends at its first check.
    if (const auto pickup = PickupManager::GetPickupForId(pickupId)) {
        if (const auto level = pickup->CurrentLevel()) {
            return level->Duration();
        }
    }
    return 0.0f;
}

void PlayerControllerScript::StartDoubleJump(float DoubleJumpDuration)
{
    DoubleJumpTime = DoubleJumpDuration;
    Run().isDoubleJumpOn = true;
    Restart("CheckIfDoubleJumpDone");
}

Engine::Routine PlayerControllerScript::CheckIfDoubleJumpDone()
{
    // The remaining time is a member, not a local, so other code can lengthen or end the effect
    // while the routine waits. The other countdowns here work the same way.
    while (DoubleJumpTime > 0.0f) {
        DoubleJumpTime -= Time::deltaTime;
        co_await Engine::NextFrame{};
    }
    Run().isDoubleJumpOn = false;
}

void PlayerControllerScript::StartSprint(float SprintDuration, float SprintSpeed)
{
    Run().PlayerSpeed = SprintSpeed;
    Run().isSprintOn = true;
    SprintTime = SprintDuration;
    Restart("CheckIfSprintDone");
}

Engine::Routine PlayerControllerScript::CheckIfSprintDone()
{
    while (SprintTime > 0.0f) {
        SprintTime -= Time::deltaTime;
        co_await Engine::NextFrame{};
    }
    Run().isSprintOn = false;
    Run().RestoreSpeedAfterSprint();
}

void PlayerControllerScript::StartScoreMultiply(float duration, float ScoreMultiplyValue)
{
    ScoreMultiplyTime = ScoreMultiplyTotalTime = duration;
    Run().ScoreMultiplyValue = ScoreMultiplyValue;
    Host().ShowMultiplierBlinking(true);
    Restart("CheckIfScoreMultiplyDone");
}

Engine::Routine PlayerControllerScript::CheckIfScoreMultiplyDone()
{
    while (ScoreMultiplyTime > 0.0f) {
        ScoreMultiplyTime -= Time::deltaTime;
        co_await Engine::NextFrame{};
    }
    Run().ScoreMultiplyValue = 1.0f;
    Run().isScoreMultiplyOn = false;
    Host().ShowMultiplierBlinking(false);
}

void PlayerControllerScript::StopScoreMultiplier()
{
    Run().ScoreMultiplyValue = 1.0f;
    Run().UpdateMulitplier();
    Run().isScoreMultiplyOn = false;
    Host().ShowMultiplierBlinking(false);
    StopCoroutine("CheckIfScoreMultiplyDone");
}

void PlayerControllerScript::StartMagnet(float MagnetDuration)
{
    if (Run().isMagnetOn) {
        // A second magnet extends the first: with 3 of 10 seconds left, another 10 gives 13
        // remaining out of a total of 20.
        MagnetTime += MagnetDuration;
        MagnetTotalTime += MagnetDuration;
    } else {
        SetBool("IsMagnetOn", true);
        Run().isMagnetOn = true;
        MagnetTime = MagnetTotalTime = MagnetDuration;
        SetActive(MagnetCollider, true);
        SetActive(Magnet, true);
    }
    Restart("CheckIfMagnetDone");
}

void PlayerControllerScript::UpdateMagnetTime(float duration)
{
    // Adds time but starts no countdown, so it has an effect only while the magnet is running.
    MagnetTime += duration;
    MagnetTotalTime += duration;
}

Engine::Routine PlayerControllerScript::CheckIfMagnetDone()
{
    while (MagnetTime > 0.0f) {
        MagnetTime -= Time::deltaTime;
        co_await Engine::NextFrame{};
    }
    Run().isMagnetOn = false;
    SetActive(MagnetCollider, false);
    SetActive(Magnet, false);
    SetBool("IsMagnetOn", false);
}

void PlayerControllerScript::StopMagnet()
{
    // Repeats the closing steps of CheckIfMagnetDone, because a routine that is stopped never
    // reaches them.
    Run().isMagnetOn = false;
    SetActive(MagnetCollider, false);
    SetActive(Magnet, false);
    SetBool("IsMagnetOn", false);
    StopCoroutine("CheckIfMagnetDone");
}

void PlayerControllerScript::InitializeJetPack(float duration)
{
    PlayerHost& host = Host();
    // JumpOrRoll returns early during a flight and cannot clear these, so a flight begun in the
    // middle of a jump would otherwise keep them raised.
    isJumping = false;
    m_detectJump = false;
    didClearForJetPack = false;
    if (host.HasRunner()) {
        host.RunnerStopFollowing();
    }
    SetBool("IsFlying", true);
    Trigger("StartFlying");
    host.PlayLoopAudio("Rocket");
    Run().isJetPackOn = true;
    JetPackTime = JetPackTotalTime = duration;
    SetActive(JetPack, true);
    host.ShowBoard(false);
    StartZPosOnJetPack = Position().z;
    TotalJetPackDist = Run().JetPackDistance(JetPackTotalTime);
    host.ClearFloorForJetPack();
}

// A flight under way is extended instead of started again. InitializeJetPack does not start the
// countdown; that is done by StartJetPackCounter, and until it runs the flight time does not fall.
void PlayerControllerScript::StartJetPack(float duration)
{
    if (Run().isJetPackOn) {
        UpdateHeadStart(duration);
    } else {
        InitializeJetPack(duration);
    }
}

void PlayerControllerScript::StartHeadStart(float duration)
{
    Run().isHeadStartOn = true;
    InitializeJetPack(duration);
    StartJetPackCounter();
}

void PlayerControllerScript::UpdateHeadStart(float duration)
{
    JetPackTime += duration;
    JetPackTotalTime += duration;
    // Worked out again from the whole flight time, not the added part, because the distance is
    // counted from StartZPosOnJetPack.
    TotalJetPackDist = Run().JetPackDistance(JetPackTotalTime);
    didClearForJetPack = false;
    Host().ClearFloorForJetPack();
    StartJetPackCounter();
}

void PlayerControllerScript::StartJetPackCounter()
{
    Restart("CheckIfJetPackDone");
}

Engine::Routine PlayerControllerScript::CheckIfJetPackDone()
{
    // Runs while the time is still at 0, so a flight always ends below it.
    while (JetPackTime >= 0.0f) {
        JetPackTime -= Time::deltaTime;
        co_await Engine::NextFrame{};
    }
    JetPackDone();
}

void PlayerControllerScript::JetPackDone()
{
    PlayerHost& host = Host();
    GameAttribute& run = Run();
    host.StopLoopSound();
    SetActive(JetPack, false);
    run.isJetPackOn = false;
    host.SetCameraShouldFollow(true);
    if (run.isHeadStartOn) {
        run.isHeadStartOn = false;
        Orvel::MessageBroker::Publish(Orvel::Messages::InGameHeadStartDone);
    }
    Run().RestoreSpeedAfterSprint();
    SetBool("IsFlying", false);
    // The ride was only paused and hidden by the flight, so its sound, board and animation are
    // brought back.
    if (run.isBoardOn) {
        host.PlayLoopAudio(host.BoardRunningSound());
        host.ShowBoard(true);
        host.BoardStartFrisbee();
        Trigger("StartFrisbee");
        SetBool("IsFrisbeeOn", true);
    }
}

// Breaks a flight off without JetPackDone: the head start message is not sent and a hidden board
// is not shown again.
void PlayerControllerScript::StopRocketPowers()
{
    Run().isHeadStartOn = false;
    Run().isJetPackOn = false;
    StopCoroutine("CheckIfJetPackDone");
}

void PlayerControllerScript::StartScoreBoost(float value)
{
    Run().isScoreBoostOn = true;
    Run().ScoreBoostValue += value;
}

void PlayerControllerScript::UpdateScoreBoostBy(float value) { Run().ScoreBoostValue += value; }

void PlayerControllerScript::StartBoard(float duration)
{
    GameAttribute& run = Run();
    // isBoardOn covers the ride alone, but isBoardStarted stays set until the cool-down ends, so
    // it blocks a new board during both.
    if (run.isJetPackOn || run.isBoardStarted) {
        return;
    }
    PlayerHost& host = Host();
    StopCoroutine("CheckIfBoardDone");
    host.PlaySound("Power");
    SetBool("IsFrisbeeOn", true);
    Trigger("StartFrisbee");
    run.isBoardOn = true;
    run.isBoardStarted = true;
    Run().RestoreSpeedAfterSprint();
    host.ShowBoard(true);
    host.StartBoardTrail(true);
    BoardTime = BoardTotalTime = duration;
    didCrashBoard = false;
    Restart("CheckIfBoardDone");
}

Engine::Routine PlayerControllerScript::CheckIfBoardDone()
{
    while (BoardTime > 0.0f) {
        // A flight holds the ride: the board is hidden under the jetpack.
        if (!Run().isJetPackOn) {
            BoardTime -= Time::deltaTime;
        }
        co_await Engine::NextFrame{};
    }
    BoardDone();
}

void PlayerControllerScript::BoardDone()
{
    PlayerHost& host = Host();
    SetBool("IsFrisbeeOn", false);
    if (!didCrashBoard) {
        if (GameStats* stats = host.PlayerGameStats()) {
            stats->UpdateBoardsNotCrashedBy(1);
        }
    }
    // The speed is recomputed while the ride still counts; the next grounded
    // frame recomputes it without the board.
    Run().RestoreSpeedAfterSprint();
    host.ResetBoardTapCount();
    host.ShowBoard(false);
    host.StopLoopSound();
    Run().isBoardOn = false;
    host.StartBoardTrail(false);
    // Leaves a single pending end of the cool-down. With a recover factor of 2 it comes after 7
    // seconds, the same figure the countdown display is given.
    CancelInvoke("StopBoardCoolDown");
    const float cooldown = host.BoardRecoverSpeedFactor() + 5.0f;
    host.BoardShowCountDown(cooldown);
    Invoke("StopBoardCoolDown", cooldown);
}

void PlayerControllerScript::StopBoardCoolDown()
{
    PlayerHost& host = Host();
    // From here StartBoard accepts a new board again.
    Run().isBoardStarted = false;
    host.BoardHideCounter();
    SetBool("IsFrisbeeOn", false);
    host.StopLoopSound();
    host.ShowBoard(false);
    Run().RestoreSpeedAfterSprint();
}

// Ends the magnet, flight and score multiplier. Board, sprint and double jump are left running.
void PlayerControllerScript::StopPowers()
{
    StopMagnet();
    StopRocketPowers();
    StopScoreMultiplier();
}

// --- Small helpers -------------------------------------------------------------

GameAttribute& PlayerControllerScript::Run()
{
    // Without a run-state record the controller still moves, on a record of its own.
    static GameAttribute detached;
    // The record can change between frames, so a routine should call Run() again after a wait
    // instead of keeping the reference. The fallback is one static object shared by all
    // controllers and keeps its values between calls.
    return GameAttribute::instance ? *GameAttribute::instance : detached;
}

void PlayerControllerScript::SetBool(std::string_view name, bool value)
{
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
    // Without a controller the answer is false, so the movement code treats the character as being
    // in the air.
    return characterController && characterController->isGrounded();
}

void PlayerControllerScript::MoveController(Vector3 motion)
{
    if (characterController) {
        characterController->Move(motion);
    } else {
        // Moves the transform directly, with no collision test.
        transform().SetPosition(transform().position() + motion);
    }
}
