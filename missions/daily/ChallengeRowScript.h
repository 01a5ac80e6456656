#pragma once
// One row of the challenge panel: a completed station whose box is still to
// be taken (its word in gold, a claim icon, a box button), or the current
// station with its progress. Taking the box opens it in the mystery box
// popup; the station and one challenge box leave the profile only once the
// popup shows, so a popup that cannot open costs nothing. Main thread.
// Failure: none; a tap that cannot claim does nothing.

#include "missions/daily/DailyMission.h"

#include "framework/messaging/MessageBroker.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UISprite.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Orvel::QuormKodran::Missions {

class ChallengeRowScript : public Engine::Component {
public:
    static constexpr std::string_view kOpenedTopic = "//myb/opened";
    static constexpr std::string_view kVia = "Challenge";

    Engine::ObjectRef<Engine::UISprite> LineSprite;
    Engine::ObjectRef<Engine::UILabel> StationLabel;
    Engine::ObjectRef<Engine::GameObject> Mysterybox;
    Engine::ObjectRef<Engine::GameObject> ClaimIcon;
    bool isSelected = false;

    const std::shared_ptr<DailyMission>& StationMission() const { return mission_; }
    // Clears isSelected and refreshes the row.
    void SetStationMission(std::shared_ptr<DailyMission> mission);
    void UpdateDisplay();
    void UpdateLine(bool show);
    void MysteryboxButtonTapped();
    bool IsClaimable() const;

    void Start() override;
    std::string TypeName() const override { return "ChallengeRowScript"; }

private:
    void SetButtonEnabled(bool enabled);
    std::shared_ptr<DailyMission> mission_;
    std::vector<Orvel::Subscription> subscriptions_;
    bool bound_ = false;
};

}  // namespace Orvel::QuormKodran::Missions
