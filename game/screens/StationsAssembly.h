#pragma once
// The daily stations' screens, built in code under the HUD: the challenge
// panel the home's STATIONS button opens through the popup registry (done
// stations' boxes and the current station), and from it the column of the
// set's stations with the villain's face and the current station's panel.
// All start closed. Main thread. Failure: none; a missing atlas draws the
// frames as nothing.

namespace Engine {
class GameObject;
}

namespace StationsAssembly {

void Build(Engine::GameObject* hud);

}  // namespace StationsAssembly
