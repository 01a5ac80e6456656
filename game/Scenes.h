#pragma once
// The game's scenes, built in code and registered by name with the engine.

namespace Scenes {

// The first scene a player sees: the splash, which loads the main scene.
inline constexpr const char* kSplash = "Splash";
// The run world with its interface and the home screen on it; it waits for
// the home's play button.
inline constexpr const char* kMain = "RunnerGameScene";
// The main scene with the splash's start-up done at once and play pressed
// as soon as the run world is ready: for tests and benchmarks that run the
// game in their own process.
inline constexpr const char* kBoot = "Boot";

// Endless mode for the scenes built from now on (the run controller's
// endless switch, which the scene sets).
inline bool endless = false;

void RegisterAll();

}  // namespace Scenes
