#pragma once
// The in-run interface's widget tree, built in code under its own UI root:
// the score panel (distance, coins, multiplier), the game panel with its
// pause button, the pause panel, the power strip (a button per power, stacked
// above the board button), the countdown digit, the transition and fade
// overlays, the toasts (each frame following its text), the mission banner,
// the team row (as many icons as the largest shipped team), the result, the
// notice line and the cutscene's skip hint. Everything anchored to the screen
// keeps inside its safe area. Every widget is handed to the interface's scene
// references, and so are the dizzy stars, a world object outside the tree.
// Main thread.
// Failure: none; a missing atlas draws the frames as nothing.

class RunUIManager;

namespace Engine {
class GameObject;
}

namespace RunHudAssembly {

// Builds the tree and wires it into `ui`; returns the root object.
Engine::GameObject* Build(RunUIManager& ui);

}  // namespace RunHudAssembly
