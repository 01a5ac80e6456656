// The interface's life cycle, the HUD's per-frame refresh, pause and the
// countdown, the transition and the fade, and the run core's small asks.
// The run's routing (start, end, replay, next, home) is in
// RunUIManagerRoute.cpp, the topics and toasts in RunUIManagerTopics.cpp.

#include "ui/run/RunUIManager.h"
#include "ui/run/TimeLineHUD.h"

#include "ui/run/GameOverPanelScript.h"

#include "ui/run/GameHUDPanel.h"
#include "ui/run/NotificationToastScript.h"
#include "ui/run/PowerButtonScript.h"
#include "ui/run/TeamDisplay.h"
#include "ui/run/RunUILinks.h"

#include "framework/util/Util.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "platform/widgets/TweenAlpha.h"
#include "platform/widgets/TweenColor.h"
#include "platform/widgets/TweenScale.h"
#include "platform/widgets/UIAtlas.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UICamera.h"
#include "platform/widgets/UIGrid.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UIScrollView.h"
#include "platform/widgets/UISprite.h"
#include "profile/HighScoreScript.h"
#include "profile/HighScoreTarget.h"
#include "profile/PlayerProfile.h"
#include "profile/GameStats.h"
#include "run/RunServices.h"
#include "run/controller/GameAttribute.h"
#include "run/controller/GameManager.h"
#include "run/cutscene/TimeLineController.h"
#include "run/player/PlayerControllerScript.h"
#include "run/player/PlayerHost.h"
#include "run/track/TrackItem.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

// The scene references are optional, so a null one makes this a no-op and callers need no check of
// their own.
void SetActive(const Engine::ObjectRef<Engine::GameObject>& object, bool value)
{
    if (Engine::GameObject* go = object.get()) {
        go->SetActive(value);
    }
}

// Reads the object's own activeSelf flag; a null reference counts as not showing.
bool IsShowing(const Engine::ObjectRef<Engine::GameObject>& object)
{
    const Engine::GameObject* go = object.get();
    return go && go->activeSelf();
}

bool TutorialPending() { return PlayerProfile::ShouldShowTutorial(); }

}  // namespace

RunUIManager::RunUIManager() : highScore_(std::make_unique<HighScoreTarget>())
{
    // The HUD texts are rebuilt each frame in this one string. clear() keeps its capacity, so
    // short texts need no new allocation.
    hudText_.reserve(50);
    // These strings are how the rest of the class reaches the functions: ShowTransitionEffect
    // starts "HideTransition" by name, and the countdown tween calls "ShowCountDown" by name.
    // Renaming one here means renaming it at each use.
    RegisterRoutine("WaitStartGame", [this] { return WaitStartGame(); });
    RegisterRoutine("HideTransition", [this] { return HideTransition(); });
    RegisterRoutine("CheckIfInternetOn", [this] { return CheckIfInternetOn(); });
    RegisterRoutine("SlowDownBeforeEnding", [this] { return SlowDownBeforeEnding(); });
    RegisterMethod("StartGame", [this] { StartGame(); });
    RegisterMethod("RestartGame", [this] { RestartGame(); });
    RegisterMethod("RestartButtonTapped", [this] { RestartButtonTapped(); });
    RegisterMethod("ShowCountDown", [this] { ShowCountDown(); });
    RegisterMethod("ResumeGame", [this] { ResumeGame(); });
}

RunUIManager::~RunUIManager()
{
    // Compared first so that a second interface going away cannot clear the pointer to the one in
    // charge. OnDestroy makes the same test, and whichever runs first leaves nothing for the other
    // to do.
    if (instance == this) {
        instance = nullptr;
    }
}

// ---------------------------------------------------------------- life cycle

void RunUIManager::Awake()
{
    // Only the first interface answers the run; a second would start each
    // run twice on one cutscene end.
    if (instance && instance != this) {
        return;
    }
    instance = this;
    RunLinks::ui.Set(this, this);
}

