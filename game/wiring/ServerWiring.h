#pragma once
// Puts the game server behind the game: reads where the server is (the
// built-in game settings, then the environment, then --server), applies it,
// and, when an address is set, fills every seam that reaches the server (the
// background sync and its reloads, the run's server hooks, the unlock record,
// the facade's services, the settings' name check). With no address nothing
// is filled and the game plays offline exactly as it always did. Main thread,
// once at start-up, before the first scene. Failure: a refused setting is
// logged by name (never the salt) and leaves the game offline.

#include <optional>
#include <string>

class SettingsScript;

namespace ServerWiring {

// `serverUrl` is the --server flag, which wins over every other source.
// Returns whether the game will talk to a server.
bool Install(const std::optional<std::string>& serverUrl);
// Whether Install found a server address.
bool Online();

// The settings screen's name check and rename through the facade; nothing
// while offline, so a rename stays on the device.
void FillNameSeams(SettingsScript& script);

// Back to offline with every seam empty (tests).
void ResetForTests();

}  // namespace ServerWiring
