#pragma once
// One set of daily missions: an ordered row of stations (by "sort"), of
// which the saved current station is the one being played. Its missions are
// built on first read and kept for the set's life. Main thread. A station id
// the set does not hold leaves it without a current mission: nothing to
// evaluate, no letter due.

#include "framework/core/BaseModel.h"
#include "missions/daily/DailyMission.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class GameStats;

namespace Orvel::QuormKodran::Missions {

struct DailyMissionSetJSONFields {
    static constexpr std::string_view JSONFileName = "jsons/dailymissions";
    static constexpr std::string_view RootKey = "dailymissions";
    static constexpr std::string_view SetId = "set";
    static constexpr std::string_view Missions = "missions";
    static constexpr std::string_view Description = "dsc";
};

class DailyMissionSet : public Orvel::Core::BaseModel {
public:
    using MissionPtr = std::shared_ptr<DailyMission>;
    static constexpr std::string_view CurrentStationKey = "curr_station_id";

    explicit DailyMissionSet(Orvel::Core::DocRef doc) : BaseModel(std::move(doc)) {}

    int SetId() const { return GetInt(DailyMissionSetJSONFields::SetId); }
    std::optional<std::string> Description() const { return GetString(DailyMissionSetJSONFields::Description); }
    const std::vector<MissionPtr>& Missions();
    MissionPtr GetMissionById(std::string_view id);

    // The saved station; the set's first one is saved when none is.
    std::string CurrentMissionId();
    MissionPtr CurrentMission() { return GetMissionById(CurrentMissionId()); }
    bool CalculateStatus(const GameStats& stats);
    std::string NextAlphabet();
    // Moves to the next station; false on the last one, which stays current
    // (complete) until the set moves on.
    bool UpdateCurrentMission();
    // The last station is current and complete.
    bool IsComplete();
    float CompletionPercentage();
    void ResetMission();

private:
    std::optional<std::vector<MissionPtr>> missions_;
};

}  // namespace Orvel::QuormKodran::Missions
