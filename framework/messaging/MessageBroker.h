#pragma once
// The topic broker: one process-wide tree of nodes, one per path segment of
// a topic ("//game/character/died"). A subscriber receives every published
// topic whose text begins with its node's path, by plain character
// comparison, so "//app/coin" also receives "//app/coins_hud_refresh".
// Delivery is synchronous on the publisher's thread, depth first from the
// root: at each node its callbacks, then the nodes below, then its query
// callbacks.
//
// Subscriptions are tokens: destroying the token unsubscribes, so a callback
// never runs into a destroyed object. A delivery works on a copy of the
// subscribers, taken when it starts: a callback that subscribes during a
// delivery is called from the next one on, one that is unsubscribed during a
// delivery is not called any more. The tree has one lock, never held while a
// callback runs. Topics deeper than kMaxSegments segments are refused.

#include "platform/json/Json.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Orvel {

// Text keys, values of any kind; a publication may carry none.
using MessageParameters = Engine::Json;
using MessageCallback = std::function<void(std::string_view message, const MessageParameters* msgParameters)>;

class MessageBrokerFragment;

class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    ~Subscription() { Reset(); }
    Subscription(Subscription&& other) noexcept;
    Subscription& operator=(Subscription&& other) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

    // Unsubscribes now (and prunes the node when it is left empty).
    void Reset();
    bool Active() const;
    // Lets the subscription live for the rest of the process; for callbacks
    // that belong to nothing that can die.
    void Release();
    std::uint64_t Id() const { return id_; }

private:
    friend class MessageBrokerFragment;
    Subscription(std::weak_ptr<MessageBrokerFragment> node, std::uint64_t id) : node_(std::move(node)), id_(id) {}

    std::weak_ptr<MessageBrokerFragment> node_;
    std::uint64_t id_ = 0;
};

class IMessageBroker : public std::enable_shared_from_this<IMessageBroker> {
public:
    virtual ~IMessageBroker() = default;
    IMessageBroker(const IMessageBroker&) = delete;
    IMessageBroker& operator=(const IMessageBroker&) = delete;

    virtual std::string ToString() const = 0;
    std::shared_ptr<IMessageBroker> Parent() const { return parent_.lock(); }
    const std::string& UriFragment() const { return fragment_; }
    virtual std::string UriPath() const = 0;
    // Drops the child node of that segment.
    virtual void RemoveSubscriber(std::string_view fragment) = 0;

protected:
    IMessageBroker(std::weak_ptr<IMessageBroker> parent, std::string fragment)
        : parent_(std::move(parent)), fragment_(std::move(fragment))
    {
    }

    std::weak_ptr<IMessageBroker> parent_;
    std::string fragment_;
};

class MessageBrokerFragment : public IMessageBroker {
public:
    static constexpr std::string_view SEPARATOR = "/";
    static constexpr std::string_view QUERY_START = "?";
    static constexpr std::string_view QUERY_APPEND = "&";
    static constexpr std::string_view QUERY_KEY_VALUE_SEPARATOR = "=";
    static constexpr std::size_t kMaxSegments = 64;

    std::string ToString() const override;
    std::string UriPath() const override { return path_; }
    void RemoveSubscriber(std::string_view fragment) override;

    // A segment may carry a query ("complete?mid=3"): the callback then runs
    // only for publications whose parameters hold every key=value as text.
    Subscription Subscribe(std::string_view message, MessageCallback callback);
    // Removes one plain subscription of that id at the topic's node; false
    // when there is none.
    bool UnSubscribe(std::string_view message, std::uint64_t callbackId);
    void Publish(std::string_view message, const MessageParameters* msgParameters);

protected:
    MessageBrokerFragment(std::weak_ptr<IMessageBroker> parent, std::string fragment, std::string path);

private:
    friend class Subscription;

    struct Entry {
        std::uint64_t id;
        MessageCallback callback;
        std::atomic<bool> active{true};
    };
    struct QueryEntry {
        std::vector<std::pair<std::string, std::string>> conditions;
        std::shared_ptr<Entry> entry;
    };

    std::shared_ptr<MessageBrokerFragment> ChildLocked(std::string_view fragment, bool create);
    void Collect(std::string_view message, const MessageParameters* parameters,
                 std::vector<std::shared_ptr<Entry>>& out) const;
    bool RemoveLocked(std::uint64_t id, bool queriesToo);
    void PruneLocked();
    std::string ToStringLocked() const;

    std::string path_;
    // Invariant: segments are unique among the children, in creation order.
    std::vector<std::shared_ptr<MessageBrokerFragment>> _SUBSCRIBERS;
    std::vector<std::shared_ptr<Entry>> _CALLBACKS;
    std::vector<QueryEntry> _QUERY_CALLBACK;
};

// The root node, "/", and the static facade over it.
class MessageBroker : public MessageBrokerFragment {
public:
    // A root of its own (tests, tools); the game uses Instance. Hold it as a
    // MessageBrokerFragment to reach the node operations.
    static std::shared_ptr<MessageBroker> Create();
    static MessageBroker& Instance();

    static Subscription Subscribe(std::string_view messageUri, MessageCallback callback);
    static bool UnSubscribe(std::string_view messageUri, std::uint64_t callbackId);
    static void Publish(std::string_view messageUri);
    static void Publish(std::string_view messageUri, std::string_view paramKey1, std::string_view paramValue1);
    static void Publish(std::string_view messageUri, const MessageParameters& msgParameters);

private:
    MessageBroker();
};

}  // namespace Orvel
