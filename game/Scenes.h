#pragma once
// The game's scenes, built in code and registered by name with the engine.

namespace Scenes {

inline constexpr const char* kBoot = "Boot";

void RegisterAll();

}  // namespace Scenes
