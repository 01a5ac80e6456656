#include "missions/level/MissionRunWiring.h"

#include "missions/level/MissionManager.h"
#include "profile/PlayerProfile.h"
#include "run/controller/GameManager.h"
#include "profile/ProfileServices.h"
#include "run/RunServices.h"

namespace Orvel::QuormKodran::Missions {

namespace {

std::optional<RunMissionSet> ForRun(const std::shared_ptr<MissionSet>& set)
{
    if (!set) {
        return std::nullopt;
    }
    RunMissionSet out;
    out.id = set->Id().value_or("");
    out.sortId = set->SortId();
    for (const auto& mission : set->Missions()) {
        out.missions.push_back(mission->AsRunMission());
    }
    return out;
}

}  // namespace

void WireRunServices()
{
    RunServices& run = RunServices::Get();
    run.persistMissionState = [] { MissionManager::Instance()->PersistMissionState(); };
    run.updateActiveMissionSetStatus = [] { return MissionManager::UpdateActiveMissionStatus(); };
    run.updateMissionStatus = [](IRunMission& mission) {
        return MissionManager::UpdateActiveMissionStatus(Mission::FromRunMission(mission));
    };
    run.claimActiveMissionSet = [] { return MissionManager::ClaimActiveMission(); };
    run.followActiveMissionSet = [] {
        if (GameManager* manager = GameManager::instance) {
            FollowActiveSet(*manager);
        }
    };
    run.resetMissionStatsForMap = [] { MissionManager::ResetMissionStatsForMap(); };
    run.activeMissionSet = [] {
        const auto set = ForRun(MissionManager::ActiveMissionSet());
        return set ? set->missions : std::vector<std::shared_ptr<IRunMission>>{};
    };
    run.activeSetCurrentMission = []() -> std::shared_ptr<IRunMission> {
        const auto set = MissionManager::ActiveMissionSet();
        const auto mission = set ? set->CurrentMission() : nullptr;
        return mission ? mission->AsRunMission() : nullptr;
    };
    run.missionSetById = [](std::string_view id) { return ForRun(MissionManager::GetMissionSetById(id)); };
    run.missionSetBySortId = [](int sortId) { return ForRun(MissionManager::GetMissionSetBySortId(sortId)); };
    run.activeMissionSetRecord = [] { return ForRun(MissionManager::ActiveMissionSet()); };
}

void WireProfileServices()
{
    ProfileServices& profile = ProfileServices::Get();
    profile.missionCount = [] { return MissionManager::Instance()->MissionCount(); };
    profile.claimActiveMission = [] { return MissionManager::ClaimActiveMission(); };
}

void SelectCurrentMission(GameManager& manager)
{
    // Endless runs play through the active set; a level run plays the first
    // level not done yet, the one the map shows as next.
    std::shared_ptr<Mission> mission;
    if (manager.AllowInfiniteRun) {
        const auto set = MissionManager::ActiveMissionSet();
        mission = set ? set->CurrentMission() : nullptr;
    } else if (const auto missions = MissionManager::Instance()) {
        mission = missions->CurrentMission();
    }
    if (!mission) {
        return;
    }
    manager.CurrentMission = mission->AsRunMission();
    const int index = MissionManager::Instance()->GetMissionIndex(mission->MissionId());
    manager.Level = index >= 0 ? index + 1 : 1;
}

void FollowActiveSet(GameManager& manager)
{
    if (!manager.AllowInfiniteRun) {
        return;
    }
    if (manager.CurrentMission && !PlayerProfile::IsMissionCompleted(manager.CurrentMission->Id())) {
        // A replay that ended before its mission was done again leaves the
        // flag up, and it would keep this run from claiming its set.
        manager.isReplayingMission = false;
        return;
    }
    if (manager.isReplayingMission) {
        return;  // the map's choice
    }
    const auto set = MissionManager::ActiveMissionSet();
    const auto next = set ? set->CurrentMission() : nullptr;
    // With every mission of the set done, the done one is played again: the
    // set is claimed once it passes again (the replay's own path).
    if (!next || PlayerProfile::IsMissionCompleted(next->MissionId())) {
        return;
    }
    SelectCurrentMission(manager);
    manager.CurrentMission->ResetStatus();
    // The next mission brings its own enemy and place, as one chosen on the map does.
    manager.UpdateEnemy();
}

}  // namespace Orvel::QuormKodran::Missions
