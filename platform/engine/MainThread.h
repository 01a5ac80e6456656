#pragma once
// The engine's own hand-over from worker threads (HTTP completions, SDK
// callbacks in the stand-ins) to the main thread. Everything posted runs at the
// start of the next frame, in posting order. Thread-safe.

#include <functional>

namespace Engine {

class MainThread {
public:
    static void Post(std::function<void()> action);
    // Runs what is queued now; called by the engine once a frame.
    static void Drain();
    static bool IsMainThread();
    // The thread that calls this becomes the main thread (start-up, tests).
    static void Adopt();
};

}  // namespace Engine
