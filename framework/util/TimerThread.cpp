/*
 * Schedule turns each delay into an absolute due time and files the callback in a map ordered by
 * that time, where a worker loop sleeps until the earliest entry is due and then runs it. One
 * mutex guards the map and the stop flag, and one condition variable tells the worker that either
 * has changed. The singleton's destructor sets the flag, empties the map and joins the worker.
 */
#include "framework/util/TimerThread.h"

#include "platform/engine/Debug.h"

#include <condition_variable>
#include <exception>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace Orvel {
namespace {

using Clock = std::chrono::steady_clock;

class Timers {
public:
    ~Timers()
    {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
            due_.clear();
        }
        wake_.notify_all();
        if (thread_.joinable()) {
            // Waits for a callback already running. The lock is released by now, because the
            // worker must retake it to see the flag.
            thread_.join();
        }
    }

    void Add(Clock::time_point when, TimerThread::Callback callback)
    {
        {
            std::lock_guard lock(mutex_);
            // A callback still running during shutdown may schedule again; its new timer is
            // dropped here.
            if (stopping_) {
                return;
            }
            due_.emplace(when, std::move(callback));
            // Started on first use so a program without delayed kills has no extra thread.
            if (!thread_.joinable()) {
                thread_ = std::thread([this] { Run(); });
            }
        }
        // The new entry may be due before the one being waited for, such as 1 s against 5 s, so
        // the worker must pick its deadline again.
        wake_.notify_all();
    }

private:
    void Run()
    {
        std::unique_lock lock(mutex_);
        while (!stopping_) {
            if (due_.empty()) {
                wake_.wait(lock);
                continue;
            }
            const auto first = due_.begin();
            // A copy: the wait reads its deadline again after waking, when
            // the entry may be gone.
            const Clock::time_point when = first->first;
            if (Clock::now() < when) {
                wake_.wait_until(lock, when);
                continue;
            }
            TimerThread::Callback callback = std::move(first->second);
            due_.erase(first);
            // The mutex is not recursive, so a callback that calls Schedule would deadlock if it
            // were still held.
            lock.unlock();
            try {
                callback();
            } catch (const std::exception& e) {
                Engine::Debug::LogError(std::string("[TimerThread] a timer callback failed: ") + e.what());
            } catch (...) {
                Engine::Debug::LogError("[TimerThread] a timer callback failed");
            }
            // Destroys the captured objects while unlocked, since their destructors may schedule
            // too.
            callback = nullptr;
            lock.lock();
        }
    }

    // Ordered by due time; equal times fire in the order they were added.
    std::mutex mutex_;
    std::condition_variable wake_;
    std::multimap<Clock::time_point, TimerThread::Callback> due_;
    bool stopping_ = false;
    std::thread thread_;
};

Timers& Instance()
{
    static Timers timers;
    return timers;
}

}  // namespace

void TimerThread::Schedule(std::chrono::milliseconds delay, Callback callback)
{
    if (!callback) {
        return;
    }
    if (delay.count() < 0) {
        delay = std::chrono::milliseconds(0);
    }
    Instance().Add(Clock::now() + delay, std::move(callback));
}

}  // namespace Orvel