void RunUIManager::Start()
{
    // A second interface stops here, so it hooks no toast or button and never reaches Subscribe.
    if (instance != this) {
        return;
    }
    showSumGUI = false;
    ShouldShowMissionCompletion = false;
    if (Engine::TweenAlpha* fade = fadeAlphaTween.get()) {
        fade->AddOnFinished([this] { FadeInDone(); });
    }
    // Wraps a toast's hidden callback: the old one is moved into the new lambda and runs before
    // the added step. A toast that isn't in the scene is skipped.
    const auto chain = [](const Engine::ObjectRef<NotificationToastScript>& toast, std::function<void()> then) {
        if (NotificationToastScript* t = toast.get()) {
            // After any callback the scene put there first.
            t->OnToastHidden = [before = std::move(t->OnToastHidden), then = std::move(then)] {
                if (before) {
                    before();
                }
                then();
            };
        }
    };
    // The two daily toasts run in sequence. When this one hides with ShouldShowMissionCompletion
    // set, the completed toast opens; when that one hides, it clears the flag and marks the daily
    // challenge in the stats.
    chain(DailyMissionToast, [this] {
        if (ShouldShowMissionCompletion) {
            if (NotificationToastScript* done = MissionCompletedToast.get()) {
                done->ShowToast(true);
            }
        }
    });
    chain(MissionCompletedToast, [this] {
        ShouldShowMissionCompletion = false;
        if (GameManager* manager = GameManager::instance; manager && manager->PlayerGameStats) {
            manager->PlayerGameStats->set_daily_challenge_completed(true);
        }
        Note({{"e", "daily_mission_done"}});
    });
    // The empty step adds no behaviour of its own, but it leaves OnToastHidden callable even where
    // the scene set nothing.
    chain(MissionSetCompletedToast, [] {});
    chain(MissionCompleteToast, [] {});
    if (Engine::GameObject* board = BoardButton.get()) {
        if (auto* button = board->GetComponent<Engine::UIButton>()) {
            Engine::EventDelegate::Add(button->onClick, [this] { UseBoard(); });
        }
    }
    if (Engine::GameObject* download = DownloadButton.get()) {
        if (auto* button = download->GetComponent<Engine::UIButton>()) {
            Engine::EventDelegate::Add(button->onClick, [this] { DownloadButtonTapped(); });
        }
    }
    Subscribe();
}

void RunUIManager::OnDestroy()
{
    StopCoroutine("CheckIfInternetOn");
    subscriptions_.clear();
    RunLinks::ui.Clear(this);
    if (instance == this) {
        instance = nullptr;
    }
}

std::string RunUIManager::DistanceText(float distance)
{
    // std::round takes halves away from zero, so 12.4 gives "12" and 12.5 gives "13".
    return std::to_string(static_cast<long long>(std::round(distance)));
}

std::string RunUIManager::NumberText(float value)
{
    char text[32];
    // to_chars writes the shortest text that reads back as the same float, without trailing zeros:
    // 3.0 gives "3" and 1.5 gives "1.5". A failed conversion gives "0".
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    return ec == std::errc() ? std::string(text, end) : std::string("0");
}

void RunUIManager::Note(Engine::Json entry)
{
    // Unscaled time keeps moving while the game is paused, so entries made during a pause or
    // countdown still get distinct, ordered stamps. An entry's own "t" would be overwritten.
    entry["t"] = Engine::Time::unscaledTime;
    // The oldest entry leaves before the new one joins, which keeps the journal at kJournalLength
    // entries at most.
    if (journal_.size() >= kJournalLength) {
        journal_.pop_front();
    }
    journal_.push_back(std::move(entry));
}

// ---------------------------------------------------------------- HUD refresh

void RunUIManager::Update()
{
    if (instance != this) {
        return;
    }
    // Runs before the result check below because the notice timer, the cutscene skip and the
    // replay wait must go on while the result is up. The HUD refresh must not.
    RefreshOverlays();
    if (resultShowing_) {
        return;
    }
    // A desktop key for pause beside the back key.
    if (Engine::Input::GetKeyDown(Engine::KeyCode::P)) {
        const GameAttribute* a = GameAttribute::instance;
        if (a && a->isPlaying && !a->isPaused) {
            PauseButtonTapped();
        }
    }
    RefreshHud();
}

