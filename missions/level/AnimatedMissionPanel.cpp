/*
 * Plays the missions panel: a progress bar fills, check marks tick one after another, and after a
 * level up the multiplier animates and the rows refill from the active set. SetMissionList resets
 * the state and starts a delayed routine; from there each stage is started by the finish hook of
 * the one before, which Start connects. missionToAnimCnt and missonAnimDoneCnt decide when a batch
 * of marks is complete, and DidLevelUp picks between the multiplier and the play button. A second
 * routine shows play if that chain stalls. Tapping play updates the run's done records, hides the
 * panel and then runs the caller's callback.
 */
#include "missions/level/AnimatedMissionPanel.h"

#include "missions/level/Mission.h"
#include "missions/level/MissionManager.h"
#include "missions/level/MissionSet.h"
#include "profile/GameStats.h"
#include "profile/PlayerProfile.h"
#include "run/controller/GameManager.h"
#include "ui/run/RunUIManager.h"

#include "platform/engine/Debug.h"
#include "platform/widgets/EventDelegate.h"
#include "platform/widgets/UIButton.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Orvel::QuormKodran::Missions {

namespace {

void Show(Engine::GameObject* object, bool shown)
{
    if (object) {
        object->SetActive(shown);
    }
}

// An absent object or button is left unbound. The handler goes through an ObjectRef, so it does
// nothing once the panel is destroyed.
void Bind(Engine::GameObject* object, AnimatedMissionPanel* panel, void (AnimatedMissionPanel::*handler)())
{
    Engine::UIButton* button = object ? object->GetComponent<Engine::UIButton>() : nullptr;
    if (!button) {
        return;
    }
    Engine::ObjectRef<AnimatedMissionPanel> self(panel);
    Engine::EventDelegate::Add(button->onClick, [self, handler] {
        if (AnimatedMissionPanel* p = self.get()) {
            (p->*handler)();
        }
    });
}

// Null while there is no GameManager or it has no totals, so callers check before use.
GameStats* Totals()
{
    GameManager* manager = GameManager::instance;
    return manager ? manager->TotalStats.get() : nullptr;
}

// The active set's first three missions, as the rows show them.
std::vector<std::shared_ptr<Mission>> ActiveRows()
{
    std::vector<std::shared_ptr<Mission>> rows;
    if (const auto set = MissionManager::ActiveMissionSet()) {
        for (const auto& mission : set->Missions()) {
            // Null entries do not use up a row: a set holding null, A, B, C gives A, B, C.
            if (rows.size() == 3) {
                break;
            }
            if (mission) {
                rows.push_back(mission);
            }
        }
    }
    return rows;
}

}  // namespace

// ---------------------------------------------------------------- life

void AnimatedMissionPanel::Awake()
{
    // The names must match the strings passed to StartCoroutine and StopCoroutine below.
    RegisterRoutine("DelayedProgress", [this] { return DelayedProgress(); });
    RegisterRoutine("PlayFallback", [this] { return PlayFallback(); });
    if (PopupManager* popups = PopupManager::Instance) {
        popups->AnimatedMissionsPanel.Set(this, this);
    }
}

void AnimatedMissionPanel::OnDestroy()
{
    if (PopupManager* popups = PopupManager::Instance) {
        popups->AnimatedMissionsPanel.Clear(this);
    }
}

void AnimatedMissionPanel::Start()
{
    // SetMissionList also calls Start, so a later call by the engine must not add the finish hooks
    // again; a doubled hook would run its stage twice.
    if (bound_) {
        return;
    }
    bound_ = true;
    Engine::ObjectRef<AnimatedMissionPanel> self(this);
    if (TweenSlider* bar = ProgressBar.get()) {
        bar->AddOnFinished([self] {
            if (AnimatedMissionPanel* p = self.get()) {
                p->ProgressBarAnimationDone();
            }
        });
    }
    if (Engine::TweenScale* scale = MultiplierScaleTween.get()) {
        scale->AddOnFinished([self] {
            if (AnimatedMissionPanel* p = self.get()) {
                p->MultiplierAnimDone();
            }
        });
    }
    for (CheckMarkRow* row : Rows()) {
        if (row) {
            row->OnAnimationDone = [self] {
                if (AnimatedMissionPanel* p = self.get()) {
                    p->HandleMissioAnimDone();
                }
            };
        }
    }
    Bind(PlayButton.get(), this, &AnimatedMissionPanel::PlayButtonTapped);
    Bind(CloseButton.get(), this, &AnimatedMissionPanel::CloseButtonTapped);
    Show(CloseButton.get(), false);
}

