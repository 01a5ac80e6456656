/*
 * Switches the toast between its two rewards: a gift shows the box and hides the label, otherwise
 * the label shows and the box hides.
 */
#include "missions/level/MissionCompletedNotification.h"

namespace Orvel::QuormKodran::Missions {

void MissionCompletedNotification::UpdateReward(bool isGift, std::string_view reward)
{
    if (Engine::GameObject* box = GiftBox.get()) {
        box->SetActive(isGift);
    }
    if (Engine::UILabel* label = RewardLabel.get()) {
        label->SetText("x " + std::string(reward));
        label->gameObject()->SetActive(!isGift);
    }
}

}  // namespace Orvel::QuormKodran::Missions
