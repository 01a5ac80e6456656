#pragma once
// The calls of the player controller that its tests record, or that have no
// component to answer them yet: the run controller, the track's jet-pack
// landing, the cameras, the interface, the tutorial, the board, the outfit and
// the sound. The default host forwards to the run's components where they
// offer the call (the run controller, the run links, the main camera) and does
// nothing where they don't yet; a test installs a recording host. The chaser,
// the evader and the track's loading are reached through RunLinks, the
// run-state record directly. Main thread only; nothing here fails.

#include "run/controller/GameState.h"

#include "platform/engine/Vector3.h"

#include <optional>
#include <string>
#include <string_view>

class GameStats;

class PlayerHost {
public:
    virtual ~PlayerHost() = default;

    // The host in use: the installed one, else the silent one.
    static PlayerHost& Current();
    static void Install(PlayerHost* host);

    // Run controller (its state; none without a run controller).
    virtual std::optional<GameState> CurrentGameState();
    virtual GameStats* PlayerGameStats();
    virtual Engine::Vector3 PlayerStartPosition();
    virtual bool AllowInfiniteRun();
    virtual void ShakeCamera(bool hitBuilding);
    virtual void ShowGameOver();
    virtual void ShowNextCharacter();
    // The enemy's chase line while coins show, else the worn outfit's.
    virtual void PlayChaseSound();

    // Track generator.
    virtual void ClearFloorForJetPack();

    // Cameras.
    virtual bool HasFollowCamera();
    virtual bool CameraShouldFollow();
    virtual void SetCameraShouldFollow(bool follow);
    virtual void MoveBackCamera(float distance);
    virtual Engine::Vector3 FollowCameraPosition();
    virtual Engine::Vector3 MainCameraPosition();
    // The character timeline (the player starts running).
    virtual void StopTimeLine();

    // In-run interface.
    virtual bool ShowSumGUI();
    virtual void SetShowSumGUI(bool show);
    virtual void SetShowSaveMe(bool show);
    virtual void ShowDizzyFX(bool show);
    virtual void SaveOnBoardActive();
    virtual void RestartTutorial();
    virtual void InterfaceShowGameOver();
    virtual void ShowMultiplierBlinking(bool on);
    virtual void ResetBoardTapCount();
    virtual void BoardShowCountDown(float seconds);
    virtual void BoardHideCounter();
    virtual void ShowCurrentMission();
    virtual void HideCurrentMission();

    // Tutorial prompts.
    virtual bool TutorialIsShowing() { return false; }
    virtual std::string TutorialAction() { return {}; }
    virtual void UpdateTutorialOnInput(int /*swipeDirection*/) {}

    // The avatar's board (ride and its animator) and outfit.
    // The board is the one under the run's player (its ride driver marks it);
    // without a player or a board these do nothing.
    virtual void ShowBoard(bool show);
    virtual void StartBoardTrail(bool on);
    virtual void BoardTurnLeft();
    virtual void BoardTurnRight();
    virtual void BoardStopTurning();
    virtual void BoardJump(float jumpValue);
    virtual void BoardRoll();
    virtual void BoardUpdateIsGrounded(bool grounded);
    virtual void BoardStartFrisbee();
    // The current board's cool-down stretch, through the run's board seam.
    virtual float BoardRecoverSpeedFactor();
    virtual std::string BoardRunningSound() { return {}; }
    virtual void ShowOutfitProp(bool /*show*/) {}

    // Legacy clip animation on the avatar, when it has one.
    enum class LegacyHandler { Run, TurnLeft, TurnRight, Roll, Jump, JumpSecond, JumpEnd, Dead };
    virtual bool HasAnimationManager() { return false; }
    virtual LegacyHandler CurrentLegacyHandler() { return LegacyHandler::Run; }
    virtual void SetLegacyHandler(LegacyHandler /*handler*/, bool /*stopClipFirst*/) {}
    virtual void StopLegacyAnimation() {}

    // Sound.
    virtual void PlaySound(std::string_view clip);
    virtual void PlayLoopAudio(std::string_view clip);
    virtual void StopLoopSound();
};
