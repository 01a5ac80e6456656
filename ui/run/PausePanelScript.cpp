/*
 * Brings the pause panel up to date on each OnEnable and forwards its button taps. OnEnable
 * settles dailyMission_ first, since that decides at the end whether the word block shows and
 * which anchors the background takes; the completion bar is filled in between from the active
 * mission set. Home and resume go to RunUIManager, while settings switches on its own panel
 * object.
 */
#include "ui/run/PausePanelScript.h"

#include "ui/run/RunUIManager.h"

#include "platform/engine/GameObject.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UIProgressBar.h"
#include "platform/widgets/UIWidget.h"
#include "run/controller/GameManager.h"

#include <cmath>

namespace {

void OnClick(const Engine::ObjectRef<Engine::GameObject>& object, std::function<void()> handler)
{
    if (Engine::GameObject* go = object.get()) {
        if (auto* button = go->GetComponent<Engine::UIButton>()) {
            Engine::EventDelegate::Add(button->onClick, std::move(handler));
        }
    }
}

// The share of the active set's missions that are done, 0 without a set.
float ActiveSetCompletion()
{
    // The service is a callable that may be unset, so it is tested before the call.
    const auto& list = RunServices::Get().activeMissionSet;
    if (!list) {
        return 0.0f;
    }
    const auto missions = list();
    if (missions.empty()) {
        return 0.0f;
    }
    int done = 0;
    for (const auto& mission : missions) {
        // A null entry is not done but still counts in the total: two complete missions and one
        // null give 2/3.
        done += mission && mission->IsComplete() ? 1 : 0;
    }
    return static_cast<float>(done) / static_cast<float>(missions.size());
}

}  // namespace

void PausePanelScript::Start()
{
    OnClick(SettingsButton, [this] { SettingsButtonTapped(); });
    OnClick(HomeButton, [this] { HomeButtonTapped(); });
    OnClick(ResumeButton, [this] { ResumeButtonTapped(); });
}

void PausePanelScript::OnEnable()
{
    const GameManager* manager = GameManager::instance;
    if (manager && manager->AllowInfiniteRun) {
        const auto& active = RunServices::Get().activeDailyMission;
        // An unset service and one that returns nothing both end in no mission, which hides the
        // word block below.
        SetDailyMission(active ? active() : std::nullopt);
    } else {
        // Outside the endless mode a mission kept from an earlier showing must not bring the word
        // block back.
        dailyMission_.reset();
    }
    if (Engine::UIProgressBar* slider = CompletionSlider.get()) {
        const float completion = ActiveSetCompletion();
        slider->SetValue(completion);
        if (Engine::UILabel* label = CompletionLabel.get()) {
            label->SetText(CompletionText(completion));
        }
    }
    ShowWordChallenge(dailyMission_.has_value());
}

void PausePanelScript::SetDailyMission(std::optional<RunDailyMission> mission)
{
    dailyMission_ = std::move(mission);
    // Without a mission the label keeps its old text; OnEnable hides the block around it.
    if (dailyMission_) {
        UpdateUI();
    }
}

void PausePanelScript::UpdateUI()
{
    if (Engine::UILabel* label = InGameDailyMissionLabel.get(); label && dailyMission_) {
        label->SetText(dailyMission_->displayValue);
    }
}

void PausePanelScript::ShowWordChallenge(bool value)
{
    if (Engine::GameObject* block = DailyMissionContainer.get()) {
        block->SetActive(value);
    }
    if (Engine::UIWidget* background = PauseBGWidget.get()) {
        background->topAnchor.absolute = value ? kWordTop : kPlainTop;
        background->bottomAnchor.absolute = value ? kWordBottom : kPlainBottom;
        background->UpdateAnchors();
    }
}

std::string PausePanelScript::CompletionText(float fraction)
{
    // In float, 0.999f * 100 can land a hair over 99.9; floor keeps it whole.
    const int percent = static_cast<int>(std::floor(fraction * 100.0f));
    // Two of three missions give 0.667, shown as "66 % Complete"; 100 needs the full set.
    return std::to_string(percent) + " % Complete";
}

void PausePanelScript::SettingsButtonTapped()
{
    if (Engine::GameObject* settings = SettingsPanel.get()) {
        settings->SetActive(true);
    }
}

void PausePanelScript::HomeButtonTapped()
{
    if (RunUIManager* ui = RunUIManager::instance) {
        ui->HomeButtonTapped();
    }
}

void PausePanelScript::ResumeButtonTapped()
{
    if (RunUIManager* ui = RunUIManager::instance) {
        ui->ResumeButtonTapped();
    }
}
