#pragma once
// The intro story's panel, built in code under the interface's UI root: the
// full-screen picture with its tap area, the tap-to-continue hint, the go
// and skip buttons, and the StoryManager that runs them. The panel starts
// inactive; whoever opens it activates it and calls StoryManager::StartStory.
// Main thread. Failure: none; a missing picture or atlas draws as nothing.

namespace Engine {
class GameObject;
}

namespace StoryAssembly {

// Builds the story panel under `uiRoot` (a scene object of its own when
// null), registers it as the in-run interface's story panel and returns it.
Engine::GameObject* Build(Engine::GameObject* uiRoot);

}  // namespace StoryAssembly
