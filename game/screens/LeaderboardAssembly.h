#pragma once
// The leaderboard screen's widget tree, built in code under the interface's
// UI root: title, close button, the selected player's figure in their
// outfit, picture, name and score, the weekly / all-time / friends tabs, the
// recycled list of rows, the status box and the Facebook connect panel,
// owned by one LeaderboardScript. Returned inactive; the home's and the result's
// leaderboard buttons open it. Main thread. Failure: none.

namespace Engine {
class GameObject;
}

namespace LeaderboardAssembly {

// The list's row, registered as an object template by Build.
inline constexpr const char* kRowTemplate = "LeaderboardRow";

// Builds the panel under `uiRoot` and points the home's and the result's
// leaderboard buttons at it.
Engine::GameObject* Build(Engine::GameObject* uiRoot);

// Gives the home's leaderboard button its multiplier and best-distance line
// under the caption, refreshed when the home refreshes its multiplier.
void AttachHomeButton(Engine::GameObject* button);

}  // namespace LeaderboardAssembly
