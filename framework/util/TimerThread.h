#pragma once
// One background thread that fires one-shot timers (a job's delayed kill).
// Callbacks run on that thread, one at a time, at or after their due time on
// the steady clock; whatever they touch must be safe from another thread.
// Timers still pending when the process ends are dropped, never fired; a
// callback that fails is logged.

#include <chrono>
#include <functional>

namespace Orvel {

class TimerThread {
public:
    using Callback = std::function<void()>;

    static void Schedule(std::chrono::milliseconds delay, Callback callback);
};

}  // namespace Orvel
