#pragma once
// The pre-run boosts panel in the run HUD: two buttons at the screen's left
// edge, head start above and score booster below, each with its held count,
// hidden off the edge until the panel slides them in. Main thread. Failure:
// none; a missing atlas draws the frames as nothing.

class BoostsPanelScript;

namespace Engine {
class GameObject;
}

namespace BoostsPanelAssembly {

// Builds the panel under the HUD's root; returns its script.
BoostsPanelScript* Build(Engine::GameObject* hudRoot);

}  // namespace BoostsPanelAssembly
