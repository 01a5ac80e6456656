#pragma once
// Carries work between threads. Other threads (SDK callbacks, pool work, the
// debug console's listeners) post continuations with ToMainThread; the one
// Dispatcher component runs them on the main thread, oldest first, one per
// frame, so a burst of callbacks never stalls a frame. ToBackgroundThread hands
// work to the thread pool. An action that fails is logged and the queue goes
// on. Posting before Initialize is refused (false) with the error logged.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace Orvel {

class Dispatcher : public Engine::Component {
public:
    using Action = std::function<void()>;

    static constexpr const char* kNotInitialized =
        "You need to call Initialize on the Main thread before using the Dispatcher";

    // Main thread. Finds or makes the "Dispatcher" scene object and keeps it
    // across scene loads. A world reset ends the old one; the next call makes
    // a fresh one.
    static void Initialize();
    // The component; null (with the error logged) before Initialize. Main
    // thread: other threads use the static posting calls below and never keep
    // the pointer.
    static Dispatcher* Instance();

    // Any thread, once initialised.
    static bool ToMainThread(Action action);
    // Runs only if the target still lives when the action's turn comes, so a
    // callback that arrives after its screen went away is skipped.
    template <class T>
    static bool ToMainThread(Engine::ObjectRef<T> target, std::function<void(T&)> action)
    {
        if (!action) {
            return false;
        }
        return ToMainThread([target = std::move(target), action = std::move(action)] {
            if (T* live = target.get()) {
                action(*live);
            }
        });
    }
    static bool ToBackgroundThread(Action action);
    // Waits until the pool has nothing queued or running (tests, shutdown).
    static void WaitForBackgroundThreads();

    // Main thread. The routine starts on this component (stepped by the
    // engine for as long as the dispatcher lives) when the posted start comes
    // up in the queue.
    void LaunchRoutine(Engine::Routine routine);
    // After `seconds` of game time counted from that start.
    void ToMainThreadAfterDelay(int seconds, Action action);
    template <class T>
    void ToMainThreadAfterDelay(int seconds, Engine::ObjectRef<T> target, std::function<void(T&)> action)
    {
        if (!action) {
            return;
        }
        ToMainThreadAfterDelay(seconds, [target = std::move(target), action = std::move(action)] {
            if (T* live = target.get()) {
                action(*live);
            }
        });
    }

    void Update() override;
    void OnDestroy() override;
    std::string TypeName() const override { return "Dispatcher"; }

    // Actions waiting for their frame (tests).
    static std::size_t PendingCount();
};

}  // namespace Orvel
