/*
 * Keeps one scene object for job drivers to run on, found or built on first use and remembered
 * through a weak handle. Only Instance fills that handle; KillAllJobs and OnApplicationQuit just
 * read it, so neither creates a manager.
 */
#include "framework/util/JobManager.h"

#include "framework/util/Dispatcher.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace Orvel {
namespace {

// A weak handle: a world reset frees the manager, and the next use makes a new one.
Engine::ObjectRef<JobManager>& Current()
{
    static Engine::ObjectRef<JobManager> current;
    return current;
}

}  // namespace

JobManager* JobManager::Instance()
{
    auto& current = Current();
    if (!current) {
        JobManager* manager = Engine::GameObject::FindObjectOfType<JobManager>();
        if (!manager) {
            manager = Engine::GameObject::Create("JobManager")->AddComponent<JobManager>();
        }
        current = manager;
        Engine::GameObject* holder = manager->gameObject();
        // A holder with a parent is left unmarked, so its lifetime stays tied to that parent.
        if (!holder->transform().parent()) {
            Engine::DontDestroyOnLoad(holder);
        }
        Dispatcher::Initialize();
    }
    return current.get();
}

void JobManager::KillAllJobs()
{
    if (JobManager* manager = Current().get()) {
        manager->StopAllCoroutines();
    }
}

void JobManager::OnApplicationQuit()
{
    // A duplicate manager that quits must not clear the handle to the current one.
    if (Current().get() == this) {
        Current().reset();
    }
}

}  // namespace Orvel
