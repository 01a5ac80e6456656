#pragma once
// The run's long-lived scene components as the run controller and the run
// state reach them: the track generator, the player controller, the evader,
// the chaser and the follow camera of the run, and the in-run interface and
// sound manager above it. Each such component derives from its interface
// below and registers itself when it wakes (`RunLinks::track.Set(this,
// this)`). Until then, and as soon as it is destroyed, its link reads as
// null and every caller skips the call, which is how the run plays with
// parts missing. Main thread only.
//
// Which seam a need goes through, one route each:
// - one run component to another (run controller, run state, track, player,
//   chaser, evader, camera, in-run interface, sound): these links. A call one
//   of the interfaces below offers always goes through it, so the track finds
//   the player and its revive place through `RunLinks::player`;
// - the player controller to the run controller, the cameras, the interface,
//   the board and the sound: PlayerHost, which forwards to these links and the
//   run controller so that its tests record the calls (the player's camera
//   calls never use `RunLinks::camera` directly); to the chaser, the evader and
//   the track's loading: these links, as any component;
// - the track generator to what these links do not give (the run state's
//   speeds and flags, the run controller's level and mission, the jet-pack
//   landing): TrackHost, filled by the run's RunTrackHost; to its pieces:
//   ITrackPool, the world's pool, which the game always wires in;
// - the run towards the libraries above it (missions, economy, the run world,
//   the story, analytics, and in the application's life cycle the server,
//   ads, notifications, popups and screens): RunServices, one callback each.

#include "framework/core/BaseModel.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector3.h"
#include "run/controller/GameState.h"
#include "run/controller/TeamPlayer.h"

#include <memory>
#include <string_view>
#include <vector>

// A weak link to one component seen through one of its interfaces.
template <class I>
class RunLink {
public:
    void Set(Engine::Component* owner, I* part)
    {
        owner_ = owner;
        part_ = owner ? part : nullptr;
    }
    // Only the component that holds the link can drop it, so a late
    // OnDestroy of an old copy never unhooks its successor.
    void Clear(const Engine::Component* owner)
    {
        if (owner_.get() == owner) {
            owner_.reset();
            part_ = nullptr;
        }
    }
    void Reset()
    {
        owner_.reset();
        part_ = nullptr;
    }
    I* get() const { return owner_ ? part_ : nullptr; }
    I* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    Engine::Component* owner() const { return owner_.get(); }
    // The component's object is active in the scene.
    bool activeInScene() const
    {
        Engine::Component* c = owner();
        return c && c->gameObject()->activeInHierarchy();
    }

private:
    Engine::ObjectRef<Engine::Component> owner_;
    I* part_ = nullptr;
};

// Track generator.
class ITrackGenerator {
public:
    virtual ~ITrackGenerator() = default;
    virtual void InitializeCollections() = 0;
    virtual void ClearScene() = 0;
    virtual void Reset() = 0;
    virtual void ResumeGame() = 0;
    virtual bool isLoadingComplete() const = 0;
    virtual void SetLoadingComplete(bool value) = 0;
    // Drops the floors beyond the horizon so a caught evader has open track.
    virtual void ClearFloorsAfterHorizon() {}
    // Cuts the landing of a jetpack flight into the track ahead.
    virtual void ClearFloorForJetPack() {}
};

// Player controller on the avatar.
class IPlayerController {
public:
    virtual ~IPlayerController() = default;
    virtual void Reset() = 0;
    virtual void ResetPlayerAfterDeath() = 0;
    virtual void StartRunning() = 0;
    virtual void StopBoardCoolDown() = 0;
    virtual void UpdateShadowPos(GameState state) = 0;
    virtual bool isJumping() const = 0;
    virtual int PlayerLane() const = 0;  // -1 left, 0 middle, 1 right
    // Where a revived player restarts; the track moves it onto a piece.
    virtual void SetLastPlayerPosition(Engine::Vector3 position) = 0;
    virtual Engine::Vector3 LastPlayerPosition() const { return {}; }
    virtual void ResetAfterSecondLife() = 0;
    virtual void ResumeGameAfterDeath(bool didHitBuilding) = 0;
    // Motion flags the chaser mirrors.
    virtual bool isGrounded() const { return !isJumping(); }
    virtual bool isMovingLeft() const { return false; }
    virtual bool isMovingRight() const { return false; }
};

// Evader running ahead.
class IEvader {
public:
    virtual ~IEvader() = default;
    virtual void ResetValues(bool value) = 0;
    virtual void StartGame() = 0;
    // Waits counted on a catch mission.
    virtual int TimesWaited() const { return 0; }
};

