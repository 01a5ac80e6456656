/*
 * Runs queued tasks on a fixed set of threads that sleep until there is work or a stop. Queue adds
 * a task and wakes one worker; Work pops it, runs it unlocked and signals idle once nothing is
 * queued or busy. The destructor sets the stop flag, empties the queue, wakes everyone and joins.
 */
#include "framework/util/ThreadPool.h"

#include "platform/engine/Debug.h"

#include <exception>
#include <string>

namespace Orvel {

ThreadPool::ThreadPool(std::size_t workers)
{
    // With no workers a queued task would never run and WaitIdle would block on it.
    if (workers == 0) {
        workers = 1;
    }
    workers_.reserve(workers);
    for (std::size_t i = 0; i < workers; ++i) {
        workers_.emplace_back([this] { Work(); });
    }
}

ThreadPool::~ThreadPool()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        tasks_.clear();
    }
    wake_.notify_all();
    for (auto& worker : workers_) {
        if (worker.joinable()) {
            worker.join();
        }
    }
}

bool ThreadPool::Queue(Task task)
{
    if (!task) {
        return false;
    }
    {
        std::lock_guard lock(mutex_);
        if (stopping_) {
            return false;
        }
        tasks_.push_back(std::move(task));
    }
    wake_.notify_one();
    return true;
}

void ThreadPool::WaitIdle()
{
    std::unique_lock lock(mutex_);
    // Stopping also ends the wait, even if a task is still running.
    idle_.wait(lock, [this] { return stopping_ || (tasks_.empty() && busy_ == 0); });
}

void ThreadPool::Work()
{
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
        if (stopping_) {
            break;
        }
        Task task = std::move(tasks_.front());
        tasks_.pop_front();
        // Raised under the same lock as the pop, so WaitIdle cannot mistake a task in hand for an
        // idle pool.
        ++busy_;
        lock.unlock();
        // An escaping exception would end the whole process from a worker.
        try {
            task();
        } catch (const std::exception& e) {
            Engine::Debug::LogError(std::string("[ThreadPool] a background task failed: ") + e.what());
        } catch (...) {
            Engine::Debug::LogError("[ThreadPool] a background task failed");
        }
        task = nullptr;  // the task's captures go before the pool counts it done
        lock.lock();
        --busy_;
        if (tasks_.empty() && busy_ == 0) {
            idle_.notify_all();
        }
    }
    idle_.notify_all();
}

}  // namespace Orvel
