// The avatar's contacts: item pickups, side bumps, death, the catch, and
// where the character is placed after a death, a catch or a revive.

#include "run/player/PlayerControllerScript.h"

#include "run/player/TrackItemContact.h"

#include "profile/GameStats.h"
#include "profile/PlayerProfile.h"

#include "platform/engine/Animator.h"
#include "platform/engine/CharacterController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

#include <algorithm>
#include <cmath>

using Engine::Quaternion;
using Engine::Time;
using Engine::Vector3;

namespace {

constexpr float kBumpPeriod = 2.0f;

}  // namespace

// --- Contacts, side bumps and the life check --------------------------------

void PlayerControllerScript::OnTriggerEnter(Engine::Collider& other)
{
    // A trigger contact counts when the collider is tagged "Item" and its own object carries a
    // track item that is still active; anything else passes without effect.
    if (!other.CompareTag("Item")) {
        return;
    }
    TrackItemContact* item = TrackItemContact::On(other.gameObject());
    if (!item || !item->IsItemActive()) {
        return;
    }
    // The order matters: absorbing is stopped, a building is noted, and UseItem comes last, so
    // whatever UseItem sets off already finds didHitBuilding raised.
    if (item->IsAbsorbing()) {
        item->StopAbsorbing();
    }
    if (item->ItemKind() == TrackItemContact::Building) {
        didHitBuilding = true;
    }
    item->UseItem();
}

