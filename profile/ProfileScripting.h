#pragma once
// What the profile gives the scripts: the player profile's static members as
// the global playerProfile, and the run statistics as a host type (missions
// hand a record to their scripts themselves). The game passes both to the
// script host at start-up. Main thread.

#include "framework/scripting/GameScriptManager.h"

#include <vector>

namespace ProfileScripting {

// The registrations, in the order the host should take them.
std::vector<GameScriptManager::HostRegistration> Registrations();

// The profile's static members under the names scripts use. Reads work;
// every setter and every routine that changes the player's state (wallet,
// grants, unlocks, progress, claims, flags) is refused and logged, and only
// Save, PersistMissionCompletion, Refresh and ApplicationOnSuspending, which
// store or reload what the game already holds, run. Left out entirely: the
// routines that wipe or re-create the save, and those whose arguments or
// results scripts cannot hold (catalogue elements, economy records, caches).
void RegisterPlayerProfile();

}  // namespace ProfileScripting
