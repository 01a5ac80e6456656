#pragma once
// The in-run interface: the HUD's widgets over a run (distance, coins,
// multiplier, power buttons, the game panel with its pause button), pause and
// the 3-2-1 countdown, the start of a level run when its opening cutscene
// ends, the way from a finished run through its closing cutscene to the
// result, replay, next level and home, the broker topics the run's screens
// raise and the toasts they show. `instance` is the first one to wake; it
// registers as the run's interface link. Main thread. Failure: every scene
// reference, run component and front-end link is optional and skipped when
// missing; malformed topic payloads are logged and ignored.
//
// Invariant: every interface timer and tween runs on real time, so the HUD
// moves while the time scale is 0 (pause, countdown, result).

#include "run/RunLinks.h"
#include "run/controller/RunMission.h"
#include "run/cutscene/TimeLineType.h"

#include "framework/messaging/MessageBroker.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/json/Json.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class GameObject;
class TweenAlpha;
class UIGrid;
class UILabel;
class UIScrollView;
class UIWidget;
}  // namespace Engine
class GameHUDPanel;
class GameOverPanelScript;
class HighScoreScript;
class HighScoreTarget;
class NotificationToastScript;
class PowerButtonScript;
class TeamDisplay;
class TimeLineHUD;
enum class PanelType;

class RunUIManager : public Engine::Component, public IRunInterface {
public:
    // A finished run replays on its own after this long on the result
    // (real seconds: time stands still there), unless a key or tap comes first.
    static constexpr float kReplayDelaySeconds = 2.0f;
    static constexpr std::size_t kJournalLength = 64;
    static constexpr std::string_view kWinStatus = "LEVEL SUCCESSFUL";
    static constexpr std::string_view kLoseStatus = "LEVEL FAILED";
    static constexpr float kTransitionSeconds = 2.0f;
    static constexpr float kFadeInSeconds = 0.6f;
    static constexpr float kFadeOutSeconds = 1.0f;
    static constexpr float kFadeOutDelay = 0.3f;
    static constexpr int kCountdownFrom = 3;
    static constexpr int kMaxMultiplierNumber = 30;
    static constexpr std::string_view kTutorialMissionId = "MIS1";
    static constexpr std::string_view kTutorialMissionText = "Complete the tutorial";
    // The day's free revive comes back this long after the last one was taken.
    static constexpr std::int64_t kFreeReviveRenewSeconds = 86400;
    // A completed level's slow motion fades out from this time scale on.
    static constexpr float kSlowDownFadeScale = 0.1f;

    // Carried by the HUD's buttons.
    enum class ButtonType { pause = 0, resume = 1, exit = 2, restart = 3, sumRestart = 4, sumExit = 5 };

    RunUIManager();
    ~RunUIManager() override;

    static inline RunUIManager* instance = nullptr;

    // The first-run tutorial's hints live in the front end, above this
    // library; the game fills these in. Unset, the lane lessons never end and
    // there is nothing to hide, complete or start again.
    struct TutorialHooks {
        std::function<bool()> hasFinishedLaneTutorial;
        std::function<int()> currentStepIndex;
        std::function<std::string()> currentAction;
        std::function<void()> checkToMoveToNextStep;
        std::function<void()> hideTutorial;
        // The hints' own restart: the steps begin again from the first.
        std::function<void()> restartTutorial;
    };
    static inline TutorialHooks tutorialHooks;
    // Pending tutorial whose lane lessons are over: the board may be used.
    static bool LaneTutorialFinished();
    // Where a death in the tutorial puts the runner back: on the lessons
    // that run in the right lane, 30 units behind where it died; otherwise
    // in the middle, 5 units before the floor it resumes on.
    struct TutorialPlacement {
        bool rightLane = false;
        float z = 0.0f;
    };
    static TutorialPlacement TutorialRestartPlacement(int stepIndex, float lastZ, float resumeFloorZ);

