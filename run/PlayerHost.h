#pragma once
// What the player controller needs from the run around it: the run-state
// values it reads and writes, and the calls it makes into the run controller,
// the track generator, the chasers, the camera, the interface, the tutorial,
// the board, the outfit and the sound. The game installs one host that
// forwards to the live components; without one the controller talks to a
// silent host whose run state it owns, so every call is safe at any time.
// Main thread only; nothing here fails.

#include "platform/engine/Vector3.h"

#include <string>
#include <string_view>

class GameStats;

// The run-state values that the player's movement, contacts and power-ups
// share with the run controller (the run controller's record owns them).
struct PlayerRunState {
    // The run's result: Null 0, Win 1, Lose 2, Caught 3.
    enum Result { Null = 0, Win = 1, Lose = 2, Caught = 3 };

    bool isPaused = false;
    bool isPlaying = false;
    int GameResult = Null;
    int PlayerLife = 2;
    int CharacterLife = 0;
    bool isBoardOn = false;
    bool isBoardStarted = false;
    bool IsHitByMovingObstacle = false;
    bool HitBuildingEdge = false;
    bool canHitDerrin = false;
    bool shouldCatchDerrin = false;
    bool ShouldCatch = false;

    float PlayerInitialSpeed = 18.0f;
    float PlayerSpeed = 18.0f;
    float gravity = 60.0f;
    float PlayerVerticalSpeed = 21.9089f;  // sqrt(8 * gravity)
    float JumpAmount = 18.0f;
    float JetPackHeight = 12.0f;

    bool isJetPackOn = false;
    bool isHeadStartOn = false;
    bool isDoubleJumpOn = false;
    bool isSprintOn = false;
    bool isMagnetOn = false;
    bool isScoreMultiplyOn = false;
    float ScoreMultiplyValue = 1.0f;
    bool isScoreBoostOn = false;
    float ScoreBoostValue = 0.0f;
};

class PlayerHost {
public:
    // The run controller's state values that the controller compares with.
    static constexpr int kStateMenu = 0;
    static constexpr int kStateStore = 1;
    static constexpr int kStateGamePlay = 4;
    static constexpr int kNoRunController = -1;

    virtual ~PlayerHost() = default;

    // The host in use: the installed one, else the silent one.
    static PlayerHost& Current();
    static void Install(PlayerHost* host);

    // Run state and its derived values.
    virtual PlayerRunState& RunState() = 0;
    virtual void RestoreSpeedAfterSprint() { RunState().PlayerSpeed = RunState().PlayerInitialSpeed; }
    virtual void UpdateMulitplier() {}
    virtual float JetPackDistance(float seconds) { return RunState().PlayerSpeed * seconds; }

    // Run controller.
    virtual int GameStateValue() { return kNoRunController; }
    virtual GameStats* PlayerGameStats() { return nullptr; }
    virtual Engine::Vector3 PlayerStartPosition() { return {}; }
    virtual bool AllowInfiniteRun() { return false; }
    virtual void ShakeCamera(bool /*hitBuilding*/) {}
    virtual void ShowGameOver() {}
    virtual void ShowNextCharacter() {}
    virtual void PlayChaseSound() {}

    // Track generator.
    virtual bool IsLoadingComplete() { return true; }
    virtual void ClearFloorForJetPack() {}

    // Evader ahead and chaser behind.
    virtual bool HasEvader() { return false; }
    virtual float EvaderZ() { return 0.0f; }
    virtual int EvaderTimesWaited() { return 0; }
    virtual bool HasRunner() { return false; }
    virtual bool RunnerIsFollowing() { return false; }
    virtual void ResumeRunner() {}
    virtual void RunnerStopFollowing() {}
    virtual void RunnerCatchNow() {}

    // Cameras.
    virtual bool HasFollowCamera() { return false; }
    virtual bool CameraShouldFollow() { return false; }
    virtual void SetCameraShouldFollow(bool /*follow*/) {}
    virtual void MoveBackCamera(float /*distance*/) {}
    virtual Engine::Vector3 FollowCameraPosition() { return {}; }
    virtual Engine::Vector3 MainCameraPosition() { return {}; }
    virtual void StopTimeLine() {}

    // In-run interface.
    virtual bool ShowSumGUI() { return false; }
    virtual void SetShowSumGUI(bool /*show*/) {}
    virtual void SetShowSaveMe(bool /*show*/) {}
    virtual void ShowDizzyFX(bool /*show*/) {}
    virtual void SaveOnBoardActive() {}
    virtual void RestartTutorial() {}
    virtual void InterfaceShowGameOver() {}
    virtual void ShowMultiplierBlinking(bool /*on*/) {}
    virtual void ResetBoardTapCount() {}
    virtual void BoardShowCountDown(float /*seconds*/) {}
    virtual void BoardHideCounter() {}
    virtual void ShowCurrentMission() {}
    virtual void HideCurrentMission() {}

    // Tutorial prompts.
    virtual bool TutorialIsShowing() { return false; }
    virtual std::string TutorialAction() { return {}; }
    virtual void UpdateTutorialOnInput(int /*swipeDirection*/) {}

    // The avatar's board (ride and its animator) and outfit.
    virtual void ShowBoard(bool /*show*/) {}
    virtual void StartBoardTrail(bool /*on*/) {}
    virtual void BoardTurnLeft() {}
    virtual void BoardTurnRight() {}
    virtual void BoardStopTurning() {}
    virtual void BoardJump(float /*jumpValue*/) {}
    virtual void BoardRoll() {}
    virtual void BoardUpdateIsGrounded(bool /*grounded*/) {}
    virtual void BoardStartFrisbee() {}
    virtual float BoardRecoverSpeedFactor() { return 0.0f; }
    virtual std::string BoardRunningSound() { return {}; }
    virtual void ShowOutfitProp(bool /*show*/) {}

    // Legacy clip animation on the avatar, when it has one.
    enum class LegacyHandler { Run, TurnLeft, TurnRight, Roll, Jump, JumpSecond, JumpEnd, Dead };
    virtual bool HasAnimationManager() { return false; }
    virtual LegacyHandler CurrentLegacyHandler() { return LegacyHandler::Run; }
    virtual void SetLegacyHandler(LegacyHandler /*handler*/, bool /*stopClipFirst*/) {}
    virtual void StopLegacyAnimation() {}

    // Sound.
    virtual void PlaySound(std::string_view /*clip*/) {}
    virtual void PlayLoopAudio(std::string_view /*clip*/) {}
    virtual void StopLoopSound() {}
};

// The host used when none is installed: everything absent, a run state of its own.
class SilentPlayerHost final : public PlayerHost {
public:
    PlayerRunState& RunState() override { return state_; }

private:
    PlayerRunState state_;
};
