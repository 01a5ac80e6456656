#pragma once
// The cutscene's HUD in the in-run interface: a coin counter in the top
// corner, shown with the skip hint while a cutscene plays, and the gold
// coins that fly into it; also the coconut burst the interface shows on the
// hero's head. Main thread, once per interface. Failure: none.

class RunUIManager;

namespace Engine {
class GameObject;
}

namespace TimeLineHudAssembly {

void Build(RunUIManager& ui, Engine::GameObject* root);

}  // namespace TimeLineHudAssembly
