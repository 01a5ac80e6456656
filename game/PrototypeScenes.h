#pragma once
// The developer build's prototype scenes: behaviours no screen of the game
// uses (earlier versions, test behaviours), each in a scene of its own that
// `--prototype NAME` opens instead of the splash, so they run and can be
// looked at. Main thread, once at start-up. Failure: an unknown name, or any
// name in a player's build, loads nothing and answers false.

#include <string>
#include <string_view>
#include <vector>

namespace PrototypeScenes {

// The names `--prototype` takes; empty in a player's build.
std::vector<std::string> Names();

// Registers the named prototype's scene and loads it.
bool Load(std::string_view name);

}  // namespace PrototypeScenes
