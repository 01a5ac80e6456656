#pragma once
// What the level map reaches above the front end: the level missions in map
// order, the outfit a level unlocks and the one the player wears (its icon
// and its figure), dressing a figure, the drop of the stored mission script
// data, and the character-unlock popup. Each is a callback the game fills at
// start-up; an unset one reads as "nothing" (no missions beyond
// RunUILinks::allMissions, no outfit, no popup). Main thread.
// Failure: none thrown; absent services are skipped.

#include "run/controller/RunMission.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class GameObject;
}

// An outfit as the map shows it beside the level that unlocks it.
struct MapOutfit {
    std::string id;
    std::string shortName;
    std::string uiTemplate;  // the avatar's display template
    bool inStore = true;     // the avatar is offered in the store
};

struct MapServices {
    // Every level mission in map order. Unset: RunUILinks::allMissions.
    std::function<std::vector<std::shared_ptr<IRunMission>>()> allMissions;
    // The outfit whose unlock level is `level`, if any.
    std::function<std::optional<MapOutfit>(int level)> outfitByLevel;
    // The short name of the equipped outfit (the pin's icon).
    std::function<std::string()> currentOutfitShortName;
    // The equipped outfit, whose figure stands on the player's pin; nothing
    // before the profile wears one.
    std::function<std::optional<MapOutfit>()> currentOutfit;
    // Drops the stored script data of the mission run.
    std::function<void()> resetMissionsData;
    std::function<void(const MapOutfit& outfit)> showCharacterUnlock;
    // Dresses a character placed on the map in its outfit.
    std::function<void(Engine::GameObject& character, const MapOutfit& outfit)> dressCharacter;

    static MapServices& Get();
    static void Reset();

    std::vector<std::shared_ptr<IRunMission>> AllMissions() const;
};
