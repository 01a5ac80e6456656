#pragma once
// The result screen that closes every run: distance, multiplier, coins and
// mirsels, the score (shown as it is from the first frame, and kept in
// `score`, never written over the run's distance, so a revive from here
// resumes the run as it was), the completed mission's mystery box (opened
// once, with the mission's own box kind), the day's leaderboard record, the
// game-over counters, the hero staged in front of the run's camera, the
// mission's card picture (and, after an endless run, the missions' banner
// held up), and the ways out (home, replay or continue, the leaderboard when
// it has a screen, video revive). Main thread. Failure: every scene reference and run
// singleton is optional and skipped when missing.
//
// Invariant: the bookkeeping of an end (deaths, leaderboard death, the
// "//game/on_game_over" topic, interstitial counters, missions won or lost)
// runs once per real end: a second ShowGameOver for the same end only
// refreshes the screen; ResetGameOverScreen (revive, replay, home) arms it.
// Staging and count-up run on real time, since the result opens at time scale 0.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vector3.h"
#include "framework/messaging/MessageBroker.h"

#include <functional>
#include <set>
#include <string>
#include <string_view>

namespace Engine {
class Animator;
class GameObject;
class TweenAlpha;
class UILabel;
class UITexture;
}  // namespace Engine

class GameOverPanelScript : public Engine::Component {
public:
    static constexpr std::string_view kVideoPlacement = "GAMEOVER";
    static constexpr std::string_view kStageLayer = "GameOver";
    static constexpr std::string_view kMysteryBoxOpened = "//myb/opened";
    // The box kind of a mission whose record names none.
    static constexpr std::string_view kMissionSpinType = "mission";
    static constexpr std::string_view kCardFolder = "MissionCards/";

    static inline GameOverPanelScript* instance = nullptr;

    // ---- scene references (each may be absent) ----
    Engine::ObjectRef<Engine::UILabel> StatusLabel;
    Engine::ObjectRef<Engine::UILabel> ResultDistanceLabel;
    Engine::ObjectRef<Engine::UILabel> ScoreLabel;
    Engine::ObjectRef<Engine::UILabel> MultiplierLabel;
    Engine::ObjectRef<Engine::UILabel> ResultCoinCountLabel;
    Engine::ObjectRef<Engine::UILabel> MirselsLabel;  // its parent is the row
    Engine::ObjectRef<Engine::UILabel> ContinueLabel;
    Engine::ObjectRef<Engine::UILabel> PlayButtonLabel;
    Engine::ObjectRef<Engine::GameObject> MysteryBox;
    Engine::ObjectRef<Engine::GameObject> CompleteTick;
    Engine::ObjectRef<Engine::GameObject> ButtonContainer;
    Engine::ObjectRef<Engine::TweenAlpha> ButtonContainerTween;
    Engine::ObjectRef<Engine::GameObject> PlayButton;
    Engine::ObjectRef<Engine::GameObject> ContinueButton;
    Engine::ObjectRef<Engine::GameObject> HomeButton;
    Engine::ObjectRef<Engine::GameObject> LeaderboardButton;
    Engine::ObjectRef<Engine::GameObject> VideoButton;
    Engine::ObjectRef<Engine::GameObject> BG;
    // The mission's card picture, as the mission card showed it.
    Engine::ObjectRef<Engine::UITexture> MissionTexture;

    // ---- staging ----
    bool shouldAnim = true;
    float MoveSpeed = 6.0f;
    float centerScale = 1.0f;
    // The pool template of the staged hero (the scene names it).
    std::string characterTemplate;
    // The worn outfit's figure, and how to put the worn outfit on it; the
    // game fills both. Unset or empty template: characterTemplate; unset
    // dressing: the figure keeps its own look.
    std::function<std::string()> wornCharacterTemplate;
    std::function<void(Engine::GameObject& model)> dressCharacter;
    // Where the hero stands: in front of the main camera, this far and this
    // low, so it shows through the panel's open middle.
    float stageDistance = 9.0f;
    Engine::Vector3 CharacterStartPos{0.0f, -1.6f, 0.0f};
    Engine::Vector3 CharacterEndPos{0.0f, -4.8f, 0.0f};
    Engine::GameObject* character() const { return character_.get(); }

