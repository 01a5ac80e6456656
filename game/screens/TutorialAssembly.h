#pragma once
// The first-run tutorial in the main scene: its hint widgets (arrow, label,
// tapping finger) under the in-run interface's root with the FTUEHandler
// that drives them, the entry trigger (TutorialActivator) hung on the runner
// as its tutorial check once the runner exists, and the seams the run reaches
// it through (the player host's tutorial calls, the track's hide, the in-run
// interface's tutorial hooks). Going home in the middle of the tutorial
// starts its steps again from the first. Main thread. Failure: none; a
// missing atlas draws nothing.

namespace Engine {
class GameObject;
}

namespace TutorialAssembly {

// Builds the hints under `uiRoot` (a scene object of its own when null),
// fills the seams and returns the hints' root.
Engine::GameObject* Build(Engine::GameObject* uiRoot);

}  // namespace TutorialAssembly
