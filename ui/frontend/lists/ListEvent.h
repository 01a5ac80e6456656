#pragma once
// A list of handlers for one of a list's events. Handlers run in the order
// they were added; a handler removed while the event is being raised still
// hears that raise. Raising an event without handlers does nothing. Main
// thread only; nothing here fails.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

template <class... Args>
class ListEvent {
public:
    using Handler = std::function<void(Args...)>;
    using HandlerId = std::uint32_t;

    HandlerId Add(Handler handler)
    {
        const HandlerId id = ++lastId_;
        handlers_.push_back({id, std::move(handler)});
        return id;
    }
    void Remove(HandlerId id)
    {
        std::erase_if(handlers_, [id](const Entry& e) { return e.id == id; });
    }
    bool empty() const { return handlers_.empty(); }

    void Raise(Args... args) const
    {
        // A copy, so a handler that adds or removes handlers cannot break the walk.
        const std::vector<Entry> copy = handlers_;
        for (const Entry& e : copy) {
            e.handler(args...);
        }
    }

private:
    struct Entry {
        HandlerId id;
        Handler handler;
    };
    std::vector<Entry> handlers_;
    HandlerId lastId_ = 0;
};
