#include "missions/daily/DailyMissionRunWiring.h"

#include "missions/daily/DailyMissionManager.h"
#include "missions/daily/DailyMissionSaveWriter.h"
#include "missions/events/AchievementStats.h"
#include "profile/GameStats.h"
#include "run/RunServices.h"

namespace Orvel::QuormKodran::Missions {

void WireDailyMissionRunServices()
{
    RunServices& run = RunServices::Get();
    run.activeDailyMission = []() -> std::optional<RunDailyMission> {
        const auto mission = DailyMissionManager::ActiveMission();
        if (!mission) {
            return std::nullopt;
        }
        return RunDailyMission{mission->MissionId(), mission->DisplayValue(), mission->IsComplete()};
    };
    run.updateDailyMission = [](const GameStats& stats) { DailyMissionManager::UpdateActiveMissionStatus(stats); };
    run.claimDailyMission = [] {
        const bool claimed = DailyMissionManager::ClaimActiveMission();
        // The next station takes over at once, so the letters that follow
        // in this run already spell its word.
        if (const auto set = DailyMissionManager::ActiveMissionSet()) {
            set->UpdateCurrentMission();
        }
        return claimed;
    };
    run.dailyNextAlphabet = []() -> std::optional<std::string> {
        // A finished set waits here for the day to turn before the next one.
        DailyMissionManager::CheckDailyChallengeTime();
        return DailyMissionManager::NextAlphabet();
    };
    // The run's save points (pause, reset, background) land the slot too.
    run.persistMissionState = [before = std::move(run.persistMissionState)] {
        if (before) {
            before();
        }
        DailyMissionSaveWriter::Instance().Flush();
    };
    GameStats::SetDailyChallengeIdProvider([] { return DailyMissionManager::CurrentChallengeId(); });
    AchievementStats::UseForRunStatistics();
}

}  // namespace Orvel::QuormKodran::Missions