    // ---- the chase tableau: the hero runs in with its chaser behind ----
    // Staged in place of the lone hero after a catch when `showChase` is set.
    static constexpr std::string_view kFollowEnemy = "follow";
    // Who plays whom: a mission whose enemy follows swaps the two roles.
    static constexpr std::string_view kChaserOutfit = "IGC-010";
    static constexpr std::string_view kChasedOutfit = "IGC-011";
    bool showChase = false;
    Engine::ObjectRef<Engine::GameObject> Derrin;  // the chaser's holder
    Engine::ObjectRef<Engine::GameObject> SkyMesh;
    float playerScale = 1.0f;
    float runnerScale = 0.45f;
    Engine::Vector3 DerrinStartPos{0.0f, -1.6f, 6.0f};
    Engine::Vector3 DerrinEndPos{0.0f, -1.6f, 3.0f};
    Engine::Vector3 CenterPos{0.0f, -1.6f, 0.0f};
    // Where the hero enters the chase from: the lone hero's walk keeps its
    // own start, which a result without a chase overwrites.
    Engine::Vector3 ChaseStartPos{0.0f, -1.6f, 4.0f};
    // The figure of an outfit as a staged hero and as a follower, and how to
    // dress a model in an outfit; the game fills them. Unset: the hero's
    // own template, no follower, the model's own look.
    std::function<std::string(std::string_view outfitId)> characterTemplateFor;
    std::function<std::string(std::string_view outfitId)> followerTemplateFor;
    std::function<void(Engine::GameObject& model, std::string_view outfitId)> dressInOutfit;
    Engine::GameObject* runner() const { return runner_.get(); }

    void ShowCharactersRunning();
    void ShowDerrin();
    void ShowRunner(std::string_view outfitId);

    // ---- what this end came to ----
    float score = 0;  // distance + score multiplier x coins x 2
    int missionIndex = -1;
    bool didAwardMysteryBox = false;
    bool staged() const { return staged_; }  // the staging has reached its end
    bool hudShown() const { return hudShown_; }

    // The leaderboard screen; unset until it is built, and the button hides.
    static inline std::function<void()> showLeaderboard;
    // Resumes the run after a watched video (the run-end routing's revive).
    static inline std::function<void()> reviveRun;

    void ShowGameOver();
    void ResetGameOverScreen();
    void HomebuttonTapped();
    void PlaybuttonTapped();
    void LeaderboardButtonTapped();
    void VideoButtonTapped();
    void ShowButtons();
    void ShowCharacters(int) {}
    void ShowFBPopup() {}
    void ShowFBConnectReminder() {}

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnDestroy() override;
    std::string TypeName() const override { return "GameOverPanelScript"; }

private:
    bool Won() const;
    void CountGameOver(int coins);
    void ShowWinScreen();
    void ShowLoseScreen();
    void ShowEndScreen(bool won);
    void ShowHUD();
    void HUDVisible();
    void ShowInterstitial();
    void PlayGameOverTimeLine();
    // The worn outfit, or the one named.
    void ShowCharacter(std::string_view outfitId = {});
    bool MoveTowards(Engine::GameObject& model, Engine::Vector3 to, float speed) const;
    Engine::Routine MoveCharacter();
    Engine::Routine MoveDerrin();
    void PlaceStage();
    void OpenMysteryBox();
    Engine::Animator* CharacterAnimator() const;
    Engine::Routine ShowCharacterRunToCenter();
    Engine::Routine LoopGameOverTimeLine(float seconds);

    Engine::ObjectRef<Engine::GameObject> character_;
    Engine::ObjectRef<Engine::GameObject> stage_;
    std::string characterOutfit_;
    std::string characterShownTemplate_;
    Engine::ObjectRef<Engine::GameObject> runner_;
    std::string runnerOutfit_;
    std::string runnerShownTemplate_;
    // The completed missions whose box was given: the session's list of
    // recent completions outlives the run, and a replay must not pay again.
    std::set<std::string> rewardedMissions_;
    bool counted_ = false;
    bool boxOpened_ = false;  // this end's box went to the popup
    bool staged_ = false;
    bool hudShown_ = false;
    bool boundButtons_ = false;
    bool videoLatch_ = false;
    Orvel::Subscription leaderboardClose_;
};
