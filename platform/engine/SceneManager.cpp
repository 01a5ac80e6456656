/*
 * Keeps the registered scene builders and swaps scenes. A load goes through Perform, either at
 * once or by way of the pending name, which ApplyPendingLoad picks up. Asynchronous operations
 * advance in TickAsync, which turns a ready one into a pending load; ApplyPendingLoad then marks
 * it done and calls its callback. All of this shares one State, and there is a single pending
 * slot, so the latest request wins.
 */
#include "platform/engine/SceneManager.h"

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

namespace Engine {
namespace {

constexpr const char* kKeptScene = "DontDestroyOnLoad";

struct State {
    std::map<std::string, SceneManager::Builder, std::less<>> builders;
    std::string active;
    std::optional<std::string> pending;
    std::vector<std::shared_ptr<AsyncOperation>> async;
};

State& S()
{
    static State s;
    return s;
}

}  // namespace

void SceneManager::RegisterScene(std::string name, Builder builder) { S().builders[std::move(name)] = std::move(builder); }

bool SceneManager::HasScene(std::string_view name) { return S().builders.find(name) != S().builders.end(); }

void SceneManager::ClearRegistry() { S().builders.clear(); }

Scene SceneManager::GetActiveScene() { return Scene{S().active}; }

void SceneManager::Perform(const std::string& name)
{
    auto it = S().builders.find(name);
    if (it == S().builders.end()) {
        Debug::LogError("[SceneManager] no scene named '" + name + "'");
        return;
    }
    World& world = World::Get();
    // Only roots are looked at, which is why DontDestroyOnLoad marks from the root down.
    for (GameObject* root : world.RootObjects()) {
        if (root->sceneName() != kKeptScene) {
            world.DestroyNow(root);
        }
    }
    // Both names change before the builder runs, so code inside it already sees the new scene as
    // active.
    S().active = name;
    world.SetCurrentSceneName(name);
    Builder builder = it->second;  // the builder may register scenes
    builder();
}

bool SceneManager::LoadScene(std::string_view name)
{
    if (!HasScene(name)) {
        Debug::LogError("[SceneManager] no scene named '" + std::string(name) + "'");
        return false;
    }
    // Inside a frame the load is only noted, since performing it now would destroy objects the
    // frame is still working on.
    if (World::Get().inFrame()) {
        S().pending = std::string(name);
    } else {
        Perform(std::string(name));
    }
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name)
{
    auto op = std::make_shared<AsyncOperation>();
    if (!HasScene(name)) {
        Debug::LogError("[SceneManager] no scene named '" + std::string(name) + "'");
        // The caller gets a finished operation, not null; its progress stays 0 and completed is
        // not called.
        op->isDone = true;
        return op;
    }
    op->scene_ = std::string(name);
    S().async.push_back(op);
    return op;
}

void SceneManager::TickAsync()
{
    // With 0.5 seconds and a frame of 0.1 the step is 0.18, so 0.9 is reached in about five ticks.
    // A setting of zero or less gets there in one.
    const float step = simulatedLoadSeconds > 0.0f ? Time::unscaledDeltaTime / simulatedLoadSeconds * 0.9f : 0.9f;
    for (auto& op : S().async) {
        if (op->activating_) {
            continue;
        }
        op->progress = std::min(0.9f, op->progress + step);
        if (op->progress >= 0.9f && op->allowSceneActivation) {
            op->activating_ = true;
            S().pending = op->scene_;
        }
    }
}

void SceneManager::ApplyPendingLoad()
{
    if (!S().pending) {
        return;
    }
    const std::string name = *S().pending;
    // Cleared before Perform, so a load that the builder itself asks for stays pending and is not
    // wiped here.
    S().pending.reset();
    Perform(name);
    // Finished operations leave the shared list before their callbacks run, so a callback may
    // start another asynchronous load without disturbing the walk over it.
    std::vector<std::shared_ptr<AsyncOperation>> finished;
    std::erase_if(S().async, [&](const std::shared_ptr<AsyncOperation>& op) {
        if (op->activating_) {
            finished.push_back(op);
            return true;
        }
        return false;
    });
    for (auto& op : finished) {
        op->progress = 1.0f;
        op->isDone = true;
        if (op->completed) {
            op->completed();
        }
    }
}

void SceneManager::Reset()
{
    // The registered builders are kept; ClearRegistry is what drops them.
    S().active.clear();
    S().pending.reset();
    S().async.clear();
}

void DontDestroyOnLoad(GameObject* object)
{
    if (!object) {
        return;
    }
    GameObject* root = object->transform().root().gameObject();
    std::vector<GameObject*> subtree{root};
    // The list grows while it is walked, so it is indexed: push_back may reallocate and would
    // invalidate iterators.
    for (std::size_t i = 0; i < subtree.size(); ++i) {
        subtree[i]->scene_ = kKeptScene;
        for (Transform* child : subtree[i]->transform().children()) {
            subtree.push_back(child->gameObject());
        }
    }
}

}  // namespace Engine
