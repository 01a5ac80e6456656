#pragma once
// The stars that circle a dizzy hero's head: a ring of small gold stars
// turning about the vertical on game time, so a paused run holds them still.
// The in-run interface hangs the object on the player's head anchor while the
// hero is dizzy and hides it again. Main thread; building never fails; the
// object comes back inactive, the stars under it.

namespace Engine {
class GameObject;
}

namespace DizzyStars {

Engine::GameObject* Build();

}  // namespace DizzyStars
