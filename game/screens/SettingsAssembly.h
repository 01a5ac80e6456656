#pragma once
// The settings screen's widget tree, built in code under the interface's UI
// root: the main page (name, language, music and sound toggles, version,
// contact, rate, credits), the language chooser and the credits page, owned
// by one SettingsScript. The panel is returned inactive; whoever opens it
// activates it, and its close button (also the back key's) deactivates it.
// Main thread. Failure: none; a missing atlas draws the frames as nothing.

namespace Engine {
class GameObject;
}

namespace SettingsAssembly {

// Builds the panel under `uiRoot` (a scene object of its own when null) and
// returns it, inactive.
Engine::GameObject* Build(Engine::GameObject* uiRoot);

}  // namespace SettingsAssembly