    // ---- scene references (the HUD assembly sets them; each may be absent) ----
    // The HUD's panels, each tagged with its kind (one of each kind used).
    std::vector<Engine::ObjectRef<GameHUDPanel>> GamePanels;
    Engine::ObjectRef<Engine::GameObject> PowerPanel;
    Engine::ObjectRef<Engine::UIGrid> PowerGrid;
    Engine::ObjectRef<Engine::UIScrollView> PowerScrollView;
    std::vector<Engine::ObjectRef<PowerButtonScript>> PowerButtons;
    Engine::ObjectRef<Engine::GameObject> BoardButton;
    Engine::ObjectRef<PowerButtonScript> BoardPower;
    Engine::ObjectRef<Engine::GameObject> ScorePanel;
    Engine::ObjectRef<Engine::UILabel> DistanceLabel;
    Engine::ObjectRef<Engine::UILabel> CoinCountLabel;
    Engine::ObjectRef<Engine::UILabel> ScoreMultiplierLabel;
    // The countdown digit: a sprite named "3", "2", "1" when the atlas has
    // them, else the label beside it shows the digit; its scale tween paces it.
    Engine::ObjectRef<Engine::GameObject> Counter;
    Engine::ObjectRef<Engine::GameObject> TransitionEffect;
    Engine::ObjectRef<Engine::UIWidget> FadeTransition;
    Engine::ObjectRef<Engine::TweenAlpha> fadeAlphaTween;
    Engine::ObjectRef<HighScoreScript> HighScorePanel;
    Engine::ObjectRef<TeamDisplay> team;
    Engine::ObjectRef<NotificationToastScript> DailyMissionToast;
    Engine::ObjectRef<NotificationToastScript> MissionCompletedToast;
    Engine::ObjectRef<NotificationToastScript> MissionCompleteToast;
    Engine::ObjectRef<NotificationToastScript> RewardToast;
    Engine::ObjectRef<NotificationToastScript> MsgToast;
    Engine::ObjectRef<NotificationToastScript> MissionSetCompletedToast;
    Engine::ObjectRef<Engine::UILabel> InGameDailyMissionLabel;
    Engine::ObjectRef<Engine::UILabel> MissionLabel;
    Engine::ObjectRef<Engine::GameObject> DizzyFX;
    Engine::ObjectRef<Engine::GameObject> DownloadButton;
    // The result, a notice line, the cutscene's skip hint, and a plain strip
    // for the current mission where no missions' banner is linked.
    Engine::ObjectRef<Engine::GameObject> ResultPanel;
    // The result screen; its object is ResultPanel.
    Engine::ObjectRef<GameOverPanelScript> GameOverScreen;
    Engine::ObjectRef<Engine::UILabel> ResultStatusLabel;
    Engine::ObjectRef<Engine::UILabel> ResultScoreLabel;
    Engine::ObjectRef<Engine::GameObject> NoticePanel;
    Engine::ObjectRef<Engine::UILabel> NoticeLabel;
    Engine::ObjectRef<Engine::GameObject> SkipHint;
    Engine::ObjectRef<Engine::GameObject> MissionBanner;
    Engine::ObjectRef<Engine::UILabel> MissionBannerLabel;
    // The intro story's panel: while it is active the story shows, and the
    // popups that must not cover it wait.
    Engine::ObjectRef<Engine::GameObject> StoryPanel;

    // ---- state other parts of the run read and write ----
    int count = kCountdownFrom;  // the next countdown digit
    // What the end of the countdown runs; every resume sets it to ResumeGame.
    std::function<void()> CountdownCallback;
    bool showSumGUI = false;  // the run has ended and its summary may show
    bool ShowSaveMe = false;  // a revive may be offered for this end
    bool ShouldShowMissionCompletion = false;  // a daily mission was done this run
    int tapCount = 0;
    // The running countdown ends a revive: its end also resumes the run core.
    bool IsRevive = false;
    // The leaving latch of replay, next and home: a second tap does nothing.
    bool isGameRestarted = false;
    // How a launch wants its runs to end (a headless test or a screenshot):
    // the result replaying on its own, and revives offered at all. A run with
    // no revive offer ends as if each were declined.
    static inline bool launchAutoReplay = true;
    static inline bool launchOffersRevives = true;
    bool autoReplay = launchAutoReplay;
    bool offerRevives = launchOffersRevives;