// The stand-ins and timers that run whatever the run does.
void RunUIManager::RefreshOverlays()
{
    // Pausing sets timeScale to 0, so a scaled delta would freeze the notice and the replay wait.
    const float dt = Engine::Time::unscaledDeltaTime;
    if (noticeFor_ > 0.0f) {
        noticeFor_ = std::max(0.0f, noticeFor_ - dt);
    }
    // The panel and the hint are set from the fields every frame. Showing or hiding either object
    // directly lasts only until the next frame; change noticeFor_ or timelineHUD_ instead.
    SetActive(NoticePanel, noticeFor_ > 0.0f);
    SetActive(SkipHint, timelineHUD_);
    // Tapping the cutscene skips it.
    const bool tapped = Engine::Input::GetKeyDown(Engine::KeyCode::Space) ||
                        Engine::Input::GetKeyDown(Engine::KeyCode::Return) || Engine::Input::GetMouseButtonDown(0);
    if (timelineHUD_ && TimeLineController::instance && tapped) {
        TimeLineController::instance->StopTimeLine();
        // Ends the frame here so the tap that skips a cutscene cannot also count as a tap on the
        // result and start a replay.
        return;
    }
    if (!resultShowing_) {
        return;
    }
    // A box opened over the result has the taps and keys; the wait for a
    // replay starts again once it has gone.
    if (const IRunMysteryBox* box = RunUILinks::mysteryBox.get(); box && box->IsShowing()) {
        resultFor_ = 0;
        return;
    }
    // Counts only frames with the result up and no box over it. Without autoReplay the total has
    // no effect, and the result waits for a tap or key.
    resultFor_ += dt;
    // A press on one of the result's own buttons (home, leaderboard) is that
    // button's: only a tap elsewhere, or a key, plays again.
    const bool onButton = Engine::Input::GetMouseButtonDown(0) &&
                          Engine::UICamera::RaycastUI(Engine::Input::mousePosition()) != nullptr;
    if ((tapped && !onButton) || (autoReplay && resultFor_ >= kReplayDelaySeconds)) {
        // The result screen's own play handler is preferred, so a tap anywhere does the same as
        // its button. Without that screen the run restarts directly.
        if (GameOverPanelScript* screen = GameOverScreen.get()) {
            screen->PlaybuttonTapped();
        } else {
            RestartButtonTapped();
        }
    }
}

void RunUIManager::RefreshHud()
{
    const ITrackGenerator* track = RunLinks::track.get();
    // Until the track has finished loading, the labels, power buttons and panels keep whatever
    // state they had.
    if (!track || !track->isLoadingComplete()) {
        return;
    }
    const GameAttribute* a = GameAttribute::instance;
    if (!a) {
        return;
    }
    if (Engine::UILabel* label = DistanceLabel.get()) {
        hudText_.clear();
        hudText_ += DistanceText(a->distance);
        label->SetText(hudText_);
    }
    if (Engine::UILabel* label = CoinCountLabel.get()) {
        hudText_.clear();
        hudText_ += NumberText(a->coin);
        label->SetText(hudText_);
    }
    if (Engine::UILabel* label = ScoreMultiplierLabel.get()) {
        hudText_.clear();
        hudText_ += "x ";
        hudText_ += NumberText(a->MultiplierValue);
        label->SetText(hudText_);
    }
    // Any running power turns the panel on. Nothing in this refresh turns it off again; Reset does
    // that.
    if (a->isDoubleJumpOn || a->isSprintOn || a->isMagnetOn || a->isScoreMultiplyOn || a->isJetPackOn ||
        a->isBoardStarted) {
        ActivatePowerPanel();
    }
    RefreshPowerButtons();
    RefreshMissionStrip();
    CheckPanelActive();
}

// The strip shows for a moment at the start of a run, while the first coins
// come in: read every frame, it counts along with the counter above it.
void RunUIManager::RefreshMissionStrip()
{
    const Engine::GameObject* strip = MissionBanner.get();
    if (!strip || !strip->activeSelf()) {
        return;
    }
    const GameManager* manager = GameManager::instance;
    Engine::UILabel* label = MissionBannerLabel.get();
    if (manager && manager->CurrentMission && label) {
        label->SetText(manager->CurrentMission->UpdateText());
    }
}

