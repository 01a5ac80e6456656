#pragma once
// The level missions' configuration "jsons/luamission": the mission sets in
// sort order, the one active set (its id kept in the save store), the data
// dictionary that every mission script shares (kept in memory until
// PersistMissionState), the log of what mission scripts print, and the
// claim of a completed set. Main thread. A missing document or a stored set
// id that names no set leaves no active set: evaluations report false and
// nothing is claimed.

#include "framework/core/BaseConfig.h"
#include "missions/level/MissionSet.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Orvel::QuormKodran::Missions {

class MissionManager : public Orvel::Core::BaseConfig<MissionManager, MissionSet> {
public:
    static constexpr std::string_view CurrentSetIdKey = "curr_miss_set_id";
    static constexpr std::string_view DataKey = "curr_scrmiss_data";
    // A claim from this multiplier on also gives a mystery box.
    static constexpr int kMysteryBoxMultiplier = 30;

    std::string_view ResourceName() const override { return MissionSetJSONFields::JSONFileName; }
    std::string_view RootKey() const override { return MissionSetJSONFields::RootKey; }
    void PostLoad() override;

    // ---- all missions ----
    const std::vector<std::shared_ptr<Mission>>& AllMissions();
    int MissionCount();
    // The first mission the profile does not record, else the last one.
    std::shared_ptr<Mission> CurrentMission();
    std::shared_ptr<Mission> GetMissionById(std::string_view id);
    // Position in AllMissions, -1 when absent; the level number is position + 1.
    int GetMissionIndex(std::string_view missionId);

    // ---- the shared mission data ----
    Engine::Json& Data();
    // Null when absent.
    Engine::Json GetDataValue(std::string_view key);
    void SetDataValue(std::string_view key, Engine::Json value);
    void PersistMissionState();
    void ResetMissionsData();

    // ---- the active set ----
    static std::string CurrentMissionSetId();
    static void SetCurrentMissionSetId(std::string_view id);
    static std::shared_ptr<MissionSet> ActiveMissionSet();
    static std::shared_ptr<MissionSet> GetMissionSetById(std::string_view setId);
    static std::shared_ptr<MissionSet> GetMissionSetBySortId(int sortId);
    static bool UpdateActiveMissionStatus();
    static bool UpdateActiveMissionStatus(Mission* mission);
    static bool ClaimActiveMission();
    static std::shared_ptr<MissionSet> MoveToNextActiveMissionSet();
    // For a mission replayed from the map: the multiplier is derived again
    // from the set number (which stays), the shared data and the run's
    // mission statistics start afresh and the played mission's status clears.
    static void ResetMissionStatsForMap();
    static void ClearAllMissionValues();

    static void AppendLog(std::string_view line);
    static std::string MissionLog();
    // Forgets the active-set cache and the log (tests, tools).
    static void ResetStaticState();

private:
    std::optional<std::vector<std::shared_ptr<Mission>>> allMissions_;
    int missionCount_ = 0;
    std::optional<Engine::Json> data_;
};

}  // namespace Orvel::QuormKodran::Missions
