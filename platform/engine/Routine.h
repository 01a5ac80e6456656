#pragma once
// Routines that run across frames, as C++20 coroutines:
//
//   Engine::Routine Blink() { while (true) { Flip(); co_await Engine::WaitForSeconds{0.5f}; } }
//   StartCoroutine(Blink());
//
// A Routine is only a recipe until a component starts it; the world then owns
// its frame and resumes it when what it waits on is ready. A routine that
// throws is logged and ends. Main thread only.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace Engine {

struct WaitForSeconds {
    float seconds = 0.0f;
};
struct WaitForSecondsRealtime {
    float seconds = 0.0f;
};
struct WaitUntil {
    std::function<bool()> predicate;
};
struct WaitWhile {
    std::function<bool()> predicate;
};
struct NextFrame {};
struct WaitForEndOfFrame {};
struct WaitForFixedUpdate {};

class Routine;

// What a suspended routine waits for; filled by co_await.
struct RoutineWait {
    enum class Kind { NextFrame, Seconds, Realtime, Until, While, EndOfFrame, FixedUpdate, Child };
    Kind kind = Kind::NextFrame;
    double until = 0.0;
    int frame = 0;  // the frame in which it suspended: nothing resumes in that same frame
    std::function<bool()> predicate;
    std::uint64_t child = 0;
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        // Set by co_await of a nested routine and taken (owned) by the scheduler
        // as soon as this routine has suspended.
        std::coroutine_handle<promise_type> pendingChild;
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        std::suspend_always await_transform(WaitForSeconds w);
        std::suspend_always await_transform(WaitForSecondsRealtime w);
        std::suspend_always await_transform(WaitUntil w);
        std::suspend_always await_transform(WaitWhile w);
        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(WaitForEndOfFrame);
        std::suspend_always await_transform(WaitForFixedUpdate);
        // The nested routine starts at once, like StartCoroutine, and the
        // awaiting one resumes after it ends.
        struct ChildAwaiter {
            promise_type* self;
            std::coroutine_handle<promise_type> child;
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<>) noexcept { self->pendingChild = child; }
            void await_resume() const noexcept {}
        };
        ChildAwaiter await_transform(Routine&& child);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept
    {
        if (this != &o) {
            if (h_) {
                h_.destroy();
            }
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Routine()
    {
        if (h_) {
            h_.destroy();
        }
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;

    bool valid() const { return static_cast<bool>(h_); }
    Handle Release() { return std::exchange(h_, {}); }

private:
    explicit Routine(Handle h) : h_(h) {}
    Handle h_;
};

// The handle StartCoroutine gives back; empty when nothing was started.
struct Coroutine {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

}  // namespace Engine
