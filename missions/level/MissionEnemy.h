#pragma once
// One record of the mission enemy document: who the enemy of a mission's
// run is, how the chase goes, its cutscenes, drop items and environment.
// Immutable once loaded. Main thread. Missing keys read as empty values.

#include "framework/core/BaseModel.h"

#include <string>
#include <string_view>
#include <vector>

namespace Orvel::QuormKodran::Missions {

struct MissionEnemyJSONFields {
    static constexpr std::string_view JSONFileName = "jsons/me";
    static constexpr std::string_view RootKey = "me";
    static constexpr std::string_view MissionId = "mi";
    static constexpr std::string_view EnemyType = "et";
    static constexpr std::string_view ChaseType = "ct";
    static constexpr std::string_view ItemType = "it";
    static constexpr std::string_view EnvType = "env";
    static constexpr std::string_view MissionType = "mt";
    static constexpr std::string_view ShowCutScene = "cut";
};

class MissionEnemy : public Orvel::Core::BaseModel {
public:
    explicit MissionEnemy(Orvel::Core::DocRef doc) : BaseModel(std::move(doc)) {}

    std::string MissionId() const { return GetString(MissionEnemyJSONFields::MissionId).value_or(""); }
    std::string EnemyType() const { return GetString(MissionEnemyJSONFields::EnemyType).value_or(""); }
    std::string ChaseType() const { return GetString(MissionEnemyJSONFields::ChaseType).value_or(""); }
    std::string MissionType() const { return GetString(MissionEnemyJSONFields::MissionType).value_or(""); }
    std::vector<std::string> ItemTypes() const { return GetStringList(MissionEnemyJSONFields::ItemType); }
    std::string EnvType() const { return GetString(MissionEnemyJSONFields::EnvType).value_or(""); }
    bool ShowCutScene() const { return TryGetBool(MissionEnemyJSONFields::ShowCutScene).value; }
};

}  // namespace Orvel::QuormKodran::Missions