    // What the player sees now.
    bool isShowingTimeLineHUD() const { return timelineHUD_; }
    bool isShowingResult() const { return resultShowing_; }
    bool isTransitionShowing() const;
    bool isDizzyShowing() const { return dizzy_; }
    bool isCountdownShowing() const;
    bool isPausePanelShowing() const;
    // A line for the player over whatever shows (the run, a cutscene, the
    // result) for a few real seconds, e.g. that progress cannot be saved.
    void ShowNotice(std::string text, float seconds);
    const std::string& notice() const { return notice_; }

    // Runs started (a level run and each replay) and runs that reached their
    // result, and the last finished run's distance, coins and result.
    int runsStarted = 0;
    int runsEnded = 0;
    float lastDistance = 0;
    float lastCoins = 0;
    int lastResult = 0;
    // What the interface did, oldest first, the last kJournalLength entries:
    // one object per step ({"e": "start_game"}, {"e": "game_over", ...}).
    const std::deque<Engine::Json>& journal() const { return journal_; }

    // The HUD's labels: whole metres (halves away from zero), and coins and
    // the multiplier with no trailing zeros.
    static std::string DistanceText(float distance);
    static std::string NumberText(float value);

    // ---- HUD, pause and countdown ----
    void PauseButtonTapped();
    void ResumeButtonTapped();
    // A revive's countdown; its end always resumes the run core, whatever
    // the action (which is not kept).
    void StartCountDown(const std::function<void()>& action = {});
    void ShowCountDown();
    void ResumeGame();
    GameHUDPanel* getPanel(PanelType kind) const;
    void CheckPanelActive();
    void Reset();
    void HideTransitionEffect();
    void ShowFadeTransition(bool value);
    void FadeInDone();
    // The board button's tap: a ride from the boards in stock.
    void UseBoard();

    // ---- run start, end, replay, next and home ----
    void StartGame();
    // A run's end: the revive offers, then the result path.
    void CheckFreeReviveTime();
    void CheckForMysterybox();
    void ShowGameEndStatus();
    // A revive granted on the result screen (its watched video).
    void Revive();
    // A completed level: the slow motion to a stop, then the won end.
    void StartSlowDownBeforeEnding();
    bool isSlowingDown() const { return slowingDown_; }
    void EndMission();
    // The answer to "//timeline/end".
    void OnTimeLineEnd(TimeLineType type);
    void PlayGameOverTimeLine();
    void ShowGameOverTimeLine(bool isWin);
    void ShowGameOverScreen();
    void RestartButtonTapped();
    void NextButtonTapped();
    std::shared_ptr<IRunMission> NextMission() const;
    void RestartGame();
    // The mission card before a run (a replay, the home's play): shown when
    // there is news of the missions or the card is due, then `then` runs when
    // it closes; false, and nothing runs, when no card is shown.
    bool ShowAnimatedMissionsThen(std::function<void()> then);
    void HomeButtonTapped();
    void ResetGameOverScreen();
    void CloseGameOver();

    // ---- topics, toasts and forwards ----
    void ShowRewardToast(std::string_view msg);
    void ShowMission();
    void ShowCoinsAnimInGameOver(int amount);
    void ShowCoinFX(float x, float y, float z);
    void DownloadButtonTapped();
    void ShowNotificationPopup(bool isNew);
    void AskNotificationPermissions(bool value);
    void LoadMainMenu();

    // ---- effects and forwards to the home screen (RunUIManagerForwards.cpp) ----
    // Effects "play" by being shown anew: each restarts on enable.
    Engine::ObjectRef<Engine::GameObject> CoconutFX;
    Engine::ObjectRef<Engine::GameObject> PurchaseFX;
    Engine::ObjectRef<Engine::GameObject> MainMenu;
    Engine::ObjectRef<Engine::GameObject> MapScreen;
    Engine::ObjectRef<Engine::GameObject> LeaderboardPanel;
    Engine::ObjectRef<TimeLineHUD> timelineHUD;
    // What the Facebook reminder needs from the wardrobe and the popups,
    // which live above this library; unset: no outfit, no popup, and the
    // reminder goes straight on to its callback.
    struct FacebookHooks {
        std::function<bool()> outfitUnlockableWithFB;
        std::function<void(std::function<void()>)> showFacebookGift;
        std::function<void(std::function<void()>)> showRateUs;
    };
    static inline FacebookHooks facebookHooks;
    bool isCoconutShowing() const;
    void ShowCoconutFX(bool value);
    void ShowUnlockFX();
    void ShowParticleEffect(Engine::GameObject* go, bool value);
    void CloseGame() {}
    void GoToStoreItem(std::string_view id);
    void ShowSpecialOfferScreen();
    void ShowMissions();
    void ShowFBGift();
    void ShowSpecials();
    void ShowCoinStore();
    void ShowLeaderboard();
    void ReloadMainMenuButtons();
    void MainMenuPlayTapped();
    void ShowMissionMap();
    void ShowDailyRewardItem(std::string_view itemId, int value);
    void ShowFBConnectPopup(const std::function<void()>& callback);
    // The cutscene's coins as the last coin topics gave them.
    int cutsceneCoins() const { return cutsceneCoins_; }
    int coinFlows() const { return coinFlows_; }

