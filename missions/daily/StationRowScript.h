#pragma once
// One station of the stations panel: its circle (done or not), its word
// (gold before the current station, the letters collected at it, plain
// after) and the line down to the next row. Main thread. Failure: none; a
// row without a mission or a widget leaves that part as it was.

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

class StationRowScript : public Engine::Component {
public:
    static constexpr std::string_view kDoneCircle = "button_base";
    static constexpr std::string_view kOpenCircle = "circle_button";

    Engine::ObjectRef<Engine::UISprite> LineSprite;
    Engine::ObjectRef<Engine::UISprite> CircleSprite;
    Engine::ObjectRef<Engine::UILabel> StationLabel;

    const std::shared_ptr<DailyMission>& StationMission() const { return mission_; }
    void SetStationMission(std::shared_ptr<DailyMission> mission);
    void UpdateDisplay();
    void UpdateLine(bool show);

    // The word in the gold of a station passed.
    static std::string Gold(std::string_view word);

    std::string TypeName() const override { return "StationRowScript"; }

private:
    std::shared_ptr<DailyMission> mission_;
};

}  // namespace Orvel::QuormKodran::Missions