void RunUIManager::RefreshPowerButtons()
{
    const GameAttribute* a = GameAttribute::instance;
    const PlayerControllerScript* p = PlayerControllerScript::instance;
    if (!a || !p) {
        return;
    }
    // The share of a power's time still left: 3 of 12 seconds gives 0.25. A total of zero gives 0
    // instead of dividing by it.
    const auto ratio = [](float left, float total) { return total > 0.0f ? left / total : 0.0f; };
    for (const auto& ref : PowerButtons) {
        PowerButtonScript* button = ref.get();
        if (!button) {
            continue;
        }
        Engine::GameObject* go = button->gameObject();
        switch (button->ItemType) {
        case TrackItem::ItemType::DoubleJump:
            // Double jump and sprint follow their timers alone and show no progress. The magnet,
            // jet pack and multiplier below also need their flag, so leftover time without the
            // flag keeps the button hidden.
            go->SetActive(p->DoubleJumpTime > 0.0f);
            break;
        case TrackItem::ItemType::Sprint:
            go->SetActive(p->SprintTime > 0.0f);
            break;
        case TrackItem::ItemType::Magnet:
            go->SetActive(p->MagnetTime > 0.0f && a->isMagnetOn);
            if (go->activeSelf()) {
                button->UpdateProgress(ratio(p->MagnetTime, p->MagnetTotalTime));
            }
            break;
        case TrackItem::ItemType::JetPack:
            // During a head start the jet pack's button is left exactly as it was, neither shown,
            // hidden nor refilled.
            if (!a->isHeadStartOn) {
                go->SetActive(p->JetPackTime > 0.0f && a->isJetPackOn);
                if (go->activeSelf()) {
                    button->UpdateProgress(ratio(p->JetPackTime, p->JetPackTotalTime));
                }
            }
            break;
        case TrackItem::ItemType::ScoreMultiply:
            go->SetActive(p->ScoreMultiplyTime > 0.0f && a->isScoreMultiplyOn);
            if (go->activeSelf()) {
                button->UpdateProgress(ratio(p->ScoreMultiplyTime, p->ScoreMultiplyTotalTime));
            }
            break;
        case TrackItem::ItemType::Board: {
            // The tutorial keeps the board for after its lane lessons.
            go->SetActive(a->isPlaying && a->GameResult == GameAttribute::Result::Null &&
                          !(TutorialPending() && !LaneTutorialFinished()));
            if (go->activeSelf() && !a->isJetPackOn) {
                // With no ride on and no time left the bar reads full, 1.0. During a ride it
                // drains: 10 of 40 seconds left gives 0.25. While the jet pack is on, the bar
                // keeps its last value.
                button->UpdateProgress(p->BoardTime <= 0.0f && !a->isBoardStarted
                                           ? 1.0f
                                           : ratio(p->BoardTime, p->BoardTotalTime));
            }
            break;
        }
        default:
            break;
        }
    }
}

GameHUDPanel* RunUIManager::getPanel(PanelType kind) const
{
    // The first panel of the kind wins, and null entries are skipped. Callers must allow for null
    // when the scene has no such panel.
    for (const auto& ref : GamePanels) {
        if (GameHUDPanel* panel = ref.get(); panel && panel->panelType == kind) {
            return panel;
        }
    }
    return nullptr;
}

void RunUIManager::ShowPanel(PanelType kind, bool value)
{
    if (GameHUDPanel* panel = getPanel(kind)) {
        panel->gameObject()->SetActive(value);
    }
}

void RunUIManager::CheckPanelActive()
{
    const GameAttribute* a = GameAttribute::instance;
    // Checked every frame, so the game panel follows play, pause and the result without anyone
    // hiding it by hand.
    const bool show = a && a->isPlaying && !a->isPaused && a->GameResult == GameAttribute::Result::Null;
    for (const auto& ref : GamePanels) {
        GameHUDPanel* panel = ref.get();
        if (!panel || panel->panelType != PanelType::GamePanel) {
            continue;
        }
        panel->gameObject()->SetActive(show);
        if (show) {
            // The score panel is touched only while the game panel shows. That is why
            // PauseButtonTapped hides it itself: this function leaves it alone during a pause.
            SetActive(ScorePanel, !TutorialPending());
        }
    }
}

void RunUIManager::Reset()
{
    if (Engine::UILabel* label = DistanceLabel.get()) {
        label->SetText(" ");
    }
    if (Engine::UILabel* label = ScoreMultiplierLabel.get()) {
        const GameAttribute* a = GameAttribute::instance;
        // The cast drops any fraction, and a missing GameAttribute reads as 1, giving "x1".
        label->SetText("x" + std::to_string(a ? static_cast<int>(a->MultiplierValue) : 1));
    }
    CancelInvoke();
    for (const auto& ref : GamePanels) {
        if (GameHUDPanel* panel = ref.get()) {
            panel->gameObject()->SetActive(false);
        }
    }
    SetActive(PowerPanel, false);
    for (const auto& ref : PowerButtons) {
        if (PowerButtonScript* button = ref.get()) {
            button->gameObject()->SetActive(false);
        }
    }
}

