#pragma once
// The home screen's widget tree, built in code under the interface's UI root:
// the title, the coin and mirsel counters, the big play button, the settings
// and story buttons, the side buttons whose screens are not in the game yet
// (kept hidden), the floors scrolling behind, and the seams they call (play,
// settings, story, the in-run interface's home route). Main thread.
// Failure: none; a missing atlas draws the frames as nothing.

namespace Engine {
class GameObject;
}

namespace HomeAssembly {

// Builds the home panel under `uiRoot` (a scene object of its own when
// null), wires its seams and returns the panel.
Engine::GameObject* Build(Engine::GameObject* uiRoot);

}  // namespace HomeAssembly