// Hiding the panel ends both delays and halts the bar, so neither routine can bring up play on a
// closed panel.
void AnimatedMissionPanel::OnDisable()
{
    StopCoroutine("DelayedProgress");
    StopCoroutine("PlayFallback");
    if (TweenSlider* bar = ProgressBar.get()) {
        bar->SetEnabled(false);
    }
}

bool AnimatedMissionPanel::IsShowing() const { return gameObject()->activeInHierarchy(); }

std::array<CheckMarkRow*, 3> AnimatedMissionPanel::Rows() const
{
    return {Mission1.get(), Mission2.get(), Mission3.get()};
}

// ---------------------------------------------------------------- filling

void AnimatedMissionPanel::SetMissionList(std::vector<AnimatedMissionEntry> missions, std::string multiplierText,
                                          bool didLevelUp, std::function<void()> callback)
{
    // The rows' finish hooks must be in place before the first mark can end.
    Start();
    OnClosed = std::move(callback);
    missonAnimDoneCnt = 0;
    missionToAnimCnt = 0;
    Show(PlayButton.get(), false);

    // Past kMaxMultiplier the reward is a mystery box, so the box and its header replace the
    // multiplier label.
    const bool box = PlayerProfile::CurrentMissionSetNum() > kMaxMultiplier;
    if (Engine::UILabel* label = Multiplier.get()) {
        label->gameObject()->SetActive(!box);
    }
    Show(Mysterybox.get(), box);
    if (Engine::UILabel* header = HeaderLabel.get()) {
        header->SetText(std::string(box ? kMysteryBoxHeader : kMultiplierHeader));
    }
    // Undoes the zero alpha and 1.8 scale that AnimateMultiplier sets, in case an earlier showing
    // was cut short before its tweens ended.
    if (Engine::UIWidget* widget = MultiplierWidget.get()) {
        widget->SetAlpha(1.0f);
        widget->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    }

    // Pads or cuts the list to three so that missions[i] below is valid for each row; padded
    // entries are default ones.
    missions.resize(3);
    float value = 0.0f;
    for (const AnimatedMissionEntry& entry : missions) {
        // The bar starts at the missions already done, and those still to be animated are added by
        // AnimateProgress. With one done and one to animate it runs from one third to two thirds.
        if (entry.done) {
            value += kStepFraction;
        }
        if (entry.animate) {
            ++missionToAnimCnt;
        }
    }
    if (Engine::UIProgressBar* slider = ProgressSlider.get()) {
        slider->SetValue(value);
    }
    if (TweenSlider* bar = ProgressBar.get()) {
        bar->from = value;
    }
    SetProgressLabel(value);

    const auto rows = Rows();
    static constexpr const char* kIndex[] = {"1", "2", "3"};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i]) {
            rows[i]->SetRow(missions[i].text, kIndex[i], missions[i].done, missions[i].animate);
        }
    }
    if (Engine::UILabel* label = Multiplier.get()) {
        label->SetText(multiplierText);
    }
    DidLevelUp = didLevelUp;
    gameObject()->SetActive(true);
    // Stopping first keeps a second call during an earlier delay from leaving two copies running;
    // both delays count from the latest call.
    StopCoroutine("DelayedProgress");
    StopCoroutine("PlayFallback");
    StartCoroutine("DelayedProgress");
    StartCoroutine("PlayFallback");
}

// Rounds down: two thirds shows as "66 % Complete", not 67.
void AnimatedMissionPanel::SetProgressLabel(float fraction)
{
    if (Engine::UILabel* label = ProgressLabel.get()) {
        // The three steps of a third sum a hair under 1: 100 is meant.
        const int percent = static_cast<int>(std::floor(fraction * 100.0f + 1e-3f));
        label->SetText(std::to_string(percent) + " % Complete");
    }
}

// ---------------------------------------------------------------- animating

void AnimatedMissionPanel::AnimateProgress()
{
    // With no marks to play no finish hook would ever fire, so play has to be shown from here.
    if (missionToAnimCnt <= 0) {
        ShowPlayButton();
        return;
    }
    AnimateProgress(static_cast<float>(missionToAnimCnt) / 3.0f);
}