void RunUIManager::ActivatePowerPanel()
{
    SetActive(PowerPanel, true);
    // The grid places its buttons first, so the scroll view resets over the new layout and not the
    // old one.
    if (Engine::UIGrid* grid = PowerGrid.get()) {
        grid->Reposition();
    }
    if (Engine::UIScrollView* scroll = PowerScrollView.get()) {
        scroll->ResetPosition();
    }
}

// ---------------------------------------------------------------- pause and countdown

bool RunUIManager::isCountdownShowing() const { return IsShowing(Counter); }

bool RunUIManager::isPausePanelShowing() const
{
    const GameHUDPanel* panel = getPanel(PanelType::PausePanel);
    return panel && panel->gameObject()->activeSelf();
}

void RunUIManager::PauseButtonTapped()
{
    GameAttribute* a = GameAttribute::instance;
    // After a result, pausing is refused unless the countdown is on screen. A revive counts down
    // before play resumes, and the player may pause during that.
    if (a && a->GameResult != GameAttribute::Result::Null && !isCountdownShowing()) {
        return;
    }
    // A pause during the countdown abandons it: the counter goes and isResuming is cleared.
    // IsRevive is left as it is, so a revive interrupted here is still completed by the next
    // countdown.
    CancelInvoke("ShowCountDown");
    SetActive(Counter, false);
    if (a) {
        a->isResuming = false;
    }
    Engine::Time::timeScale = 0.0f;
    if (a) {
        a->Pause(true);
    }
    GameManager* manager = GameManager::instance;
    if (manager) {
        manager->ChangeGameState(GameState::Pause);
    }
    // A pause in the tutorial throws away the mission-set and single-run stats, so practice play
    // does not count towards missions.
    if (TutorialPending()) {
        if (manager && manager->PlayerGameStats) {
            manager->PlayerGameStats->ResetMissionSetStats();
            manager->PlayerGameStats->ResetSingleRunStats();
        }
    } else {
        const RunServices& services = RunServices::Get();
        // The mission's status is brought up to date before the state is persisted; the other way
        // round, the saved state would miss this run's latest progress.
        if (manager && manager->CurrentMission && services.updateMissionStatus) {
            services.updateMissionStatus(*manager->CurrentMission);
        }
        if (services.persistMissionState) {
            services.persistMissionState();
        }
        PlayerProfile::PersistMissionCompletion();
    }
    // A second call with the panel already up leaves isGameRestarted alone; only opening the panel
    // clears it.
    if (!isPausePanelShowing()) {
        isGameRestarted = false;
        ShowPanel(PanelType::PausePanel, true);
    }
    SetActive(ScorePanel, false);
    Note({{"e", "pause"}, {"distance", a ? a->distance : 0.0f}});
}

void RunUIManager::ResumeButtonTapped()
{
    ShowPanel(PanelType::PausePanel, false);
    // Time stays stopped during the countdown. This callback, run when the count reaches zero, is
    // what sets it going again.
    CountdownCallback = [this] { ResumeGame(); };
    SetActive(ScorePanel, !TutorialPending());
    if (GameManager* manager = GameManager::instance) {
        manager->ChangeGameState(GameState::GamePlay);
    }
    // Must be set before ShowCountDown, which reads it and lowers it by one on each call. The
    // previous countdown left it at -1.
    count = kCountdownFrom;
    ShowCountDown();
    CancelInvoke("ShowCountDown");
}

void RunUIManager::StartCountDown(const std::function<void()>& /*action*/)
{
    // Makes the end of the countdown also call GameManager::ResumeGame. ShowCountDown clears the
    // flag there, so a later ordinary resume does not count as a revive.
    IsRevive = true;
    ResumeButtonTapped();
}

