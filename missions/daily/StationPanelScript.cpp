#include "missions/daily/StationPanelScript.h"

#include "missions/daily/DailyMissionManager.h"
#include "missions/daily/DailyMissionSet.h"

#include "platform/engine/Debug.h"
#include "platform/engine/Templates.h"
#include "platform/widgets/EventDelegate.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UIDragScrollView.h"

namespace Orvel::QuormKodran::Missions {

void StationPanelScript::Start()
{
    if (bound_) {
        return;
    }
    bound_ = true;
    Engine::UIButton* button = CloseButton ? CloseButton->GetComponent<Engine::UIButton>() : nullptr;
    if (button) {
        Engine::ObjectRef<StationPanelScript> self(this);
        Engine::EventDelegate::Add(button->onClick, [self] {
            if (StationPanelScript* panel = self.get()) {
                panel->CloseButtonTapped();
            }
        });
    }
}

void StationPanelScript::CloseButtonTapped() { gameObject()->SetActive(false); }

void StationPanelScript::OnEnable()
{
    Start();
    if (StationRowList.empty()) {
        for (int i = 0; i < kInitialRows; ++i) {
            MakeRow(i, true);
        }
        if (Engine::UIGrid* grid = Grid.get()) {
            grid->Reposition();
        }
    }
    DisplayStations();
}

void StationPanelScript::OnDisable() { ResetStations(); }

StationRowScript* StationPanelScript::MakeRow(int index, bool hidden)
{
    Engine::GameObject* object = Engine::Templates::Has(StationRowTemplate)
                                     ? Engine::Instantiate(StationRowTemplate)
                                     : nullptr;
    StationRowScript* row = object ? object->GetComponent<StationRowScript>() : nullptr;
    if (!row) {
        Engine::Debug::LogWarning("[StationPanelScript] the row template \"" + StationRowTemplate +
                                  "\" makes no station row");
        return nullptr;
    }
    object->SetName(std::to_string(index));
    if (Engine::UIGrid* grid = Grid.get()) {
        object->transform().SetParent(&grid->transform(), false);
    }
    if (auto* drag = object->GetComponent<Engine::UIDragScrollView>()) {
        drag->scrollView = ScrollView;
    }
    object->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    StationRowList.emplace_back(row);
    if (hidden) {
        object->SetActive(false);
    }
    return row;
}

void StationPanelScript::ResetStations()
{
    for (const auto& row : StationRowList) {
        if (row) {
            row->gameObject()->SetActive(false);
        }
    }
}

void StationPanelScript::DisplayStations()
{
    const auto set = DailyMissionManager::ActiveMissionSet();
    if (!set) {
        return;
    }
    const auto& missions = set->Missions();
    const std::string currentId = set->CurrentMissionId();
    const std::size_t n = missions.size();
    for (std::size_t i = 0; i < n; ++i) {
        StationRowScript* row = i < StationRowList.size() ? StationRowList[i].get() : nullptr;
        if (row) {
            row->gameObject()->SetActive(true);
        } else if (i >= StationRowList.size()) {
            row = MakeRow(static_cast<int>(i), false);
        }
        if (!row) {
            continue;
        }
        row->SetStationMission(missions[i]);
        if (missions[i] && missions[i]->MissionId() == currentId) {
            AddVashkoToRow(*row);
        }
        row->UpdateLine(i + 1 != n);
    }
    if (Engine::UIGrid* grid = Grid.get()) {
        grid->Reposition();
    }
}

void StationPanelScript::AddVashkoToRow(StationRowScript& row)
{
    Engine::GameObject* marker = VashkoSprite.get();
    if (!marker) {
        return;
    }
    marker->transform().SetParent(&row.transform(), false);
    marker->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    if (Engine::UISprite* circle = row.CircleSprite.get()) {
        marker->transform().SetLocalPosition(circle->transform().localPosition());
    }
}

}  // namespace Orvel::QuormKodran::Missions
