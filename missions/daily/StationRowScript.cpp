#include "missions/daily/StationRowScript.h"

#include "missions/daily/DailyMissionManager.h"
#include "missions/daily/DailyMissionSet.h"

namespace Orvel::QuormKodran::Missions {

std::string StationRowScript::Gold(std::string_view word) { return "[F7D900]" + std::string(word) + "[-]"; }

void StationRowScript::SetStationMission(std::shared_ptr<DailyMission> mission)
{
    mission_ = std::move(mission);
    UpdateDisplay();
}

void StationRowScript::UpdateDisplay()
{
    if (!mission_) {
        return;
    }
    if (Engine::UISprite* circle = CircleSprite.get()) {
        circle->SetSpriteName(mission_->IsComplete() ? kDoneCircle : kOpenCircle);
    }
    Engine::UILabel* label = StationLabel.get();
    if (!label) {
        return;
    }
    const auto set = DailyMissionManager::ActiveMissionSet();
    const auto current = set ? set->CurrentMission() : nullptr;
    const int cur = current ? current->SortId() : 0;
    const int sort = mission_->SortId();
    if (sort < cur) {
        label->SetText(Gold(mission_->ExpectedValue()));
    } else if (sort == cur) {
        label->SetText(mission_->DisplayValue());
    } else {
        label->SetText(mission_->ExpectedValue());
    }
}

void StationRowScript::UpdateLine(bool show)
{
    if (Engine::UISprite* line = LineSprite.get()) {
        line->gameObject()->SetActive(show);
    }
}

}  // namespace Orvel::QuormKodran::Missions
