#pragma once
// The in-run interface: the HUD over a run (distance, coins, the status of a
// finished run and its result), the start of a level run when its opening
// cutscene ends, the way from a finished run through its closing cutscene to
// the result, and the replay. It answers "//timeline/end" (tt 0 starts the
// run, tt 2 stops time and shows the result). `instance` is the first one to
// wake; it registers as the run's interface link. Main thread. Failure: a
// missing run controller, track, cutscene controller or camera is skipped;
// with no cutscene to play the result follows at once.

#include "run/RunLinks.h"
#include "run/cutscene/TimeLineType.h"

#include "framework/messaging/MessageBroker.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/json/Json.h"

#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Renderer2D;
}

class RunUIManager : public Engine::Component, public IRunInterface {
public:
    static constexpr int kOrder = 100;
    // A finished run replays on its own after this long on the result
    // (real seconds: time stands still there), unless a key or tap comes first.
    static constexpr float kReplayDelaySeconds = 2.0f;
    static constexpr std::size_t kJournalLength = 64;
    static constexpr std::string_view kWinStatus = "LEVEL SUCCESSFUL";
    static constexpr std::string_view kLoseStatus = "LEVEL FAILED";

    RunUIManager();
    ~RunUIManager() override;

    static inline RunUIManager* instance = nullptr;

    // ---- state other parts of the run read and write ----
    bool showSumGUI = false;  // the run has ended and its summary may show
    bool ShowSaveMe = false;  // a revive may be offered for this end
    int tapCount = 0;
    bool IsRevive = false;
    // The leaving latch of replay: a second tap while one starts does nothing.
    bool isGameRestarted = false;
    bool autoReplay = true;

    // What the player sees now.
    bool isShowingTimeLineHUD() const { return timelineHUD_; }
    bool isShowingResult() const { return resultShowing_; }
    bool isTransitionShowing() const { return transition_ > 0.0f; }
    bool isDizzyShowing() const { return dizzy_; }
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

    // ---- run start, end and replay ----
    void StartGame();
    // The answer to "//timeline/end".
    void OnTimeLineEnd(TimeLineType type);
    void PlayGameOverTimeLine();
    void ShowGameOverTimeLine(bool isWin);
    void ShowGameOverScreen();
    void RestartButtonTapped();
    void RestartGame();
    void ResetGameOverScreen();
    void CloseGameOver();

    // ---- IRunInterface ----
    void SetLoadingPanelActive(bool value) override { loading_ = value; }
    void ShowBoosts() override {}
    void SetTapCount(int value) override { tapCount = value; }
    void ActivatePowerPanel() override {}
    void SetShowSumGUI(bool value) override;
    void SetShowSaveMe(bool value) override { ShowSaveMe = value; }
    void ShowGameOver() override;
    void SaveOnBoardActive() override;
    void RestartTutorial() override;
    void ShowCurrentHighScore() override {}
    void SetNextHighScore() override {}
    bool HasTeamDisplay() const override { return false; }
    void UpdateTeam(const std::vector<TeamPlayer>&) override {}
    void ShowDizzyFX(bool value) override;
    void StopFloorMovement() override {}
    void ShowDownloadButton() override {}
    void ShowTransitionEffect() override;
    void UpdateHighScoreBy(float) override {}
    void ShowMsgToast(std::string_view) override {}
    void ShowTimeLineHUD(bool value, int type) override;
    bool IsShowingSumGUI() const override { return showSumGUI; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    std::string TypeName() const override { return "RunUIManager"; }

private:
    Engine::Routine WaitStartGame();
    void Note(Engine::Json entry);
    void Draw(Engine::Renderer2D& r) const;

    Orvel::Subscription timelineEnd_;
    int overlay_ = -1;
    bool loading_ = false;
    bool timelineHUD_ = false;
    int timelineType_ = 0;
    bool dizzy_ = false;
    float transition_ = 0;  // real seconds the transition still shows
    std::string notice_;
    float noticeFor_ = 0;  // real seconds the notice still shows
    // The end of this run has been routed; later asks for the same end
    // (the chaser's, the controller's, the fall's) change nothing.
    bool endRouted_ = false;
    bool resultShowing_ = false;
    float resultFor_ = 0;  // real seconds on the result
    std::deque<Engine::Json> journal_;
};
