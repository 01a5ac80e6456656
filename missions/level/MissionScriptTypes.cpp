/*
 * Describes the mission classes to the script host, binding properties and methods to small
 * lambdas and fields to data members. Registration hands the host a name and a pointer to
 * Register; running that function declares Mission, MissionSet, the sorted collection and the
 * pair. Missions go out as raw pointers while their sets keep the ownership. The quoted names are
 * the ones scripts use, so renaming one breaks the scripts that rely on it, even though the C++
 * still builds.
 */
#include "missions/level/MissionScriptTypes.h"

#include "framework/scripting/ScriptConversions.h"
#include "missions/level/Mission.h"
#include "missions/level/MissionSet.h"

namespace Orvel::QuormKodran::Missions {

namespace MissionScriptTypes {

namespace {

// Copies the pointers in list order and takes no ownership. An entry is valid for as long as the
// set that owns the shared pointers exists.
std::vector<Mission*> Raw(const std::vector<std::shared_ptr<Mission>>& missions)
{
    std::vector<Mission*> out;
    out.reserve(missions.size());
    for (const auto& mission : missions) {
        out.push_back(mission.get());
    }
    return out;
}

void RegisterMission()
{
    using Mi = Mission;
    // Properties pass a getter and no setter, while the four fields bind to the data members
    // themselves. CompletionPercentage, IsAlmostComplete and UpdateText take a mutable Mission, so
    // reading them from a script is not guaranteed to leave the mission untouched.
    GameScriptManager::RegisterType<Mission>("Mission")
        .Property("Id", [](const Mi& m) { return m.MissionId(); })
        .Property("Name", [](const Mi& m) { return m.Name(); })
        .Property("Description", [](const Mi& m) { return m.Description(); })
        .Property("Image", [](const Mi& m) { return m.Image(); })
        .Property("SortId", [](const Mi& m) { return m.SortId(); })
        .Property("Code", [](const Mi& m) { return m.Code(); })
        .Property("Type", [](const Mi& m) { return m.Type(); })
        .Property("SpinType", [](const Mi& m) { return m.SpinType(); })
        .Property("StreakBrokenMessage", [](const Mi& m) { return m.StreakBrokenMessage(); })
        .Property("IsComplete", [](const Mi& m) { return m.IsComplete(); })
        .Property("CompletionPercentage", [](Mi& m) { return m.CompletionPercentage(); })
        .Property("IsAlmostComplete", [](Mi& m) { return m.IsAlmostComplete(); })
        .Property("UpdateText", [](Mi& m) { return m.UpdateText(); })
        .Property("IsWordChallenge", [](const Mi& m) { return m.IsWordChallenge(); })
        .Property("WordChallengeDisplay", [](const Mi& m) { return m.WordChallengeDisplay(); })
        .Property("NextAlphabet", [](const Mi& m) { return m.NextAlphabet(); })
        .Property("MissionEnemyType", [](const Mi& m) { return m.MissionEnemyType(); })
        .Property("MissionChaseType", [](const Mi& m) { return m.MissionChaseType(); })
        .Property("MissionType", [](const Mi& m) { return m.MissionType(); })
        .Property("EnvType", [](const Mi& m) { return m.EnvType(); })
        .Property("ShowCutScene", [](const Mi& m) { return m.ShowCutScene(); })
        .Property("ItemTypes", [](const Mi& m) { return m.ItemTypes(); })
        .Property("MissionCardTexture", [](const Mi& m) { return m.MissionCardTexture(); })
        .Field("LastStatus", &Mi::LastStatus)
        .Field("PreviousUpdateText", &Mi::PreviousUpdateText)
        .Field("IsStreakBroken", &Mi::IsStreakBroken)
        .Field("IsShownOnHome", &Mi::IsShownOnHome)
        .Method("CheckStatus", [](Mi& m) { return m.CheckStatus(); })
        .Method("ResetStatus", [](Mi& m) { m.ResetStatus(); })
        .Method("GetDataValue", [](Mi& m, std::string key) { return m.GetDataValue(key); })
        .Method("SetDataValue", [](Mi& m, std::string key, Engine::Lua::LuaValue value) {
            // The script's value is converted to JSON on the way in; GetDataValue returns the
            // mission's own value with no conversion at this point.
            m.SetDataValue(key, Orvel::GameScripts::ToJson(value));
        });
}

void RegisterMissionSet()
{
    using S = MissionSet;
    // A set without an id shows an empty string. The raw mission pointers are null when there is
    // no such mission, and outlive the temporary shared pointers they come from because the set's
    // list still holds the mission. Reading CurrentMission, CurrentMissionId or
    // AlmostCompleteMission is more than a read: MissionSet::CurrentMissionId stores the id in the
    // profile and can clear the run's statistics.
    GameScriptManager::RegisterType<MissionSet>("MissionSet")
        .Property("Id", [](const S& s) { return s.Id().value_or(""); })
        .Property("SortId", [](const S& s) { return s.SortId(); })
        .Property("Multiplier", [](const S& s) { return s.Multiplier(); })
        .Property("IsComplete", [](const S& s) { return s.IsComplete(); })
        .Property("CompletionPercentage", [](const S& s) { return s.CompletionPercentage(); })
        .Property("CurrentMissionId", [](const S& s) { return s.CurrentMissionId(); })
        .Property("CurrentMission", [](const S& s) { return s.CurrentMission().get(); })
        .Property("IncompleteMission", [](const S& s) { return s.IncompleteMission().get(); })
        .Property("AlmostCompleteMission", [](const S& s) { return s.AlmostCompleteMission().get(); })
        // Keyed from 0, like every host list a script receives.
        .Property("Missions", [](const S& s) { return Raw(s.Missions()); })
        .Method("GetMissionById", [](const S& s, std::string id) { return s.GetMissionById(id).get(); })
        .Method("GetMissionBySortOrder", [](const S& s, int n) { return s.GetMissionBySortOrder(n).get(); })
        .Method("ContainsMission", [](const S& s, Mission* m) { return s.ContainsMission(m); })
        .Method("IsMissionAlmostComplete", [](const S&, Mission* m) { return m && m->IsAlmostComplete(); });
}

}  // namespace

void Register()
{
    RegisterMission();
    RegisterMissionSet();
    GameScriptManager::RegisterSortedCollection<Mission>(SortedMissionsName);
    // Both getters return copies, so a script that changes what it received leaves the host's pair
    // as it was.
    GameScriptManager::RegisterType<ScriptKeyValuePair>(PairName)
        .Property("Key", [](const ScriptKeyValuePair& p) { return p.Key; })
        .Property("Value", [](const ScriptKeyValuePair& p) { return p.Value; });
}

// Registers nothing by itself; the types exist for scripts only once the host has called the
// function passed here.
GameScriptManager::HostRegistration Registration() { return {"Missions", &Register, {}}; }

}  // namespace MissionScriptTypes
}  // namespace Orvel::QuormKodran::Missions
