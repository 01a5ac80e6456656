#pragma once
// The live event on the home, built in code: the event button on the home
// panel (its colours, icons and time-left label), the event popup under the
// interface's UI root, the manager that drives both, and the home's seam that
// runs the countdown step each time the home shows. Main thread. Failure:
// none; icons without art draw as the toolkit's tiles.

namespace Engine {
class GameObject;
}

namespace EventsAssembly {

// Builds the button on `homePanel`, the popup and the manager under `uiRoot`.
void Build(Engine::GameObject* uiRoot, Engine::GameObject* homePanel);

}  // namespace EventsAssembly
