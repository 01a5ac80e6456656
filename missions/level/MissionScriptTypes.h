#pragma once
// The level missions as scripts see them: the host types Mission, MissionSet,
// the sorted mission collection and the key-value pair of a text and a value,
// each under the members scripts may reach. The game hands the registration
// to the script host at start-up. Main thread. Registration cannot fail; a
// member a script misuses fails at that call, logged, like any script error.

#include "framework/scripting/GameScriptManager.h"
#include "platform/json/Json.h"

#include <string>
#include <utility>
#include <vector>

namespace Orvel::QuormKodran::Missions {

// The class library's pair: what a script meets when it walks a dictionary.
struct ScriptKeyValuePair {
    std::string Key;
    Engine::Json Value;
};

namespace MissionScriptTypes {

inline constexpr const char* SortedMissionsName = "BaseCollectionSorted<Mission>";
inline constexpr const char* PairName = "KeyValuePair<String,Object>";

void Register();
GameScriptManager::HostRegistration Registration();

}  // namespace MissionScriptTypes
}  // namespace Orvel::QuormKodran::Missions
