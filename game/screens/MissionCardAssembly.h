#pragma once
// The mission card between the map and the run, built in code under the HUD:
// the card's picture and task over the hero, with play, map and replay
// buttons. It starts closed; a level chosen on the map opens it, and its play
// goes through the run starter, which waits for the track. Main thread.
// Failure: none; a missing picture draws nothing.

namespace Engine {
class GameObject;
}

namespace MissionCardAssembly {

void Build(Engine::GameObject* hud);

// Opens the card for the run controller's current mission; false when the
// scene has no card or the store has taken the screen meanwhile (the run
// then starts straight away).
bool Open();

}  // namespace MissionCardAssembly
