/*
 * Answers the player controller's outward calls by looking up the live run object at the moment of
 * each call: the run controller, a run link, a service hook, the timeline binder, or the board
 * under the player. None of those pointers is kept between calls, so the objects may come and go
 * during a run. When one is missing, a command does nothing and a query gives a neutral value such
 * as false, null or zero. Callers enter through Current(), and the board movements share a single
 * lookup, WithBoard.
 */
#include "run/player/PlayerHost.h"

#include "profile/PlayerProfile.h"
#include "run/controller/GameManager.h"
#include "run/RunLinks.h"
#include "run/RunServices.h"
#include "run/cutscene/TimeLineBinder.h"
#include "run/player/FrisbeeControllerScript.h"
#include "run/player/PlayerControllerScript.h"

#include "platform/render/Camera.h"

namespace {
// Borrowed, not owned: whoever installs a host must keep it alive and call Install(nullptr) before
// destroying it. Null selects the forwarding host.
PlayerHost* installed = nullptr;

// Searched anew on each call, so a board exchanged under the player is picked up by the next call
// with no cached pointer to refresh.
FrisbeeControllerScript* AvatarBoard()
{
    const PlayerControllerScript* player = PlayerControllerScript::instance;
    return player ? player->gameObject()->GetComponentInChildren<FrisbeeControllerScript>(true) : nullptr;
}

// Runs the callable at most once and before returning. A missing player or board skips it, which
// spares the callers their own null checks.
template <class Call>
void WithBoard(Call call)
{
    if (FrisbeeControllerScript* board = AvatarBoard()) {
        call(*board);
    }
}
}  // namespace

PlayerHost& PlayerHost::Current()
{
    // Built on the first call and kept until the program ends, so a reference to it stays valid; a
    // reference to an installed host lasts only as long as that host.
    static PlayerHost forwarding;
    return installed ? *installed : forwarding;
}

void PlayerHost::Install(PlayerHost* host) { installed = host; }

std::optional<GameState> PlayerHost::CurrentGameState()
{
    if (!GameManager::instance) {
        return std::nullopt;
    }
    return GameManager::instance->m_GameState;
}

// The stats stay owned by the run controller, so the pointer should not be held past it. Null can
// also mean that a controller exists but holds no stats.
GameStats* PlayerHost::PlayerGameStats()
{
    return GameManager::instance ? GameManager::instance->PlayerGameStats.get() : nullptr;
}

Engine::Vector3 PlayerHost::PlayerStartPosition()
{
    // The fallback can't be told apart from a real start at the same point; a caller that needs
    // the difference can check CurrentGameState() for an empty result.
    return GameManager::instance ? GameManager::instance->PlayerStartPosition : Engine::Vector3{};
}

bool PlayerHost::AllowInfiniteRun() { return GameManager::instance && GameManager::instance->AllowInfiniteRun; }

void PlayerHost::ShakeCamera(bool hitBuilding)
{
    if (GameManager::instance) {
        GameManager::instance->ShakeCamera(hitBuilding);
    }
}

void PlayerHost::ShowGameOver()
{
    if (GameManager::instance) {
        GameManager::instance->ShowGameOver();
    }
}

void PlayerHost::ShowNextCharacter()
{
    if (GameManager::instance) {
        GameManager::instance->ShowNextCharacter();
    }
}

void PlayerHost::ClearFloorForJetPack()
{
    if (RunLinks::track) {
        RunLinks::track->ClearFloorForJetPack();
    }
}

bool PlayerHost::HasFollowCamera() { return static_cast<bool>(RunLinks::camera); }

// False covers both a camera that has stopped following and no camera at all; HasFollowCamera
// tells the two apart.
bool PlayerHost::CameraShouldFollow() { return RunLinks::camera && RunLinks::camera->ShouldFollow(); }

void PlayerHost::MoveBackCamera(float distance)
{
    if (RunLinks::camera) {
        RunLinks::camera->MoveBackCamera(distance);
    }
}

void PlayerHost::SetCameraShouldFollow(bool follow)
{
    if (RunLinks::camera) {
        RunLinks::camera->SetShouldFollow(follow);
    }
}

Engine::Vector3 PlayerHost::FollowCameraPosition()
{
    // The position belongs to the component's transform, so this goes through the link's owner
    // instead of the camera calls used above.
    Engine::Component* camera = RunLinks::camera.owner();
    return camera ? camera->transform().position() : Engine::Vector3{};
}

Engine::Vector3 PlayerHost::MainCameraPosition()
{
    // Two fallbacks in order: the main camera, then the follow camera, and a default vector when
    // neither exists.
    if (Engine::Camera* camera = Engine::Camera::main()) {
        return camera->transform().position();
    }
    return FollowCameraPosition();
}

void PlayerHost::StopTimeLine()
{
    if (TimeLineBinder* binder = TimeLineBinder::instance) {
        binder->StopTimeLine();
    }
}

bool PlayerHost::ShowSumGUI() { return RunLinks::ui && RunLinks::ui->IsShowingSumGUI(); }

void PlayerHost::SetShowSumGUI(bool show)
{
    if (RunLinks::ui) {
        RunLinks::ui->SetShowSumGUI(show);
    }
}

void PlayerHost::SetShowSaveMe(bool show)
{
    if (RunLinks::ui) {
        RunLinks::ui->SetShowSaveMe(show);
    }
}

