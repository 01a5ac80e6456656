/*
 * Keeps and runs lists of handlers, each known by an id drawn from one counter that the lists
 * share.
 */
#include "platform/widgets/EventDelegate.h"

#include <algorithm>

namespace Engine {

namespace {
int NextId()
{
    // Starts at 1, leaving 0 to mean that Add was given an empty callback and added nothing.
    static int next = 1;
    return next++;
}
}  // namespace

int EventDelegate::Add(List& list, std::function<void()> callback, bool oneShot)
{
    if (!callback) {
        return 0;
    }
    const int id = NextId();
    list.push_back({std::move(callback), oneShot, id});
    return id;
}

int EventDelegate::Set(List& list, std::function<void()> callback)
{
    // Cleared first, so an empty callback just empties the list.
    list.clear();
    return Add(list, std::move(callback));
}

bool EventDelegate::Remove(List& list, int id)
{
    const auto before = list.size();
    std::erase_if(list, [id](const EventDelegate& d) { return d.id == id; });
    return list.size() != before;
}

void EventDelegate::Execute(List& list)
{
    // The list may change (or its owner go) while handlers run; keep a copy.
    const List snapshot = list;
    List* live = &list;
    for (const EventDelegate& d : snapshot) {
        const bool stillThere = std::any_of(live->begin(), live->end(), [&](const EventDelegate& e) { return e.id == d.id; });
        if (!stillThere) {
            continue;
        }
        if (d.oneShot) {
            // Removed before the call, so a handler that executes the same list again does not run
            // itself twice; the snapshot keeps the callback alive.
            Remove(*live, d.id);
        }
        d.callback();
    }
}

bool EventDelegate::IsValid(const List& list) { return !list.empty(); }

}  // namespace Engine