// Performs one step per call, and the tween's finish calls the next. From 3, the calls show 3, 2
// and 1, and the fourth, with count at 0, runs the callback and hides the counter. Without a
// TweenScale on the counter nothing here triggers the next step.
void RunUIManager::ShowCountDown()
{
    Engine::GameObject* counter = Counter.get();
    if (counter) {
        counter->SetActive(true);
    }
    Engine::TweenScale* tween = counter ? counter->GetComponent<Engine::TweenScale>() : nullptr;
    if (tween) {
        // The tween looks up callWhenFinished by name on this object, which is why the constructor
        // registers "ShowCountDown".
        tween->eventReceiver = gameObject();
        // The countdown runs while time stands still.
        tween->ignoreTimeScale = true;
        tween->ResetToBeginning();
    }
    if (GameAttribute* a = GameAttribute::instance) {
        a->isResuming = true;
    }
    if (count > 0) {
        const std::string digit = std::to_string(count);
        Engine::UISprite* sprite = counter ? counter->GetComponent<Engine::UISprite>() : nullptr;
        // A digit is drawn as a sprite if the atlas has one named after it, for example "3";
        // otherwise it goes into a label under the counter.
        if (sprite && sprite->atlas() && sprite->atlas()->GetSprite(digit)) {
            Orvel::Util::SetSpriteWithScale(sprite, digit, 2.0f);
        } else if (Engine::UILabel* label = counter ? counter->GetComponentInChildren<Engine::UILabel>() : nullptr) {
            label->SetText(digit);
        }
        if (tween) {
            tween->callWhenFinished = "ShowCountDown";
        }
        const GameAttribute* a = GameAttribute::instance;
        Note({{"e", "countdown"}, {"digit", count}, {"distance", a ? a->distance : 0.0f}});
    } else {
        if (tween) {
            // The tween is played once more below, even on this last step. Clearing the name stops
            // that play from calling ShowCountDown again.
            tween->callWhenFinished.clear();
        }
        // Runs before the revive part, so ResumeGame has already unpaused the run when the
        // manager's own ResumeGame is called.
        if (CountdownCallback) {
            CountdownCallback();
        }
        if (IsRevive) {
            IsRevive = false;
            if (GameManager* manager = GameManager::instance) {
                manager->ResumeGame();
            }
            Note({{"e", "revived"}});
        }
        if (counter) {
            counter->SetActive(false);
        }
        CancelInvoke("ShowCountDown");
    }
    if (tween) {
        // The tween was found through counter, so counter is not null here. The scale is read
        // after the digit has been set, so the animation starts from the size the digit now has.
        tween->from = counter->transform().localScale();
        tween->PlayForward();
    }
    --count;
}

void RunUIManager::ResumeGame()
{
    CancelInvoke("ResumeGame");
    // If a tutorial message is up, time stays stopped even though the run itself is unpaused
    // below. Starting it here would let the run move behind the message.
    if (!PlayerHost::Current().TutorialIsShowing()) {
        Engine::Time::timeScale = 1.0f;
    }
    GameAttribute* a = GameAttribute::instance;
    if (a) {
        a->Pause(false);
        a->isResuming = false;
    }
    Note({{"e", "resume"}, {"distance", a ? a->distance : 0.0f}});
}

// ---------------------------------------------------------------- transition and fade

bool RunUIManager::isTransitionShowing() const { return IsShowing(TransitionEffect); }

void RunUIManager::ShowTransitionEffect()
{
    // Stops the earlier timer first. Otherwise a second transition begun shortly after the first
    // would be uncovered when the first one's time ran out.
    StopCoroutine("HideTransition");
    SetActive(TransitionEffect, true);
    if (Engine::GameObject* cover = TransitionEffect.get()) {
        if (auto* clearing = cover->GetComponent<Engine::TweenAlpha>()) {
            clearing->ignoreTimeScale = true;
            clearing->ResetToBeginning();
            clearing->PlayForward();
        }
    }
    StartCoroutine("HideTransition");
}

Engine::Routine RunUIManager::HideTransition()
{
    float shown = 0.0f;
    while (true) {
        co_await Engine::NextFrame{};
        // Adds up unscaled frame times, so the cover also lifts while timeScale is 0.
        shown += Engine::Time::unscaledDeltaTime;
        if (shown >= kTransitionSeconds) {
            HideTransitionEffect();
            co_return;
        }
    }
}

void RunUIManager::HideTransitionEffect() { SetActive(TransitionEffect, false); }

