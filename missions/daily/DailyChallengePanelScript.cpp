/*
 * Fills the panel each time it is enabled: the active mission is fetched, stored if there is one,
 * and painted either as the completed view or as the word, reward and description. A null mission
 * leaves the stored one and the widgets untouched. The close button is bound once and only hides
 * the panel's game object, so the mission stays stored after a tap.
 */
#include "missions/daily/DailyChallengePanelScript.h"

#include "missions/daily/DailyMissionManager.h"

#include "platform/widgets/EventDelegate.h"
#include "platform/widgets/UIButton.h"

namespace Orvel::QuormKodran::Missions {

void DailyChallengePanelScript::Start()
{
    if (bound_) {
        return;
    }
    bound_ = true;
    if (Engine::UIButton* button = CloseButton ? CloseButton->GetComponent<Engine::UIButton>() : nullptr) {
        Engine::ObjectRef<DailyChallengePanelScript> self(this);
        Engine::EventDelegate::Add(button->onClick, [self] {
            if (DailyChallengePanelScript* panel = self.get()) {
                panel->CloseButtonTapped();
            }
        });
    }
}

void DailyChallengePanelScript::OnEnable()
{
    // Makes sure the close button is bound before the mission is shown; bound_ turns a second call
    // into a no-op, so one tap does not run two handlers.
    Start();
    SetDailyMission(DailyMissionManager::ActiveMission());
}

void DailyChallengePanelScript::SetDailyMission(std::shared_ptr<DailyMission> mission)
{
    if (!mission) {
        return;
    }
    mission_ = std::move(mission);
    UpdateUI();
}

void DailyChallengePanelScript::UpdateUI()
{
    if (!mission_) {
        return;
    }
    const bool done = mission_->IsComplete();
    if (Engine::GameObject* completed = CompletedMissionContainer.get()) {
        completed->SetActive(done);
    }
    if (Engine::GameObject* active = ActiveMissionContainer.get()) {
        active->SetActive(!done);
    }
    if (done) {
        return;
    }
    if (Engine::UILabel* amount = AmountLabel.get()) {
        amount->SetText(std::string(kRewardText));
    }
    if (Engine::UILabel* desc = DescLabel.get()) {
        desc->SetText(mission_->Description().value_or(""));
    }
    if (Engine::UILabel* word = ChallengeLabel.get()) {
        word->SetText(mission_->DisplayValue());
    }
}

void DailyChallengePanelScript::CloseButtonTapped() { gameObject()->SetActive(false); }

}  // namespace Orvel::QuormKodran::Missions
