#include "missions/daily/DailyMissionSet.h"

#include "framework/storage/LocalStorage.h"
#include "missions/daily/DailyMissionSaveWriter.h"

#include <algorithm>

namespace Orvel::QuormKodran::Missions {

const std::vector<DailyMissionSet::MissionPtr>& DailyMissionSet::Missions()
{
    if (!missions_) {
        auto list = DailyMission::GetDailyMission(Get<Orvel::Core::ArrayRef>(DailyMissionSetJSONFields::Missions));
        std::stable_sort(list.begin(), list.end(), [](const MissionPtr& a, const MissionPtr& b) {
            return a->SortId() < b->SortId();
        });
        missions_ = std::move(list);
    }
    return *missions_;
}

DailyMissionSet::MissionPtr DailyMissionSet::GetMissionById(std::string_view id)
{
    for (const auto& mission : Missions()) {
        if (mission->MissionId() == id) {
            return mission;
        }
    }
    return nullptr;
}

std::string DailyMissionSet::CurrentMissionId()
{
    LocalStorage& store = LocalStorage::Instance();
    std::string id = store.GetStringOrDefault(CurrentStationKey);
    if (id.empty() && !Missions().empty()) {
        id = Missions().front()->MissionId();
        store.SetString(CurrentStationKey, id);
    }
    return id;
}

bool DailyMissionSet::CalculateStatus(const GameStats& stats)
{
    const MissionPtr mission = CurrentMission();
    return mission && mission->CalculateStatus(stats);
}

std::string DailyMissionSet::NextAlphabet()
{
    const MissionPtr mission = CurrentMission();
    return mission ? mission->NextAlphabet() : std::string();
}

bool DailyMissionSet::UpdateCurrentMission()
{
    const auto& missions = Missions();
    const MissionPtr current = CurrentMission();
    const auto it = std::find(missions.begin(), missions.end(), current);
    if (!current || it == missions.end() || it + 1 == missions.end()) {
        return false;
    }
    current->ResetMission();
    DailyMissionSaveWriter::Instance().Write(DailyMission::DataKey, "");
    LocalStorage::Instance().SetString(CurrentStationKey, (*(it + 1))->MissionId());
    return true;
}

bool DailyMissionSet::IsComplete()
{
    const auto& missions = Missions();
    if (missions.empty()) {
        return false;
    }
    return CurrentMissionId() == missions.back()->MissionId() && missions.back()->IsComplete();
}

float DailyMissionSet::CompletionPercentage()
{
    const auto& missions = Missions();
    if (missions.empty()) {
        return 0.0f;
    }
    const auto done = std::count_if(missions.begin(), missions.end(), [](const auto& m) { return m->IsComplete(); });
    return static_cast<float>(done) / static_cast<float>(missions.size());
}

void DailyMissionSet::ResetMission()
{
    for (const auto& mission : Missions()) {
        mission->ResetMission();
    }
}

}  // namespace Orvel::QuormKodran::Missions
