#pragma once
// The level map in the main scene: the map controller with its markers and
// level-up burst, hidden under an inactive container; the map camera on its
// rig with the drag; the map's overlay (level label, home button, the nodes'
// numbers) under the interface root; and the seams: the home's play button
// opens the map, and a level chosen on it starts that level's run. Main
// thread. Failure: none; without a home panel the overlay is built unbound.

class MainPanelScript;

namespace Engine {
class GameObject;
}

namespace MapAssembly {

// The layer every map object draws on; only the map camera sees it.
inline constexpr int kGlobeLayer = 12;

// Builds the map under the scene root and its overlay under `uiRoot`, and
// points the home's map seam at it.
void Build(Engine::GameObject* uiRoot, MainPanelScript* home);

}  // namespace MapAssembly