void RunUIManager::ShowFadeTransition(bool value)
{
    Engine::TweenAlpha* fade = fadeAlphaTween.get();
    if (!fade) {
        return;
    }
    fade->ignoreTimeScale = true;
    if (value) {
        // The fade-out's wait belongs to the fade-out alone.
        fade->delay = 0.0f;
        fade->ResetToBeginning();
        fade->SetEnabled(true);
        fade->duration = kFadeInSeconds;
        fade->PlayForward();
    } else {
        // Playing in reverse takes the cover away again after a short hold. The delay is set on
        // the shared tween, which is why the fade-in branch has to zero it.
        fade->delay = kFadeOutDelay;
        fade->duration = kFadeOutSeconds;
        fade->PlayReverse();
    }
}

void RunUIManager::FadeInDone()
{
    const Engine::UIWidget* widget = FadeTransition.get();
    // Start hooks this to the tween's finish, and the alpha tells which way it went. A fully
    // opaque cover starts the fade-out; a finish at a lower alpha does nothing, so the two do not
    // loop.
    if (widget && widget->alpha() == 1.0f) {
        ShowFadeTransition(false);
    }
}

// ---------------------------------------------------------------- the run core's asks

void RunUIManager::ShowMultiplierBlinking(bool value)
{
    Engine::UILabel* label = ScoreMultiplierLabel.get();
    Engine::TweenColor* blink = label ? label->gameObject()->GetComponent<Engine::TweenColor>() : nullptr;
    if (!blink) {
        return;
    }
    blink->ignoreTimeScale = true;
    blink->SetEnabled(value);
    if (!value) {
        // Blinking can stop halfway between two colours, so the label is put back to the tween's
        // starting colour.
        label->SetColor(blink->from);
    }
}

void RunUIManager::BoardShowCountDown(float seconds)
{
    if (PowerButtonScript* board = BoardPower.get()) {
        board->ShowCountDown(seconds);
    }
}

void RunUIManager::BoardHideCounter()
{
    if (PowerButtonScript* board = BoardPower.get()) {
        board->HideCounter();
    }
}

void RunUIManager::UseBoard()
{
    // A false answer means no ride came of the tap, so nothing is noted and the tutorial does not
    // move on.
    if (!PowerButtonScript::UseBoard(BoardPower.get())) {
        return;
    }
    const GameAttribute* a = GameAttribute::instance;
    Note({{"e", "board"}, {"boards", PlayerProfile::Frisbees()}, {"riding", a && (a->isBoardStarted || a->isBoardOn)}});
    // The ride is the double tap the tutorial's board lesson asks for.
    if (TutorialPending() && tutorialHooks.currentAction && tutorialHooks.currentAction() == "dbltap" &&
        tutorialHooks.checkToMoveToNextStep) {
        tutorialHooks.checkToMoveToNextStep();
    }
}

bool RunUIManager::HasTeamDisplay() const { return static_cast<bool>(team); }

void RunUIManager::UpdateTeam(const std::vector<TeamPlayer>& players)
{
    if (TeamDisplay* display = team.get()) {
        display->UpdateTeam(players);
    }
}

void RunUIManager::ShowBoosts()
{
    // With neither a score booster nor a head start owned there is nothing to offer, so the panel
    // is not opened.
    if (PlayerProfile::ScoreBoosters() > 0 || PlayerProfile::HeadStarts() > 0) {
        Note({{"e", "boosts"}});
        if (IRunBoosts* boosts = RunUILinks::boosts.get()) {
            boosts->ShowBoosters();
        }
    }
}

void RunUIManager::StopFloorMovement()
{
    // The menu's background floors come with the home screen.
    Note({{"e", "floors_stopped"}});
}

void RunUIManager::SetNextHighScore()
{
    // The panel reference is handed over before each use, so highScore_ works with the one the
    // scene currently holds.
    highScore_->HighScorePanel = HighScorePanel;
    highScore_->SetNextHighScore();
    if (GameManager* manager = GameManager::instance) {
        // The manager gets an empty BaseModel purely as a sign that there is a challenger, and
        // null when there is none. The score itself comes from CurrentChallengerScore.
        manager->CurrentHighScoreItem = highScore_->CurrentHighScoreItem()
                                            ? std::make_shared<Orvel::Core::BaseModel>()
                                            : nullptr;
    }
}