// Chaser running behind.
class IChaser {
public:
    virtual ~IChaser() = default;
    virtual void ResetRunner() = 0;
    virtual void ResumeRunner() = 0;
    virtual void LoadEnemy(std::string_view enemyType) = 0;
    virtual void SetTarget(Engine::Transform* target) = 0;
    virtual void ShowRunner() = 0;
    // Jumps onto the player and sets the result to Caught.
    virtual void ImmediatelyCatchTarget() = 0;
    virtual void HideCharacter() = 0;
    virtual void UpdateOutfit(const TeamPlayer::Outfit& outfit, Engine::Vector3 offset, float scale) = 0;
    virtual bool shouldShowInGame() const = 0;
    // The jetpack started: back to the far offset at once.
    virtual void StopFollowing() {}
    // Inside the follow window after a stumble.
    virtual bool IsFollowing() const { return false; }
};

// Follow camera.
class IFollowCamera {
public:
    virtual ~IFollowCamera() = default;
    virtual void Reset() = 0;
    virtual void ResetCameraForRestart() = 0;
    virtual void SetShouldFollow(bool value) = 0;
    virtual void SetTarget(Engine::Transform* target) = 0;
    virtual void ActiveShake(bool hitObstacle) = 0;
    virtual bool ShouldFollow() const { return false; }
    // Eases back and up from the avatar (a catch, a knock-back, a fall); a
    // distance of 0 keeps the last one.
    virtual void MoveBackCamera(float /*distance*/) {}
};

// In-run interface (HUD, pause, revive routing, result summary).
class IRunInterface {
public:
    virtual ~IRunInterface() = default;
    virtual void SetLoadingPanelActive(bool value) = 0;
    virtual void ShowBoosts() = 0;
    virtual void SetTapCount(int value) = 0;
    virtual void ActivatePowerPanel() = 0;
    virtual void SetShowSumGUI(bool value) = 0;
    virtual void SetShowSaveMe(bool value) = 0;
    virtual void ShowGameOver() = 0;
    virtual void SaveOnBoardActive() = 0;
    virtual void RestartTutorial() = 0;
    virtual void ShowCurrentHighScore() = 0;
    virtual void SetNextHighScore() = 0;
    // Asks the server for the friends whose scores the player chases.
    virtual void FetchChallengers() {}
    virtual bool HasTeamDisplay() const = 0;
    virtual void UpdateTeam(const std::vector<TeamPlayer>& team) = 0;
    virtual void ShowDizzyFX(bool value) = 0;
    virtual void StopFloorMovement() = 0;
    virtual void ShowDownloadButton() = 0;
    virtual void ShowTransitionEffect() = 0;
    // The score-to-beat panel counts down by a score step.
    virtual void UpdateHighScoreBy(float amount) = 0;
    virtual void ShowMsgToast(std::string_view msg) = 0;
    // The cutscene overlay for a TimeLineType (0 Start, 1 Mid, 2 End).
    virtual void ShowTimeLineHUD(bool /*value*/, int /*type*/) {}
    // The end-of-run summary is up; the evader stands still meanwhile.
    virtual bool IsShowingSumGUI() const { return false; }
    // The player controller's asks: the multiplier label blinks while a score
    // power-up runs, the board button counts its cool-down down, and the
    // current mission's banner shows while the player stands at the start.
    virtual void ShowMultiplierBlinking(bool /*value*/) {}
    virtual void BoardShowCountDown(float /*seconds*/) {}
    virtual void BoardHideCounter() {}
    virtual void ShowCurrentMission() {}
    virtual void HideCurrentMission() {}
};

// Sound manager.
class IRunSound {
public:
    virtual ~IRunSound() = default;
    virtual void PlayBGMusic() = 0;
    virtual void PlayCharacterSpecificSoundFor(std::string_view clipName, std::string_view charShortName) = 0;
    virtual void PlaySound(std::string_view /*clipName*/) {}
    // One effect at a time: a call while one still sounds is dropped.
    virtual void PlaySoundFX(std::string_view /*clipName*/) {}
    // The one looping sound (jetpack, board); a new one replaces the old.
    virtual void PlayLoopAudio(std::string_view /*clipName*/) {}
    virtual void StopLoopSound() {}
    virtual void StopMenuMusic() {}
    // The pursuer's chase line, drawn from the named set.
    virtual void PlayRandomEnemyChaseSound(std::string_view /*set*/) {}
    // A new chase line for the evader's run, and the character's answer to it.
    virtual void RandomiseChaseSound() {}
    virtual void PlayRandomCharacterChaseSound(std::string_view /*charShortName*/) {}
};

struct RunLinks {
    static inline RunLink<ITrackGenerator> track;
    static inline RunLink<IPlayerController> player;
    static inline RunLink<IEvader> evader;
    static inline RunLink<IChaser> chaser;
    static inline RunLink<IFollowCamera> camera;
    static inline RunLink<IRunInterface> ui;
    static inline RunLink<IRunSound> sound;

    // All links empty (tests, tools).
    static void ResetAll()
    {
        track.Reset();
        player.Reset();
        evader.Reset();
        chaser.Reset();
        camera.Reset();
        ui.Reset();
        sound.Reset();
    }
};
