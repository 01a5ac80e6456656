#pragma once
// The missions panels, built in code: the one shown before a replay (three
// check-mark rows, the set's bar, the multiplier and its mystery box), under
// the HUD and registered with the popup registry, which opens it, and the
// home's. Both start closed; the first's play button leads into the run. Main thread. Failure: none; a missing
// atlas draws the frames as nothing.

namespace Engine {
class GameObject;
}

namespace MissionsPanelAssembly {

void Build(Engine::GameObject* hud);

// The home's missions panel (the set's reward, its bar and the mission in
// play), closed; the home's MISSIONS button opens it.
Engine::GameObject* BuildHomePanel(Engine::GameObject* uiRoot);

}  // namespace MissionsPanelAssembly
