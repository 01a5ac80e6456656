#pragma once
// The result screen's widgets, built in code under the HUD's root: a header
// strip (status, distance counting up to the score, multiplier, coins,
// mirsels, mission tick and the box), an open middle where the staged hero
// shows through from the run's world, and a footer of buttons. Main thread;
// built once per scene. Failure: none; the panel skips any missing widget.

namespace Engine {
class GameObject;
}
class RunUIManager;

namespace GameOverAssembly {

// Builds the panel (inactive) and hands it to the interface as its result.
void Build(RunUIManager& ui, Engine::GameObject* root);

}  // namespace GameOverAssembly
