#pragma once
// What the pause panel shows beyond its buttons: the endless mode's daily
// word (the panel grows to hold it), the active set's completion bar and a
// settings button that opens the settings screen over the paused run. Main
// thread. Failure: none; without a settings screen the button opens nothing.

namespace Engine {
class GameObject;
}

namespace PausePanelAssembly {

// Adds the pause script and its widgets to the HUD's pause panel.
void Dress(Engine::GameObject* pausePanel, int depth);

// Points the pause panel's settings button at the home's settings screen,
// which is built after the HUD.
void AttachSettings(Engine::GameObject* settingsPanel);

}  // namespace PausePanelAssembly
