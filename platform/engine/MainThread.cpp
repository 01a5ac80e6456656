/*
 * Collects actions from any thread in one mutex-guarded queue and runs them in batches on the
 * thread that calls Drain.
 */
#include "platform/engine/MainThread.h"

#include "platform/engine/Debug.h"

#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace Engine {
namespace {

std::mutex& QueueMutex()
{
    static std::mutex m;
    return m;
}

std::vector<std::function<void()>>& Queue()
{
    static std::vector<std::function<void()>> q;
    return q;
}

std::thread::id& MainId()
{
    // Without an earlier Adopt, the first thread to ask counts as the main one.
    static std::thread::id id = std::this_thread::get_id();
    return id;
}

}  // namespace

void MainThread::Post(std::function<void()> action)
{
    if (!action) {
        return;
    }
    std::lock_guard lock(QueueMutex());
    Queue().push_back(std::move(action));
}

void MainThread::Drain()
{
    // Swapping the batch out lets actions run without the lock: they can call Post without
    // deadlock, and what they post waits for the next Drain.
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(QueueMutex());
        batch.swap(Queue());
    }
    for (auto& action : batch) {
        // A try per action keeps one failure from stopping the rest.
        try {
            action();
        } catch (const std::exception& e) {
            Debug::LogError(std::string("[Engine] main-thread action failed: ") + e.what());
        } catch (...) {
            Debug::LogError("[Engine] main-thread action failed");
        }
    }
}

bool MainThread::IsMainThread() { return std::this_thread::get_id() == MainId(); }
void MainThread::Adopt() { MainId() = std::this_thread::get_id(); }

}  // namespace Engine
