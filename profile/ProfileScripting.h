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

// The profile's static members under the names scripts use. Left out: the
// routines that wipe or re-create the save (a configuration document from the
// server must not be able to), and those whose arguments or results scripts
// cannot hold (catalogue elements, the economy's records, the caches).
void RegisterPlayerProfile();

}  // namespace ProfileScripting