void AnimatedMissionPanel::AnimateProgress(float value)
{
    TweenSlider* bar = ProgressBar.get();
    if (!bar) {
        // Without a bar the marks still play, and they lead on to play.
        AnimationMissions();
        return;
    }
    // The range is relative to `from`, which SetMissionList or MultiplierAnimDone must have set
    // beforehand.
    bar->to = bar->from + value;
    bar->SetEnabled(true);
    // Rewound before playing because the same tween runs again for the second batch after a level
    // up.
    bar->ResetToBeginning();
    bar->PlayForward();
}

void AnimatedMissionPanel::ProgressBarAnimationDone()
{
    // The marks wait for the bar to end. The label then takes the slider's value, or 0 if there is
    // no slider.
    AnimationMissions();
    SetProgressLabel(ProgressSlider ? ProgressSlider->value() : 0.0f);
}

void AnimatedMissionPanel::AnimationMissions()
{
    int earlier = 0;
    for (CheckMarkRow* row : Rows()) {
        if (row && row->shouldAnimate) {
            // The delay counts animated rows, not row positions: if the first and third rows
            // animate, the third waits one kRowStaggerSeconds, not two.
            row->AnimateCheckmark(kRowStaggerSeconds * static_cast<float>(earlier));
            ++earlier;
        }
    }
}

void AnimatedMissionPanel::HandleMissioAnimDone()
{
    ++missonAnimDoneCnt;
    // Only the last mark of the batch goes on. With two to animate, the first makes the count 1
    // and returns, the second makes it 2 and continues. If a flagged row is missing or does not
    // report, the counts never meet and PlayFallback takes over.
    if (missonAnimDoneCnt != missionToAnimCnt) {
        return;
    }
    if (RunUIManager* ui = RunUIManager::instance) {
        ui->Note({{"e", "missions_ticked"},
                  {"ticked", missionToAnimCnt},
                  {"progress", ProgressLabel ? ProgressLabel->text() : std::string()},
                  {"level_up", DidLevelUp}});
    }
    if (!DidLevelUp) {
        ShowPlayButton();
        return;
    }
    const auto set = MissionManager::ActiveMissionSet();
    // The new multiplier is the active set's SortId plus one, so a SortId of 4 shows "5X"; without
    // a set it shows "1X".
    const int number = (set ? set->SortId() : 0) + 1;
    if (Engine::UILabel* label = Multiplier.get()) {
        label->SetText(std::to_string(number) + "X");
        if (number > kMaxMultiplier) {
            label->gameObject()->SetActive(false);
            Show(Mysterybox.get(), true);
        }
    }
    AnimateMultiplier();
}

void AnimatedMissionPanel::AnimateMultiplier()
{
    // Starts invisible and oversized, ready for the tweens to bring the widget in.
    if (Engine::UIWidget* widget = MultiplierWidget.get()) {
        widget->SetAlpha(0.0f);
        widget->transform().SetLocalScale({1.8f, 1.8f, 1.8f});
    }
    Engine::TweenScale* scale = MultiplierScaleTween.get();
    Engine::TweenAlpha* alpha = MultiplierAlphaTween.get();
    if (alpha) {
        alpha->SetEnabled(true);
        alpha->ResetToBeginning();
        alpha->PlayForward();
    }
    // The scale tween's end is what leads on to MultiplierAnimDone; the alpha tween is not waited
    // for. Without a scale tween the next stage is therefore called directly.
    if (!scale) {
        MultiplierAnimDone();
        return;
    }
    scale->SetEnabled(true);
    scale->ResetToBeginning();
    scale->PlayForward();
}

// Refills the rows from the now active set. Missions of that set already finished in this run get
// a second pass of bar and marks; if there are none, the bar goes to zero and play shows.
void AnimatedMissionPanel::MultiplierAnimDone()
{
    const GameStats* total = Totals();
    const auto missions = ActiveRows();
    const auto rows = Rows();
    static constexpr const char* kIndex[] = {"1", "2", "3"};
    int recentCount = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i]) {
            continue;
        }
        // A set with fewer than three missions leaves the remaining rows blank, so no text from
        // the old set stays behind.
        if (i >= missions.size()) {
            rows[i]->SetRow("", kIndex[i], false, false);
            continue;
        }
        const bool recent = total && total->IsRecentlyDone(missions[i]->MissionId());
        recentCount += recent ? 1 : 0;
        // Passed as not done but to be animated, so a recent mission gets its mark in the coming
        // pass instead of showing it at once.
        rows[i]->SetRow(missions[i]->UpdateText(), kIndex[i], false, recent);
    }
    missonAnimDoneCnt = 0;
    // Cleared so that the second pass ends at the play button; left true, HandleMissioAnimDone
    // would start the multiplier again.
    DidLevelUp = false;
    missionToAnimCnt = recentCount;
    if (recentCount == 0) {
        if (Engine::UIProgressBar* slider = ProgressSlider.get()) {
            slider->SetValue(0.0f);
        }
        SetProgressLabel(0.0f);
        ShowPlayButton();
        return;
    }
    if (TweenSlider* bar = ProgressBar.get()) {
        // The new set counts from nothing: two recent missions run the bar from 0 to two thirds.
        bar->from = 0.0f;
    }
    AnimateProgress();
}

