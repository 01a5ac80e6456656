#pragma once
// The missions panel the home's MISSIONS button opens: the active set's
// reward (the next multiplier, or a mystery box past the last one), its
// completion bar and the one-row list of the mission in play (the active
// set's current one in endless mode, else the run controller's). Main
// thread. Failure: none; no active set shows an empty bar, no mission an
// empty row.

#include "missions/level/MissionItemScript.h"

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UIProgressBar.h"

#include <string>
#include <string_view>

namespace Orvel::QuormKodran::Missions {

class MissionsPanelScript : public Engine::Component {
public:
    static constexpr int kMaxMultiplier = 30;
    static constexpr std::string_view kBoxHeader = "COMPLETE MISSIONS FOR MYSTERYBOX";
    static constexpr std::string_view kMultiplierHeader = "COMPLETE MISSIONS FOR MULTIPIER";

    Engine::ObjectRef<MissionItemScript> MissionRow;
    Engine::ObjectRef<Engine::UILabel> MissionSetLabel;
    Engine::ObjectRef<Engine::UILabel> RewardLabel;
    Engine::ObjectRef<Engine::UILabel> CompletionLabel;
    Engine::ObjectRef<Engine::UIProgressBar> CompletionSlider;
    Engine::ObjectRef<Engine::GameObject> CloseButton;
    Engine::ObjectRef<Engine::UILabel> RewardItemLabel;
    Engine::ObjectRef<Engine::GameObject> GiftBox;

    void CloseButtonTapped();
    void UpdateMissions();

    void Start() override;
    void OnEnable() override;
    std::string TypeName() const override { return "MissionsPanelScript"; }

private:
    bool bound_ = false;
};

}  // namespace Orvel::QuormKodran::Missions
