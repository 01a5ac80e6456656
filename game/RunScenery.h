#pragma once
// The look of the run's world: the distance fog, the sky's horizon in the
// fog's colour, and the bend of the curved world around the camera. Built
// once in the scene that shows a track. Main thread; nothing fails.

namespace Engine {
class GameObject;
}

namespace RunScenery {

// The world bends around `pivot` (the main camera's object).
void Build(Engine::GameObject* pivot);

}  // namespace RunScenery