Engine::Routine AnimatedMissionPanel::DelayedProgress()
{
    // A real-time wait, which still elapses when game time is paused or slowed.
    co_await Engine::WaitForSecondsRealtime{kProgressDelaySeconds};
    AnimateProgress();
}

Engine::Routine AnimatedMissionPanel::PlayFallback()
{
    co_await Engine::WaitForSecondsRealtime{kPlayFallbackSeconds};
    // Does nothing if play is already out, so the log line marks a chain that did not reach its
    // end in time.
    if (PlayButton && !PlayButton->activeSelf()) {
        Engine::Debug::Log("[AnimatedMissionPanel] the marks never finished; play shows anyway");
        ShowPlayButton();
    }
}

void AnimatedMissionPanel::ShowPlayButton()
{
    StopCoroutine("PlayFallback");
    Show(PlayButton.get(), true);
    if (RunUIManager* ui = RunUIManager::instance) {
        int marks = 0;
        for (const CheckMarkRow* row : Rows()) {
            marks += row && row->CheckMark && row->CheckMark->gameObject()->activeSelf() ? 1 : 0;
        }
        ui->Note({{"e", "missions_panel"},
                  {"multiplier", Multiplier ? Multiplier->text() : std::string()},
                  {"progress", ProgressLabel ? ProgressLabel->text() : std::string()},
                  {"marks", marks}});
    }
    // When the hook is set and returns true the tap follows at once, and the panel may be closed
    // before this method returns. Callers therefore do nothing after calling it.
    if (pressesPlayForPlayer && pressesPlayForPlayer()) {
        PlayButtonTapped();
    }
}

// ---------------------------------------------------------------- buttons

void AnimatedMissionPanel::PlayButtonTapped()
{
    Show(PlayButton.get(), false);
    if (GameStats* total = Totals()) {
        // Collected before the clearing below, since IsRecentlyDone reads the records that
        // ClearRecentDone empties. Recent missions of the active set are then carried over as
        // already done; ids outside the active rows are dropped.
        std::vector<std::string> recent;
        for (const auto& mission : ActiveRows()) {
            if (total->IsRecentlyDone(mission->MissionId())) {
                recent.push_back(mission->MissionId());
            }
        }
        total->ClearRecentDone();
        total->DidLevelUp = false;
        total->ClearAlreadyDone();
        for (const std::string& id : recent) {
            total->AddToAlreadyDone(id);
        }
    }
    // The callback may start the run at once: the panel goes first.
    std::function<void()> closed = std::move(OnClosed);
    // Emptied before the call so the callback runs once per SetMissionList, and so that a callback
    // which shows the panel again can store a new one without it being wiped.
    OnClosed = nullptr;
    gameObject()->SetActive(false);
    if (closed) {
        closed();
    }
}

// Halts the marks, the bar and both multiplier tweens, but not the two routines; those end when
// the panel is deactivated and OnDisable runs.
void AnimatedMissionPanel::StopAnimation()
{
    for (CheckMarkRow* row : Rows()) {
        if (row) {
            row->StopAnimation();
        }
    }
    if (TweenSlider* bar = ProgressBar.get()) {
        bar->SetEnabled(false);
    }
    if (Engine::TweenScale* scale = MultiplierScaleTween.get()) {
        scale->SetEnabled(false);
    }
    if (Engine::TweenAlpha* alpha = MultiplierAlphaTween.get()) {
        alpha->SetEnabled(false);
    }
}

// Leaves for the main menu. Unlike play, this does not touch the done records and does not run
// OnClosed.
void AnimatedMissionPanel::CloseButtonTapped()
{
    StopAnimation();
    if (RunUIManager* ui = RunUIManager::instance) {
        ui->LoadMainMenu();
    }
    gameObject()->SetActive(false);
}

}  // namespace Orvel::QuormKodran::Missions
