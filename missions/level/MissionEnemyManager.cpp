/*
 * Finds the enemy record for a mission id by walking the loaded list from the front, passing over
 * null entries and answering null when nothing matches.
 */
#include "missions/level/MissionEnemyManager.h"

namespace Orvel::QuormKodran::Missions {

std::shared_ptr<MissionEnemy> MissionEnemyManager::GetMissionEnemy(std::string_view missionId)
{
    const auto items = AllMissionEnemies();
    if (!items) {
        return nullptr;
    }
    for (const auto& enemy : *items) {
        if (enemy && enemy->MissionId() == missionId) {
            return enemy;
        }
    }
    return nullptr;
}

}  // namespace Orvel::QuormKodran::Missions
