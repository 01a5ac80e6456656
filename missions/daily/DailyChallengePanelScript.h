#pragma once
// The daily challenge panel: the current station's word with its collected
// letters in gold, its description and its reward, or the completed view
// once it is done. The reward is what a station really pays: one challenge
// mystery box, taken on the challenge panel. Main thread. Failure: none; with
// no active station the panel keeps what it showed.

#include "missions/daily/DailyMission.h"

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UISprite.h"

#include <memory>
#include <string>
#include <string_view>

namespace Orvel::QuormKodran::Missions {

class DailyChallengePanelScript : public Engine::Component {
public:
    static constexpr std::string_view kRewardText = "1 Mystery Box";

    Engine::ObjectRef<Engine::UILabel> ChallengeLabel;
    Engine::ObjectRef<Engine::UILabel> AmountLabel;
    Engine::ObjectRef<Engine::UILabel> DescLabel;
    Engine::ObjectRef<Engine::UILabel> ActiveMissionTimeLabel;
    Engine::ObjectRef<Engine::UILabel> NextMissionTimeLabel;
    Engine::ObjectRef<Engine::UISprite> CurrencyIconSprite;
    Engine::ObjectRef<Engine::GameObject> CompletedMissionContainer;
    Engine::ObjectRef<Engine::GameObject> ActiveMissionContainer;
    Engine::ObjectRef<Engine::GameObject> CloseButton;

    const std::shared_ptr<DailyMission>& GetDailyMission() const { return mission_; }
    void SetDailyMission(std::shared_ptr<DailyMission> mission);
    void UpdateUI();
    void CloseButtonTapped();

    void Start() override;
    void OnEnable() override;
    std::string TypeName() const override { return "DailyChallengePanelScript"; }

private:
    std::shared_ptr<DailyMission> mission_;
    bool bound_ = false;
};

}  // namespace Orvel::QuormKodran::Missions
