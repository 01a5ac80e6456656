#pragma once
// The mission enemy document "jsons/me": one record per level mission, in
// document order, the first record of a mission id winning. Main thread for
// the lookups. A missing document gives no records: every lookup is none.

#include "framework/core/BaseConfig.h"
#include "missions/level/MissionEnemy.h"

#include <memory>
#include <string_view>

namespace Orvel::QuormKodran::Missions {

class MissionEnemyManager : public Orvel::Core::BaseConfig<MissionEnemyManager, MissionEnemy> {
public:
    std::string_view ResourceName() const override { return MissionEnemyJSONFields::JSONFileName; }
    std::string_view RootKey() const override { return MissionEnemyJSONFields::RootKey; }

    static ItemListPtr AllMissionEnemies() { return Instance()->Items(); }
    static std::shared_ptr<MissionEnemy> GetMissionEnemy(std::string_view missionId);
};

}  // namespace Orvel::QuormKodran::Missions
