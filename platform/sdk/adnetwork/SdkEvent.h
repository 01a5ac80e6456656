#pragma once
// A list of handlers an SDK raises, shaped like the events real SDKs expose:
// add returns a token that removes the handler again. Any thread; the list is
// copied under its lock before a raise, so a handler may add or remove.
// Failure: none; raising an empty list does nothing.

#include <cstddef>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace Sdk {

template <class... Args>
class SdkEvent {
public:
    using Handler = std::function<void(Args...)>;

    std::size_t Add(Handler handler)
    {
        std::lock_guard lock(mutex_);
        handlers_.emplace_back(++next_, std::move(handler));
        return next_;
    }
    void Remove(std::size_t token)
    {
        std::lock_guard lock(mutex_);
        std::erase_if(handlers_, [token](const auto& entry) { return entry.first == token; });
    }
    std::size_t Count() const
    {
        std::lock_guard lock(mutex_);
        return handlers_.size();
    }
    void Clear()
    {
        std::lock_guard lock(mutex_);
        handlers_.clear();
    }
    void Raise(Args... args) const
    {
        std::vector<std::pair<std::size_t, Handler>> copy;
        {
            std::lock_guard lock(mutex_);
            copy = handlers_;
        }
        for (const auto& entry : copy) {
            if (entry.second) {
                entry.second(args...);
            }
        }
    }

private:
    mutable std::mutex mutex_;
    std::size_t next_ = 0;
    std::vector<std::pair<std::size_t, Handler>> handlers_;
};

}  // namespace Sdk
