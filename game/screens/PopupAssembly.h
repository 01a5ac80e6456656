#pragma once
// The popups' widget tree, built in code under the interface's UI root: the
// popup registry with the generic alert, the one-button notices (general,
// no internet, free revive), the rate-us and update popups, the loading
// label, the level status toast, and the back-key manager. Every popup starts closed; the
// closable ones name their close button to the back key. Main thread.
// Failure: none; a missing atlas draws the frames as nothing.

namespace Engine {
class GameObject;
}

// Builds the popups under `uiRoot` (a scene object of its own when null).
void BuildPopups(Engine::GameObject* uiRoot);
