/*
 * Fills the missions panel afresh each time it is enabled. OnEnable binds the close button,
 * updates mission status in endless mode, writes the reward, header and completion widgets, and
 * leaves the row to UpdateMissions. Each widget reference is tested before use, so a panel lacking
 * one still fills the rest.
 */
#include "missions/level/MissionsPanelScript.h"

#include "missions/level/Mission.h"
#include "missions/level/MissionManager.h"
#include "missions/level/MissionSet.h"
#include "profile/PlayerProfile.h"
#include "run/controller/GameManager.h"
#include "ui/run/RunUIManager.h"

#include "platform/widgets/EventDelegate.h"
#include "platform/widgets/UIButton.h"

#include <cmath>

namespace Orvel::QuormKodran::Missions {

// Called from OnEnable as well as by the engine; without the flag each reopening would add another
// click handler.
void MissionsPanelScript::Start()
{
    if (bound_) {
        return;
    }
    bound_ = true;
    if (Engine::UIButton* button = CloseButton ? CloseButton->GetComponent<Engine::UIButton>() : nullptr) {
        Engine::ObjectRef<MissionsPanelScript> self(this);
        // The handler looks the panel up again on each click and does nothing if the reference no
        // longer resolves.
        Engine::EventDelegate::Add(button->onClick, [self] {
            if (MissionsPanelScript* panel = self.get()) {
                panel->CloseButtonTapped();
            }
        });
    }
}

void MissionsPanelScript::CloseButtonTapped() { gameObject()->SetActive(false); }

void MissionsPanelScript::UpdateMissions()
{
    MissionItemScript* row = MissionRow.get();
    if (!row) {
        return;
    }
    const GameManager* manager = GameManager::instance;
    std::shared_ptr<IRunMission> shown = manager ? manager->CurrentMission : nullptr;
    // Endless mode prefers the active set's current mission; with no set or no current mission,
    // the controller's own stays.
    if (manager && manager->AllowInfiniteRun) {
        if (const auto set = MissionManager::ActiveMissionSet()) {
            if (const auto current = set->CurrentMission()) {
                shown = current->AsRunMission();
            }
        }
    }
    row->gameObject()->SetActive(shown != nullptr);
    if (shown) {
        row->SetMissionItem(std::move(shown));
    }
}

void MissionsPanelScript::OnEnable()
{
    Start();
    const GameManager* manager = GameManager::instance;
    if (manager && manager->AllowInfiniteRun) {
        // Comes before the reads below so that the bar and the row reflect the updated status.
        MissionManager::UpdateActiveMissionStatus();
    }
    const int n = PlayerProfile::CurrentMissionSetNum();
    // n = 4 shows x5 and n = 29 shows x30; from n = 30 the gift box replaces the label.
    const bool box = n + 1 > kMaxMultiplier;
    const int value = box ? kMaxMultiplier : n + 1;
    if (GiftBox) {
        GiftBox->SetActive(box);
    }
    if (Engine::UILabel* reward = RewardLabel.get()) {
        reward->gameObject()->SetActive(!box);
        reward->SetText("x" + std::to_string(value));
    }
    if (Engine::UILabel* name = RewardItemLabel.get()) {
        name->SetText(box ? "Mystery Box" : "Score Multiplier");
    }
    if (Engine::UILabel* header = MissionSetLabel.get()) {
        header->SetText(std::string(box ? kBoxHeader : kMultiplierHeader));
    }
    const auto set = MissionManager::ActiveMissionSet();
    const float done = set ? set->CompletionPercentage() : 0.0f;
    if (Engine::UIProgressBar* bar = CompletionSlider.get()) {
        bar->SetValue(done);
    }
    if (Engine::UILabel* label = CompletionLabel.get()) {
        // The small addition offsets float rounding before floor: a product of 28.9999 shows 29,
        // not 28.
        label->SetText(std::to_string(static_cast<int>(std::floor(done * 100.0f + 1e-3f))) + " % Complete");
    }
    UpdateMissions();
}

}  // namespace Orvel::QuormKodran::Missions
