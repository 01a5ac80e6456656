#pragma once
// One ordered set of level missions. Its missions (and with them their
// compiled scripts) are built on first access and kept for the set's life,
// so the same mission objects answer every caller. A mission counts as done
// for the set when the profile records it, completed or skipped. Main thread.

#include "framework/core/BaseModel.h"
#include "missions/level/Mission.h"
#include "missions/level/MissionSetReward.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Orvel::QuormKodran::Missions {

struct MissionSetJSONFields {
    static constexpr std::string_view JSONFileName = "jsons/luamission";
    static constexpr std::string_view RootKey = "luamission";
    static constexpr std::string_view SortId = "sort";
    static constexpr std::string_view Multiplier = "multiplier";
    static constexpr std::string_view Missions = "missions";
    static constexpr std::string_view MissionRewards = "rwd";
};

class MissionSet : public Orvel::Core::BaseModel {
public:
    using MissionPtr = std::shared_ptr<Mission>;

    explicit MissionSet(Orvel::Core::DocRef doc) : BaseModel(std::move(doc)) {}

    int SortId() const { return TryGetInt(MissionSetJSONFields::SortId).value; }
    // Sorted by the missions' sort ids.
    const std::vector<MissionPtr>& Missions() const;
    // In document order.
    const std::vector<std::shared_ptr<MissionSetReward>>& Rewards() const;
    // The quantity of the first entry's "multiplier" item; 1 without one.
    int Multiplier() const;

    // The first mission the profile does not record; it becomes the
    // profile's current mission, and a change of mission starts the run's
    // mission statistics afresh.
    std::optional<std::string> CurrentMissionId() const;
    MissionPtr CurrentMission() const;
    bool IsComplete() const;
    float CompletionPercentage() const;
    // The first mission the profile does not record, or null.
    MissionPtr IncompleteMission() const;
    // The current mission while it stands at 80 per cent or more, short of done.
    MissionPtr AlmostCompleteMission() const;
    static bool IsMissionAlmostComplete(Mission& mission) { return mission.IsAlmostComplete(); }
    // n is clamped to 0 and to the last mission's sort id first.
    MissionPtr GetMissionBySortOrder(int n) const;
    bool ContainsMission(const Mission* mission) const;
    MissionPtr GetMissionById(std::string_view id) const;
    void ResetMissionStatus() const;
    // The current mission's status check; true when there is none.
    bool CalculateStatus() const;

    const Engine::Lua::LifeToken& lifeToken() const { return life_; }

private:
    mutable std::optional<std::vector<MissionPtr>> missions_;
    mutable std::optional<std::vector<std::shared_ptr<MissionSetReward>>> rewards_;
    Engine::Lua::LifeToken life_;
};

}  // namespace Orvel::QuormKodran::Missions
