#pragma once
// A small fixed pool of worker threads for work that must stay off the main
// thread (pre-computing the next pickup, serialising mission data). Tasks run
// in the order queued, on whichever worker is free; a task that fails is
// logged and the worker goes on. Thread-safe. Destruction stops the workers:
// tasks not yet begun are dropped, running ones are waited for.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Orvel {

class ThreadPool {
public:
    using Task = std::function<void()>;

    explicit ThreadPool(std::size_t workers);
    ~ThreadPool();
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    // False once the pool is stopping (the task is then dropped).
    bool Queue(Task task);
    // Waits until nothing is queued or running (tests, orderly shutdown).
    void WaitIdle();

private:
    void Work();

    // One lock over the queue, the busy count and the stop flag; workers
    // never run a task while holding it.
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Task> tasks_;
    std::size_t busy_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

}  // namespace Orvel