    // ---- IRunInterface ----
    void SetLoadingPanelActive(bool value) override { loading_ = value; }
    void ShowBoosts() override;
    void SetTapCount(int value) override { tapCount = value; }
    void ActivatePowerPanel() override;
    void SetShowSumGUI(bool value) override;
    void SetShowSaveMe(bool value) override { ShowSaveMe = value; }
    void ShowGameOver() override;
    void SaveOnBoardActive() override;
    void RestartTutorial() override;
    void ShowCurrentHighScore() override;
    // The score the run now chases (a challenger's, else the own best), if any.
    std::optional<int> CurrentChallengerScore() const;
    void SetNextHighScore() override;
    void FetchChallengers() override;
    bool HasTeamDisplay() const override;
    void UpdateTeam(const std::vector<TeamPlayer>& players) override;
    void ShowDizzyFX(bool value) override;
    void StopFloorMovement() override;
    void ShowDownloadButton() override;
    void ShowTransitionEffect() override;
    void UpdateHighScoreBy(float amount) override;
    void ShowMsgToast(std::string_view msg) override;
    void ShowTimeLineHUD(bool value, int type) override;
    bool IsShowingSumGUI() const override { return showSumGUI; }
    void ShowMultiplierBlinking(bool value) override;
    void BoardShowCountDown(float seconds) override;
    void BoardHideCounter() override;
    void ShowCurrentMission() override;
    void HideCurrentMission() override;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    std::string TypeName() const override { return "RunUIManager"; }

    // One step of the interface's journal (the session report reads it);
    // the screens above the run note theirs here too.
    void Note(Engine::Json entry);

private:
    void ResumeAfterRevive();
    // Replay and next level from their shared point on: the latch, the
    // result closed, and the run again (after the animated missions popup).
    void RestartAfterResult();
    Engine::Routine WaitStartGame();
    Engine::Routine SlowDownBeforeEnding();
    bool OfferRevive();
    void TakeFreeRevive();
    void ShowMysteryboxOrStatus();
    Engine::Routine HideTransition();
    Engine::Routine CheckIfInternetOn();
    void RefreshHud();
    void RefreshPowerButtons();
    void RefreshMissionStrip();
    void RefreshOverlays();
    void ShowPanel(PanelType kind, bool value);
    void Subscribe();
    void OnMissionCompleted(std::string_view missionId);
    void OnMissionEnded(std::string_view missionId);
    void ShowMissionCompleteToast(std::string_view description);
    void OnSetCompleted();

    std::vector<Orvel::Subscription> subscriptions_;
    std::unique_ptr<HighScoreTarget> highScore_;
    std::string hudText_;  // one builder for the three labels
    bool loading_ = false;
    bool timelineHUD_ = false;
    int timelineType_ = 0;
    bool dizzy_ = false;
    std::string notice_;
    float noticeFor_ = 0;  // real seconds the notice still shows
    // The end of this run has been routed; later asks for the same end
    // (the chaser's, the controller's, the fall's) change nothing.
    bool endRouted_ = false;
    bool resultShowing_ = false;
    // The free revive popup is up for this end; its tap is taken once.
    bool freeReviveOffered_ = false;
    bool slowingDown_ = false;
    float resultFor_ = 0;  // real seconds on the result
    int cutsceneCoins_ = 0;
    int coinFlows_ = 0;
    std::deque<Engine::Json> journal_;
};
