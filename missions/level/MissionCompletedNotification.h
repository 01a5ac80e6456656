#pragma once
// The toast of a claimed mission set: the sliding toast with a reward line,
// the next score multiplier as "x " and its number, or the mystery box once
// the multiplier is at its cap. Main thread. Failure: none; a missing label
// or box is skipped.

#include "ui/run/NotificationToastScript.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/widgets/UILabel.h"

#include <string>
#include <string_view>

namespace Orvel::QuormKodran::Missions {

class MissionCompletedNotification : public NotificationToastScript {
public:
    Engine::ObjectRef<Engine::UILabel> RewardLabel;
    Engine::ObjectRef<Engine::GameObject> GiftBox;

    void UpdateReward(bool isGift, std::string_view reward) override;

    std::string TypeName() const override { return "MissionCompletedNotification"; }
};

}  // namespace Orvel::QuormKodran::Missions
