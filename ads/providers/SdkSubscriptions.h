#pragma once
// The handlers a wrapper put on its SDK's events, removed together when the
// wrapper goes, so no SDK thread calls into a wrapper that is gone. Main
// thread. Failure: none; removing from an event that was cleared does nothing.

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace Orvel::Ads {

class SdkSubscriptions {
public:
    SdkSubscriptions() = default;
    SdkSubscriptions(const SdkSubscriptions&) = delete;
    SdkSubscriptions& operator=(const SdkSubscriptions&) = delete;
    ~SdkSubscriptions() { Clear(); }

    template <class Event, class Handler>
    void Add(Event& event, Handler handler)
    {
        const std::size_t token = event.Add(std::move(handler));
        removers_.push_back([&event, token] { event.Remove(token); });
    }
    void Clear()
    {
        for (const auto& remove : std::exchange(removers_, {})) {
            remove();
        }
    }

private:
    std::vector<std::function<void()>> removers_;
};

}  // namespace Orvel::Ads
