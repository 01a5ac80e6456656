#pragma once
// The missions panel shown before a replay (three check-mark rows, the set's
// bar, the multiplier and its mystery box), built in code under the HUD and
// registered with the popup registry, which opens it. It starts closed; its
// play button leads into the run. Main thread. Failure: none; a missing
// atlas draws the frames as nothing.

namespace Engine {
class GameObject;
}

namespace MissionsPanelAssembly {

void Build(Engine::GameObject* hud);

}  // namespace MissionsPanelAssembly