void PlayerHost::ShowDizzyFX(bool show)
{
    if (RunLinks::ui) {
        RunLinks::ui->ShowDizzyFX(show);
    }
}

void PlayerHost::SaveOnBoardActive()
{
    if (RunLinks::ui) {
        RunLinks::ui->SaveOnBoardActive();
    }
}

void PlayerHost::RestartTutorial()
{
    if (RunLinks::ui) {
        RunLinks::ui->RestartTutorial();
    }
}

// Reaches the interface only. ShowGameOver goes to the run controller instead, and neither of the
// two calls the other here.
void PlayerHost::InterfaceShowGameOver()
{
    if (RunLinks::ui) {
        RunLinks::ui->ShowGameOver();
    }
}

void PlayerHost::ResetBoardTapCount()
{
    if (RunLinks::ui) {
        RunLinks::ui->SetTapCount(0);
    }
}

void PlayerHost::ShowMultiplierBlinking(bool on)
{
    if (RunLinks::ui) {
        RunLinks::ui->ShowMultiplierBlinking(on);
    }
}

float PlayerHost::BoardRecoverSpeedFactor()
{
    // The hook may be unset, so it is tested before the call. The factor is then 0, which a caller
    // that multiplies or divides by it has to allow for.
    const auto& figures = RunServices::Get().boardSpeed;
    return figures ? figures(PlayerProfile::CurrentBoard()).recoverSpeedFactor : 0.0f;
}

void PlayerHost::BoardShowCountDown(float seconds)
{
    if (RunLinks::ui) {
        RunLinks::ui->BoardShowCountDown(seconds);
    }
}

void PlayerHost::BoardHideCounter()
{
    if (RunLinks::ui) {
        RunLinks::ui->BoardHideCounter();
    }
}

void PlayerHost::ShowCurrentMission()
{
    if (RunLinks::ui) {
        RunLinks::ui->ShowCurrentMission();
    }
}

void PlayerHost::HideCurrentMission()
{
    if (RunLinks::ui) {
        RunLinks::ui->HideCurrentMission();
    }
}

void PlayerHost::PlayChaseSound()
{
    // Tested first, so neither the run controller nor the profile is consulted when there is
    // nothing to play through.
    IRunSound* sound = RunLinks::sound.get();
    if (!sound) {
        return;
    }
    // Without a run controller the outfit branch below is taken, just as when coins are not
    // showing.
    if (GameManager::instance && GameManager::instance->ShowCoins()) {
        sound->PlayRandomEnemyChaseSound("Pelko");
        return;
    }
    const auto outfit = PlayerProfile::CurrentOutfit();
    // No outfit, or an outfit without a short name, still makes the call, with an empty name.
    sound->PlayRandomCharacterChaseSound(outfit ? outfit->GetString("ShortName").value_or("") : "");
}

void PlayerHost::PlaySound(std::string_view clip)
{
    if (IRunSound* sound = RunLinks::sound.get()) {
        sound->PlaySound(clip);
    }
}

void PlayerHost::PlayLoopAudio(std::string_view clip)
{
    if (IRunSound* sound = RunLinks::sound.get()) {
        sound->PlayLoopAudio(clip);
    }
}

void PlayerHost::StopLoopSound()
{
    if (IRunSound* sound = RunLinks::sound.get()) {
        sound->StopLoopSound();
    }
}

void PlayerHost::ShowBoard(bool show)
{
    const PlayerControllerScript* player = PlayerControllerScript::instance;
    // The hook takes precedence and replaces the direct switch below. With a hook but no player,
    // control falls through to WithBoard, which finds no board and does nothing.
    if (const auto& seam = RunServices::Get().showAvatarBoard; seam && player) {
        seam(*player->gameObject(), show);
        return;
    }
    WithBoard([show](FrisbeeControllerScript& board) { board.gameObject()->SetActive(show); });
}

void PlayerHost::StartBoardTrail(bool on)
{
    const PlayerControllerScript* player = PlayerControllerScript::instance;
    // Unlike ShowBoard there is no fallback to the board component: without the hook, the trail
    // request is dropped.
    if (const auto& seam = RunServices::Get().startAvatarBoardTrail; seam && player) {
        seam(*player->gameObject(), on);
    }
}

// This and the board calls below differ only in the method they hand to WithBoard. Arguments are
// captured by value.
void PlayerHost::BoardTurnLeft()
{
    WithBoard([](FrisbeeControllerScript& board) { board.TurnLeft(); });
}

void PlayerHost::BoardTurnRight()
{
    WithBoard([](FrisbeeControllerScript& board) { board.TurnRight(); });
}

void PlayerHost::BoardStopTurning()
{
    WithBoard([](FrisbeeControllerScript& board) { board.StopTurning(); });
}

void PlayerHost::BoardJump(float jumpValue)
{
    WithBoard([jumpValue](FrisbeeControllerScript& board) { board.Jump(jumpValue); });
}

void PlayerHost::BoardRoll()
{
    WithBoard([](FrisbeeControllerScript& board) { board.Roll(); });
}

void PlayerHost::BoardUpdateIsGrounded(bool grounded)
{
    WithBoard([grounded](FrisbeeControllerScript& board) { board.UpdateIsGrounded(grounded); });
}

void PlayerHost::BoardStartFrisbee()
{
    WithBoard([](FrisbeeControllerScript& board) { board.StartFrisbee(); });
}
