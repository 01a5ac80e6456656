#pragma once
// The daily missions' configuration "jsons/dailymissions" and the facade of
// their progression: the active set (saved under "curr_stationset_id"), its
// current station ("curr_station_id"), the claim of a completed station and
// the move to the next set, which the 24-hour gate allows once a day. The
// progression lives in the save store; completion flags live in memory and
// are rebuilt from the current station. Main thread. No set loaded, or a
// saved id that names none, leaves no active set: nothing is evaluated and
// no letter is due.

#include "framework/core/BaseConfig.h"
#include "missions/daily/DailyMissionSet.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class GameStats;

namespace Orvel::QuormKodran::Missions {

class DailyMissionManager : public Orvel::Core::BaseConfig<DailyMissionManager, DailyMissionSet> {
public:
    using SetPtr = std::shared_ptr<DailyMissionSet>;
    using MissionPtr = std::shared_ptr<DailyMission>;

    static constexpr std::string_view CurrentSetKey = "curr_stationset_id";
    // The gate lets the daily missions move on once per this many seconds.
    static constexpr std::int64_t kDailyGateSeconds = 86'400;

    std::string_view ResourceName() const override { return DailyMissionSetJSONFields::JSONFileName; }
    std::string_view RootKey() const override { return DailyMissionSetJSONFields::RootKey; }
    void PostLoad() override;

    static std::string CurrentMissionSetId();
    static void SetCurrentMissionId(std::string_view setId);
    static void ClearAllMissionValues();
    static SetPtr ActiveMissionSet();
    static MissionPtr ActiveMission();
    static SetPtr GetMissionById(std::string_view setId);
    static SetPtr GetMissionBySortId(int setNumber);
    // Every station of every set, as first loaded; kept for the process.
    static const std::vector<MissionPtr>& AllChallenges();
    static MissionPtr GetDailyMissionById(std::string_view id);
    static std::string CurrentChallengeId();
    // Completed stations whose box is still to be taken, current one left out.
    static std::vector<MissionPtr> DispChallenges();

    static bool UpdateActiveMissionStatus(const GameStats& stats);
    // Counts the completion and publishes //dailymission/complete with the
    // set's id; always true.
    static bool ClaimActiveMission();
    static std::optional<std::string> NextAlphabet();
    // The next set by number (wrapping) when the active set is complete; it
    // re-arms the 24-hour gate. Nothing moves, and none is returned, else.
    static SetPtr MoveToNextActiveMissionSet();
    // The 24-hour gate: the first check arms it; once a day has passed since
    // it was armed (or since the last move), a complete set moves on. True
    // when it moved.
    static bool CheckDailyChallengeTime();

    using BaseConfig::Load;
    // Puts these sets in place of the loaded ones, as they come (unsorted).
    void Load(std::vector<SetPtr> sets, std::int64_t serverTimeStamp, std::int64_t endTimeStamp);
    // Time left to the end given to Load on the server's clock; none before
    // any Load or once it has passed.
    std::optional<std::chrono::seconds> TimeRemaining() const;

    // Forgets the cached active set and stations (tests, tools).
    static void ResetStaticState();

private:
    std::optional<std::int64_t> serverTimeStamp_;
    std::int64_t deviceTimeStamp_ = 0;
    std::int64_t endTimeStamp_ = 0;
};

}  // namespace Orvel::QuormKodran::Missions
