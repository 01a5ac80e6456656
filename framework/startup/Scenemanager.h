#pragma once
// A stack of whole-scene names for moving between scenes with an optional
// "Loading" scene in between. The bottom entry, "MainScene", is never popped;
// pops never go below it or past it. Loads go through the engine's scene
// manager, so they happen at the end of the frame that asks and an unknown
// name is logged there and changes nothing else. State is process-wide.
// Main thread only; never fails.

#include <string>
#include <string_view>
#include <vector>

class Scenemanager {
public:
    static constexpr std::string_view kMainScene = "MainScene";
    static constexpr std::string_view kLoadingScene = "Loading";

    // The scene last asked for; the "Loading" scene continues to it.
    static const std::string& CurrentScene();
    // Bottom first.
    static const std::vector<std::string>& SceneStack();

    static void ChangeScene(std::string_view sceneName, bool showLoading);
    static void PushScene(std::string_view sceneName, bool showLoading);
    static void PopScene(bool showLoading);
    // Pops down to the name when it is on the stack, then changes to it
    // (also when it was not).
    static void PopSceneTo(std::string_view sceneName, bool showLoading);
    // The same pops without a scene change.
    void PopSceneTill(std::string_view sceneName, bool showLoading);
    static void RemoveTopSceneFromStack();

    // Back to "MainScene" alone (tests, a new launch).
    static void Reset();

private:
    static void PopWhileAbove(std::string_view sceneName);
};
