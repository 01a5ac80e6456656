/*
 * Shows one mission in the challenge panel and lets the player open its mystery box.
 * SetStationMission hands the row its mission, and UpdateDisplay derives the icon, button and
 * label from the profile, the current challenge and isSelected. A successful tap marks the row
 * selected, takes the box out of the profile and publishes the opening. Messages from the broker
 * later bring the display up to date.
 */
#include "missions/daily/ChallengeRowScript.h"

#include "missions/daily/DailyMissionManager.h"
#include "missions/daily/StationRowScript.h"
#include "profile/PlayerProfile.h"
#include "ui/run/RunUILinks.h"

#include "framework/messaging/Messages.h"
#include "platform/widgets/EventDelegate.h"
#include "platform/widgets/UIButton.h"

namespace Orvel::QuormKodran::Missions {

void ChallengeRowScript::Start()
{
    // SetStationMission also calls this, possibly before the first frame, and a second pass would
    // subscribe and bind the button twice.
    if (bound_) {
        return;
    }
    bound_ = true;
    Engine::ObjectRef<ChallengeRowScript> self(this);
    if (Engine::UIButton* button = Mysterybox ? Mysterybox->GetComponent<Engine::UIButton>() : nullptr) {
        Engine::EventDelegate::Add(button->onClick, [self] {
            if (ChallengeRowScript* row = self.get()) {
                row->MysteryboxButtonTapped();
            }
        });
    }
    subscriptions_.push_back(Orvel::MessageBroker::Subscribe(
        Orvel::Messages::MysteryboxOpened, [self](std::string_view, const Orvel::MessageParameters*) {
            ChallengeRowScript* row = self.get();
            // A row whose own box was just taken is left as it is here; it refreshes on
            // CloseChallenge below.
            if (row && row->gameObject()->activeInHierarchy() && !row->isSelected) {
                row->UpdateDisplay();
            }
        }));
    subscriptions_.push_back(Orvel::MessageBroker::Subscribe(
        Orvel::Messages::CloseChallenge, [self](std::string_view, const Orvel::MessageParameters*) {
            ChallengeRowScript* row = self.get();
            if (row && row->gameObject()->activeInHierarchy()) {
                row->UpdateDisplay();
            }
        }));
}

void ChallengeRowScript::SetStationMission(std::shared_ptr<DailyMission> mission)
{
    Start();
    mission_ = std::move(mission);
    // UpdateDisplay reads isSelected, so the flag of the previous mission must be cleared first.
    isSelected = false;
    UpdateDisplay();
}

bool ChallengeRowScript::IsClaimable() const
{
    return mission_ && PlayerProfile::CanClaimChallenge(mission_->MissionId());
}

void ChallengeRowScript::SetButtonEnabled(bool enabled)
{
    if (Engine::UIButton* button = Mysterybox ? Mysterybox->GetComponent<Engine::UIButton>() : nullptr) {
        button->SetIsEnabled(enabled);
    }
}

void ChallengeRowScript::UpdateDisplay()
{
    transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    const bool claimable = IsClaimable();
    if (Engine::GameObject* icon = ClaimIcon.get()) {
        icon->SetActive(claimable);
    }
    if (Engine::GameObject* box = Mysterybox.get()) {
        box->SetActive(true);
    }
    // The icon counts only when it is really visible: under a hidden parent it is active but not
    // shown, and the button is then not enabled on its account.
    const bool iconShown = ClaimIcon && ClaimIcon->activeInHierarchy();
    if (iconShown || (mission_ && mission_->MissionId() == DailyMissionManager::CurrentChallengeId())) {
        SetButtonEnabled(true);
    } else if (isSelected) {
        SetButtonEnabled(false);
    }
    // Without a mission the icon is already hidden, since IsClaimable gave false, but the label
    // keeps its last text.
    if (!mission_) {
        return;
    }
    if (Engine::UILabel* label = StationLabel.get()) {
        // A selected row stays gold after its claim, when the profile may no longer list the
        // mission as claimable.
        label->SetText(claimable || isSelected ? StationRowScript::Gold(mission_->ExpectedValue())
                                               : mission_->DisplayValue());
    }
}

void ChallengeRowScript::UpdateLine(bool show)
{
    if (Engine::UISprite* line = LineSprite.get()) {
        line->gameObject()->SetActive(show);
    }
}

void ChallengeRowScript::MysteryboxButtonTapped()
{
    IRunMysteryBox* popup = RunUILinks::mysteryBox.get();
    // The mission is tested first because later steps read its id. A popup already showing blocks
    // the tap, so the check after ShowMysterybox cannot mistake an earlier box for this one.
    if (!mission_ || PlayerProfile::ChallengeMysteryBoxes() <= 0 || !IsClaimable() || !popup ||
        popup->IsShowing()) {
        return;
    }
    popup->ShowMysterybox("free", true, true);
    // Only a box the player can see opening leaves the profile.
    if (!popup->IsShowing()) {
        return;
    }
    // The flag and the profile change before the message goes out, so subscribers see the finished
    // claim: with two boxes held, they read one.
    isSelected = true;
    PlayerProfile::RemoveChallengeMission(mission_->MissionId());
    PlayerProfile::UpdateChallengeMysteryBoxes(-1);
    Orvel::MessageBroker::Publish(kOpenedTopic, "VIA", kVia);
}

}  // namespace Orvel::QuormKodran::Missions
