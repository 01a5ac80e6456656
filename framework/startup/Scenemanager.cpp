/*
 * Holds the name of the scene last asked for and a stack of names to return to. PushScene,
 * PopScene and PopSceneTo edit the stack and then go through ChangeScene, which itself leaves the
 * stack alone; PopSceneTill and RemoveTopSceneFromStack edit only the stack.
 */
#include "framework/startup/Scenemanager.h"

#include "platform/engine/SceneManager.h"

#include <algorithm>

namespace {

// The stack is never empty: its bottom is the main scene.
struct SceneState {
    std::string current{Scenemanager::kMainScene};
    std::vector<std::string> stack{std::string(Scenemanager::kMainScene)};
};

SceneState& State()
{
    static SceneState state;
    return state;
}

bool CanPop()
{
    // The name test also stops at a main scene that was pushed again higher up.
    const auto& stack = State().stack;
    return stack.size() > 1 && stack.back() != Scenemanager::kMainScene;
}

}  // namespace

const std::string& Scenemanager::CurrentScene() { return State().current; }

const std::vector<std::string>& Scenemanager::SceneStack() { return State().stack; }

void Scenemanager::ChangeScene(std::string_view sceneName, bool showLoading)
{
    State().current = std::string(sceneName);
    Engine::SceneManager::LoadScene(showLoading ? kLoadingScene : sceneName);
}

void Scenemanager::PushScene(std::string_view sceneName, bool showLoading)
{
    State().stack.emplace_back(sceneName);
    ChangeScene(sceneName, showLoading);
}

void Scenemanager::PopScene(bool showLoading)
{
    // With nothing to pop, the current top is simply loaded again.
    if (CanPop()) {
        State().stack.pop_back();
    }
    // A copy: the change may be asked while the stack is changed again.
    const std::string top = State().stack.back();
    ChangeScene(top, showLoading);
}

void Scenemanager::PopWhileAbove(std::string_view sceneName)
{
    auto& stack = State().stack;
    // Without this search, an unknown name would strip the stack down to the main scene.
    if (std::find(stack.begin(), stack.end(), sceneName) == stack.end()) {
        return;
    }
    // With MainScene, A, B, C and the name A, this pops C and B.
    while (CanPop() && stack.back() != sceneName) {
        stack.pop_back();
    }
}

void Scenemanager::PopSceneTo(std::string_view sceneName, bool showLoading)
{
    PopWhileAbove(sceneName);
    ChangeScene(sceneName, showLoading);
}

void Scenemanager::PopSceneTill(std::string_view sceneName, bool)
{
    PopWhileAbove(sceneName);
}

void Scenemanager::RemoveTopSceneFromStack()
{
    if (State().stack.size() > 1) {
        State().stack.pop_back();
    }
}

void Scenemanager::Reset() { State() = SceneState{}; }
