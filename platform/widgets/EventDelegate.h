#pragma once
// Ordered lists of handlers for widget notifications (clicks, changes, tween
// ends). A handler may add or remove handlers of the same list while it runs:
// the list is walked as it stood when the call began, and handlers removed
// meanwhile are skipped. One-shot handlers go after their first call.
// Main thread only; nothing here fails.

#include <functional>
#include <vector>

namespace Engine {

struct EventDelegate {
    std::function<void()> callback;
    bool oneShot = false;
    int id = 0;

    using List = std::vector<EventDelegate>;

    // Appends a handler; the returned id removes it again.
    static int Add(List& list, std::function<void()> callback, bool oneShot = false);
    // Replaces every handler by this one.
    static int Set(List& list, std::function<void()> callback);
    static bool Remove(List& list, int id);
    static void Execute(List& list);
    static bool IsValid(const List& list);
};

using EventList = EventDelegate::List;

}  // namespace Engine
