#pragma once
// The live events as scripts see them: the host types GameEvent, EventData
// and EventManager (its statics), under the names the event documents use.
// The game hands the registration to the script host at start-up; the event
// selector also registers them itself, once, so it works without the rest
// of the game. Main thread; registration cannot fail.

#include "framework/scripting/GameScriptManager.h"

namespace Orvel::QuormKodran::Missions::EventScriptTypes {

// Registers the three types (and the player profile's statics when no one
// has yet); once per process.
void Register();
GameScriptManager::HostRegistration Registration();

}  // namespace Orvel::QuormKodran::Missions::EventScriptTypes
