#pragma once
// The run world's look presets in the scene: the sky per environment and the
// bend and fog per screen, switched as the run controller changes its
// environment and its state. Wire fills the run's sky service once at
// start-up; Build places the presets in a scene that already has its
// curved-world controller. Main thread only. Nothing fails: before Build the
// sky service does nothing.

#include <string_view>

namespace Engine {
class GameObject;
}

namespace WorldLookWiring {

void Wire();

// The world bends about `pivot` (the main camera's object) on every screen.
void Build(Engine::GameObject* pivot);

}  // namespace WorldLookWiring
