/*
 * Holds a mutex-guarded queue of actions that other threads fill and that Update empties on the
 * main thread, plus a lazily made pool for background work. Both live in process-wide state rather
 * than in the component, whose Initialize opens posting and whose OnDestroy closes it and drops
 * what is still queued. Delayed actions are coroutines whose start travels through the same queue.
 */
#include "framework/util/Dispatcher.h"

#include "framework/util/ThreadPool.h"

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MainThread.h"

#include <algorithm>
#include <atomic>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>

namespace Orvel {
namespace {

constexpr const char* kTag = "[Dispatcher] ";

// The queue outlives any one component: posting threads never touch the
// component itself, which a world reset may free at any frame's end.
struct Shared {
    std::mutex lock;              // guards `queue` only
    std::deque<Dispatcher::Action> queue;
    std::atomic<bool> initialized{false};
    Engine::ObjectRef<Dispatcher> instance;  // main thread only
    std::once_flag poolOnce;
    // Declared last so it stops first: a worker finishing at exit may still post.
    std::unique_ptr<ThreadPool> pool;
};

Shared& State()
{
    static Shared shared;
    return shared;
}

ThreadPool& Pool()
{
    Shared& s = State();
    std::call_once(s.poolOnce, [&s] {
        // hardware_concurrency may return 0 when the count is unknown; the clamp turns that into 2
        // workers, and 16 cores into 4.
        const unsigned cores = std::thread::hardware_concurrency();
        s.pool = std::make_unique<ThreadPool>(std::clamp(cores, 2u, 4u));
    });
    return *s.pool;
}

void RunLogged(const Dispatcher::Action& action)
{
    try {
        action();
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string(kTag) + "an action failed: " + e.what());
    } catch (...) {
        Engine::Debug::LogError(std::string(kTag) + "an action failed");
    }
}

// Both parameters are taken by value so that they live in the coroutine frame across the wait; a
// reference could dangle once the caller returned.
Engine::Routine AfterDelay(int seconds, Dispatcher::Action action)
{
    co_await Engine::WaitForSeconds{static_cast<float>(seconds)};
    RunLogged(action);
}

}  // namespace

void Dispatcher::Initialize()
{
    Shared& s = State();
    if (!Engine::MainThread::IsMainThread()) {
        Engine::Debug::LogError(std::string(kTag) + "Initialize must run on the main thread");
        return;
    }
    // The flag alone is not enough: if the component has gone, the code below finds or makes
    // another.
    if (s.initialized.load() && s.instance) {
        return;
    }
    Engine::GameObject* holder = Engine::GameObject::Find("Dispatcher");
    if (!holder) {
        holder = Engine::GameObject::Create("Dispatcher");
    }
    Dispatcher* dispatcher = holder->GetComponent<Dispatcher>();
    if (!dispatcher) {
        dispatcher = holder->AddComponent<Dispatcher>();
    }
    s.instance = dispatcher;
    if (!holder->transform().parent()) {
        Engine::DontDestroyOnLoad(holder);
    }
    s.initialized.store(true);
}

Dispatcher* Dispatcher::Instance()
{
    Shared& s = State();
    if (!s.initialized.load()) {
        Engine::Debug::LogError(kNotInitialized);
        return nullptr;
    }
    return s.instance.get();
}

// True means queued, not run: OnDestroy may still drop the action.
bool Dispatcher::ToMainThread(Action action)
{
    if (!action) {
        return false;
    }
    Shared& s = State();
    if (!s.initialized.load()) {
        Engine::Debug::LogError(kNotInitialized);
        return false;
    }
    std::lock_guard lock(s.lock);
    s.queue.push_back(std::move(action));
    return true;
}

bool Dispatcher::ToBackgroundThread(Action action)
{
    if (!action) {
        return false;
    }
    if (!State().initialized.load()) {
        Engine::Debug::LogError(kNotInitialized);
        return false;
    }
    return Pool().Queue(std::move(action));
}

void Dispatcher::WaitForBackgroundThreads()
{
    Shared& s = State();
    if (s.pool) {
        s.pool->WaitIdle();
    }
}

std::size_t Dispatcher::PendingCount()
{
    Shared& s = State();
    std::lock_guard lock(s.lock);
    // The action now running is not counted, as Update pops it first.
    return s.queue.size();
}

void Dispatcher::LaunchRoutine(Engine::Routine routine)
{
    if (!routine.valid()) {
        return;
    }
    // std::function wants a copyable callable; the routine is move-only.
    auto holder = std::make_shared<Engine::Routine>(std::move(routine));
    // The weak reference is checked when the start is popped, so a dispatcher destroyed in between
    // is not touched.
    ToMainThread([self = Engine::ObjectRef<Dispatcher>(this), holder] {
        if (Dispatcher* d = self.get()) {
            d->StartCoroutine(std::move(*holder));
        }
    });
}

void Dispatcher::ToMainThreadAfterDelay(int seconds, Action action)
{
    if (!action) {
        return;
    }
    // The wait begins when the start is popped, so each action queued ahead adds a frame to the
    // delay.
    LaunchRoutine(AfterDelay(seconds, std::move(action)));
}

void Dispatcher::Update()
{
    Shared& s = State();
    Action next;
    {
        std::lock_guard lock(s.lock);
        if (s.queue.empty()) {
            return;
        }
        next = std::move(s.queue.front());
        s.queue.pop_front();
    }
    // Run outside the lock: an action may post more.
    RunLogged(next);
}

void Dispatcher::OnDestroy()
{
    Shared& s = State();
    // A component that is no longer the recorded one must not shut down its successor's queue.
    if (s.instance.get() != this) {
        return;
    }
    s.initialized.store(false);
    s.instance.reset();
    // Declared outside the locked block so that the dropped actions are destroyed after the
    // unlock; a captured object's destructor that called PendingCount would otherwise lock the
    // same mutex twice.
    std::deque<Action> dropped;
    {
        std::lock_guard lock(s.lock);
        dropped.swap(s.queue);
    }
}

}  // namespace Orvel
