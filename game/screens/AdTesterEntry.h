#pragma once
// The ad tester's way in: in a developer build (KODRAN_DEVELOPER_BUILD) the
// settings screen's credits open the video test panel, built here under the
// interface's UI root with the ad settings and ad tester panels behind it
// (video tests, then AD SETTINGS, then DONE); in a player's build the
// credits' hook is left unset and nothing is built. Main thread. Failure: none.

class SettingsScript;

namespace Engine {
class GameObject;
}

namespace AdTesterEntry {

#if defined(KODRAN_DEVELOPER_BUILD)
inline constexpr bool kCompiledIn = true;
#else
inline constexpr bool kCompiledIn = false;
#endif

// Fills `settings`' ad tester hook (developer builds only); the panel goes
// under `uiRoot`, or at the top when null. Returns the panel, or null.
Engine::GameObject* Attach(SettingsScript& settings, Engine::GameObject* uiRoot);

}  // namespace AdTesterEntry