void PlayerControllerScript::OnControllerColliderHit(const Engine::ControllerColliderHit& hit)
{
    if (!hit.gameObject) {
        return;
    }
    // Solid contacts are told apart by the name of the object that was hit, not by its tag. Stats
    // may be missing, so they are checked before each use.
    GameStats* stats = Host().PlayerGameStats();
    const std::string& name = hit.gameObject->name();
    if (name == "SideCollider") {
        // A side collider is a child of its track item, so the item is looked up on the parent.
        // The side branch does nothing but count, so without a parent, an item or stats there is
        // nothing left to do.
        Engine::Transform* parent = hit.gameObject->transform().parent();
        TrackItemContact* item = parent ? TrackItemContact::On(parent->gameObject()) : nullptr;
        if (!item || !stats) {
            return;
        }
        // One contact can raise two counters. A moving obstacle or a static train counts as a
        // train bump and as a stumble, a signal as a signal bump alone, and a plain obstacle as a
        // stumble alone.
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
        // The shake and the thud do not depend on stats; the counters below do.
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
        // The flags are compared whole, not tested bit by bit: a side contact counts alone or
        // together with ground contact, but not when some further flag is set.
        side = f == CollisionFlags::Sides || f == (CollisionFlags::Sides | CollisionFlags::Below);
    }
    const float x = Position().x;
    // IsCollidingSides lets one bump through and then blocks the next until the timer below clears
    // it; otherwise a character still pressed against the obstacle would bounce on every frame. In
    // a side lane, a bounce needs the character to be short of that lane: with PlayerLane Left, x
    // = -2 sends him back to the middle, while at x = -4 he has arrived and the contact is
    // ignored.
    if (side && !IsCollidingSides) {
        if (PlayerLane == Lane::Left && x > -kSideLaneArrival) {
            BounceBack(0.0f, Lane::Middle, true, true);
        } else if (PlayerLane == Lane::Right && x < kSideLaneArrival) {
            BounceBack(0.0f, Lane::Middle, true, true);
        } else if (PlayerLane == Lane::Middle) {
            // On the way to the middle, the sign of x tells which side he came from: x = -2
            // returns him to the left lane at -4. Within 0.5 of the centre he counts as arrived
            // and stays. Only the animation flag of the interrupted move is cleared.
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
    // While this is set, the keyboard, mouse and touch readers accept no new swipe, so the player
    // cannot steer back into the obstacle until the bump is released.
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
    // slideSpeed serves here as a distance for this one call and is not scaled by frame time. At
    // its default of 18 it is larger than the 4 units between neighbouring lanes, so the character
    // lands on targetX at once, with height and depth unchanged.
    SetPosition(Vector3::MoveTowards(p, {targetX, p.y, p.z}, slideSpeed));
}

void PlayerControllerScript::LifeCheck()
{
    // Acts once PlayerLife has dropped to 0 or below, and takes the first case that applies: a
    // board ride saves the run, then the tutorial restarts, then a remaining character life brings
    // the next character. The run is lost only when none of these holds.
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
        // Setting the result to Lose closes the Null check above, so later calls do not start a
        // second death routine. If both causes are set, the moving obstacle decides which routine
        // plays.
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
    // The position is saved before the flight below moves the character, because the revive places
    // him from LastPlayerPosition.
    LastPlayerPosition = Position();
    if (GameStats* stats = host.PlayerGameStats()) {
        stats->run_end_time = runTime;
    }
    SetBool("Dead", true);
    Legacy(PlayerHost::LegacyHandler::Dead);
    if (RunLinks::chaser && RunLinks::chaser->IsFollowing()) {
        RunLinks::chaser->ImmediatelyCatchTarget();
    }
    // The character is thrown back past the camera: the target lies 20 units behind the main
    // camera and 10 above the follow camera. With the main camera at z = 100, z0 is 80 and the
    // flight ends below z = 80.05.
    const float z0 = host.MainCameraPosition().z - 20.0f;
    host.SetCameraShouldFollow(false);
    const Vector3 cam = host.FollowCameraPosition();
    const Vector3 target{cam.x, cam.y + 10.0f, z0};
    const float gravity = Run().gravity;
    // Launch speed that would carry a body up to PlayerFlickHeight, from v = sqrt(2 * g * h). With
    // a height of 2.5 and a gravity of 20 it is sqrt(100) = 10.
    const float v = std::sqrt(PlayerFlickHeight * 2.0f * gravity);
    const float b = Run().PlayerInitialSpeed * 0.1f;
    float t = 0.0f;
    host.MoveBackCamera(0.0f);
    while (true) {
        t += Time::deltaTime;
        // This thrown arc only turns the model; the position comes from SmoothDamp. With v = 10
        // and gravity 20 the model faces upwards at first, is level at t = 0.5 and tips downwards
        // after that.
        Vector3 dir = -transform().forward() * b;
        dir.y = v - gravity * t;
        const Vector3 p = Vector3::SmoothDamp(Position(), target, moveVelocity, 0.4f, Time::deltaTime);
        SetPosition(p);
        if (PlayerModel) {
            PlayerModel->transform().SetRotation(Quaternion::LookRotation(dir));
        }
        // SmoothDamp closes in on its target ever more slowly, so a small margin ends the loop
        // instead of an exact match.
        if (p.z - z0 < 0.05f) {
            SetPosition(host.PlayerStartPosition());
            break;
        }
        co_await Engine::NextFrame{};
    }
    co_await Engine::NextFrame{};
    co_await Engine::WaitForSeconds{1.0f};
    Host().ShowGameOver();
    // The loop leaves the model turned along its last direction, so it is set straight again.
    if (PlayerModel) {
        PlayerModel->transform().SetRotation(Quaternion::identity());
    }
}

Engine::Routine PlayerControllerScript::ShowPlayerFall()
{
    PlayerHost& host = Host();
    // The fall goes 4 units down and 0.2 back from where the character stood, and height alone
    // decides its end: from y = 110 it stops below 106.05. The start is saved first, for the
    // revive.
    const Vector3 start = Position();
    LastPlayerPosition = start;
    if (GameStats* stats = host.PlayerGameStats()) {
        stats->run_end_time = runTime;
    }
    SetBool("Dead", true);
    Legacy(PlayerHost::LegacyHandler::Dead);
    const float z0 = start.z - 0.2f;
    const float y0 = start.y - 4.0f;
    host.SetCameraShouldFollow(false);
    const Vector3 target{host.FollowCameraPosition().x, y0, z0};
    host.MoveBackCamera(8.0f);
    co_await Engine::WaitForSeconds{0.2f};
    while (true) {
        // moveVelocity is a member because SmoothDamp needs the speed it reached on the previous
        // frame; the flight, the fall and the jump back to life share it.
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
    // Both flags are set before the game-over call, so they are in place when it runs.
    Host().SetShowSaveMe(true);
    Host().SetShowSumGUI(true);
    Host().InterfaceShowGameOver();
}

void PlayerControllerScript::ShowPlayerCaught()
{
    PlayerHost& host = Host();
    host.SetShowSaveMe(true);
    // A character controller reports ground contact from its last move, so a negligible move is
    // made just before the state is read.
    MoveController(transform().forward() * 0.0001f * Time::deltaTime);
    isGroundedWhenCaught = ControllerGrounded();
    host.SetCameraShouldFollow(false);
    if (GameStats* stats = host.PlayerGameStats()) {
        stats->run_end_time = runTime;
    }
    const Vector3 p = Position();
    // The catch snaps him to the centre of his lane, for example x = 4 in the right one. On the
    // ground he keeps his height; caught in the air he is put at the start height.
    const Vector3 placed{LaneX(PlayerLane), isGroundedWhenCaught ? p.y : StartY(), p.z};
    SetPosition(placed);
    if (PlayerModel) {
        PlayerModel->transform().SetRotation(Quaternion::identity());
    }
    // The corrected place is saved, not the one where he was caught, so a revive begins from the
    // lane centre.
    LastPlayerPosition = placed;
    IsCollidingSides = false;
    host.ShowDizzyFX(false);
    host.MoveBackCamera(0.0f);
    SetBool("isCaught", true);
    SetBool("MoveLeft", false);
    SetBool("MoveRight", false);
}

void PlayerControllerScript::ResetPlayerAfterDeath()
{
    // Undoes both ways a run can end, death and catch, and moves the character to the run's start.
    // LastPlayerPosition is left alone, so a revive can still use it.
    SetBool("Dead", false);
    SetBool("isCaught", false);
    Legacy(PlayerHost::LegacyHandler::Run, false);
    SetPosition(Host().PlayerStartPosition());
    isGroundedWhenCaught = true;
}

void PlayerControllerScript::ResetAfterSecondLife()
{
    // This drops every pending delayed call, including the end of a board cooldown. It is
    // therefore scheduled again for 5 s from now; without it isBoardStarted would stay set and
    // StartBoard would keep refusing.
    CancelInvoke();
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
    // Zeroing a time does not stop its countdown. One that is still running finds 0 on its next
    // frame and carries out its normal ending; the jetpack's takes one more step first.
    ScoreMultiplyTime = MagnetTime = JetPackTime = BoardTime = 0.0f;
    isRolling = false;
    SetActive(MagnetCollider, false);
    SetActive(JetPack, false);
    SetActive(Magnet, false);
    // A character who went down below the start height comes back at that height; a higher one
    // keeps his own.
    LastPlayerPosition.y = std::max(LastPlayerPosition.y, StartY());
    // The resume piece starts half a piece behind the run's start when the
    // hero went down on the first one, and behind the start the follow
    // camera waits for him: he would run unseen until he got there.
    LastPlayerPosition.z = std::max(LastPlayerPosition.z, Host().PlayerStartPosition().z);
    SetPosition(LastPlayerPosition);
}

void PlayerControllerScript::ResumeGameAfterDeath(bool didHitBuilding)
{
    // The lane is carried across Reset so that the reset cannot change it.
    const Lane kept = PlayerLane;
    Reset();
    PlayerLane = kept;
    Host().ShowOutfitProp(true);
    CancelInvoke();
    // CancelInvoke has just dropped the delayed end of the cooldown, so it is done here directly
    // and the board can be started again.
    StopBoardCoolDown();
    // After a building hit the jump routine places the character and starts the run itself, hence
    // the return. Otherwise he is put at x = 0, at his last height and depth, and runs at once.
    if (didHitBuilding) {
        Restart("ShowCharacterJumpToLife");
        return;
    }
    SetPosition({0.0f, LastPlayerPosition.y, LastPlayerPosition.z});
    StartRunning();
}

Engine::Routine PlayerControllerScript::ShowCharacterJumpToLife()
{
    PlayerHost& host = Host();
    // The character starts just below and behind the follow camera and glides to the target: the x
    // and z he had on entry, at his last height but not below the start height.
    LastPlayerPosition.y = std::max(LastPlayerPosition.y, StartY());
    const Vector3 now = Position();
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
        // Depth alone ends the glide: with a target at z = 50 it stops between 49 and 51. The
        // remaining distance is closed by setting the exact target below.
        if (std::fabs(p.z - target.z) <= 1.0f) {
            break;
        }
        co_await Engine::NextFrame{};
    }
    SetPosition(target);
    Host().SetCameraShouldFollow(true);
    StartRunning();
}

void PlayerControllerScript::ShowOutfitSwitch()
{
    // The movement routine is stopped first, because it would move the character while the jump is
    // placing him. The jump ends by calling StartRunning.
    StopCoroutine("UpdatePlayerMovement");
    Restart("ShowCharacterJumpToLife");
}

void PlayerControllerScript::PlaceInCenter()
{
    PlayerLane = Lane::Middle;
    // The saved height is raised as well, so a later placement from LastPlayerPosition does not
    // put him below the start height.
    LastPlayerPosition.y = std::max(LastPlayerPosition.y, StartY());
    SetPosition({0.0f, StartY(), Position().z});
}

void PlayerControllerScript::PlaceInRight()
{
    // Unlike PlaceInCenter this keeps x: only the lane value and the height change.
    PlayerLane = Lane::Right;
    const Vector3 p = Position();
    SetPosition({p.x, StartY(), p.z});
}