void RunUIManager::ShowCurrentHighScore()
{
    highScore_->HighScorePanel = HighScorePanel;
    highScore_->ShowCurrentHighScore();
    // Unlike SetNextHighScore, this sets the manager's item but does not clear it when there is no
    // challenger.
    if (GameManager* manager = GameManager::instance; manager && highScore_->CurrentHighScoreItem()) {
        manager->CurrentHighScoreItem = std::make_shared<Orvel::Core::BaseModel>();
    }
}

std::optional<int> RunUIManager::CurrentChallengerScore() const
{
    const auto& current = highScore_->CurrentHighScoreItem();
    return current ? std::optional<int>(current->score) : std::nullopt;
}

void RunUIManager::UpdateHighScoreBy(float amount) { highScore_->UpdateScoreBy(amount); }

void RunUIManager::FetchChallengers() { highScore_->FetchChallengers(); }

void RunUIManager::ShowDizzyFX(bool value)
{
    dizzy_ = value;
    // The sound is the bump's news even in a scene without the stars.
    if (value) {
        if (IRunSound* sound = RunLinks::sound.get()) {
            sound->PlaySound("Dizzy");
        }
    }
    Engine::GameObject* fx = DizzyFX.get();
    if (!fx) {
        return;
    }
    if (value) {
        if (PlayerControllerScript* player = PlayerControllerScript::instance) {
            // The stars go on the player's head mount, or on the player itself where no mount is
            // set.
            Engine::Transform* head = player->HeadFXParent ? &player->HeadFXParent->transform() : &player->transform();
            // Parented without keeping the world position, then given unit scale and zero offset,
            // so the stars sit exactly on the mount wherever they were before.
            fx->transform().SetParent(head, false);
            fx->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
            fx->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
        }
    } else {
        // Detached before being hidden, so the effect no longer belongs to the player's hierarchy;
        // it keeps its place in the world.
        fx->transform().SetParent(nullptr, true);
    }
    fx->SetActive(value);
}

void RunUIManager::ShowCurrentMission()
{
    const GameManager* manager = GameManager::instance;
    // A registered banner takes over completely. The plain strip below serves scenes without one,
    // and RefreshMissionStrip then keeps its text current.
    if (IRunMissionBanner* banner = RunUILinks::missionBanner.get()) {
        // An endless run plays the active set's mission, not the map's.
        if (manager && manager->AllowInfiniteRun) {
            banner->ShowMission(true, nullptr);
        } else {
            banner->ShowCurrentMission(true, true);
        }
        return;
    }
    if (!manager || !manager->CurrentMission) {
        return;
    }
    if (Engine::UILabel* label = MissionBannerLabel.get()) {
        label->SetText(manager->CurrentMission->UpdateText());
    }
    SetActive(MissionBanner, true);
}

void RunUIManager::HideCurrentMission()
{
    // Hides both the banner and the strip, so it does not matter which of them ShowCurrentMission
    // used.
    if (IRunMissionBanner* banner = RunUILinks::missionBanner.get()) {
        banner->HideCurrentMission();
    }
    SetActive(MissionBanner, false);
}

void RunUIManager::ShowNotice(std::string text, float seconds)
{
    // Noted before the move below, which would leave text without its content.
    Note({{"e", "notice"}, {"text", text}});
    notice_ = std::move(text);
    noticeFor_ = seconds;
    if (Engine::UILabel* label = NoticeLabel.get()) {
        label->SetText(notice_);
    }
    // Shows the panel at once instead of waiting for the next frame; RefreshOverlays then counts
    // the time down. A time of zero or less hides it.
    SetActive(NoticePanel, noticeFor_ > 0.0f);
}

void RunUIManager::ShowTimeLineHUD(bool value, int type)
{
    // Repeated calls for the same cutscene are noted once: true with type 2 twice gives one entry,
    // and type 3 after that gives another.
    if (value && !(timelineHUD_ && timelineType_ == type)) {
        Note({{"e", "cutscene"}, {"tt", type}});
    }
    // This flag, not the similarly named scene reference timelineHUD, is what RefreshOverlays
    // reads to show the hint and to let a tap skip the cutscene.
    timelineHUD_ = value;
    timelineType_ = type;
    SetActive(SkipHint, value);
    if (TimeLineHUD* hud = timelineHUD.get()) {
        hud->ShowHUD(value, static_cast<TimeLineType>(type));
    }
}
