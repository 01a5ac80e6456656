/*
 * Routes published topics to callbacks held in a tree with one node per topic segment. Subscribe
 * walks or builds the path and stores an entry on its last node. Publish gathers the entries of
 * the nodes whose path is a prefix of the topic text and then calls them, so a subscriber to a
 * parent topic also hears its subtopics. The returned Subscription keeps a weak link to the node
 * and an id, with which Reset removes the entry and a node left empty. One lock guards the trees
 * of all brokers, and callbacks run outside it.
 */
#include "framework/messaging/MessageBroker.h"

#include "platform/engine/Debug.h"

#include <algorithm>
#include <mutex>

namespace Orvel {
namespace {

// Not recursive: the functions with Locked in their name, and Collect, expect the caller to hold
// it and must not take it again.
std::mutex& TreeLock()
{
    // Never destroyed: tokens may be released while statics unwind.
    static std::mutex* m = new std::mutex();
    return *m;
}

// Ids start at 1, which leaves 0 for a token that holds nothing. All nodes draw from this one
// counter, so an id never fits entries on two nodes.
std::atomic<std::uint64_t>& NextId()
{
    static std::atomic<std::uint64_t> id{1};
    return id;
}

// Empty parts are dropped: "//video/started" gives "video" and "started", and "/" gives no parts.
// The parts are views into text and must not outlive it.
std::vector<std::string_view> Split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = text.find(separator, start);
        const std::string_view part = text.substr(start, end == std::string_view::npos ? text.npos : end - start);
        if (!part.empty()) {
            parts.push_back(part);
        }
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    return parts;
}

std::vector<std::pair<std::string, std::string>> ParseQuery(std::string_view query)
{
    std::vector<std::pair<std::string, std::string>> conditions;
    for (std::string_view part : Split(query, '&')) {
        const auto kv = Split(part, '=');
        // "a=1&b=2" gives two conditions. A part that does not split into one key and one value,
        // such as "a" or "a=", is left out and restricts nothing.
        if (kv.size() == 2) {
            conditions.emplace_back(std::string(kv[0]), std::string(kv[1]));
        }
    }
    return conditions;
}

// Each condition needs a string member with exactly that text, so the number 5 does not match "5".
// An empty list of conditions matches any parameters that are an object.
bool Matches(const std::vector<std::pair<std::string, std::string>>& conditions, const MessageParameters& parameters)
{
    if (!parameters.is_object()) {
        return false;
    }
    for (const auto& [key, value] : conditions) {
        const auto it = parameters.find(key);
        if (it == parameters.end() || !it->is_string() || it->get_ref<const std::string&>() != value) {
            return false;
        }
    }
    return true;
}

}  // namespace

Subscription::Subscription(Subscription&& other) noexcept
    : node_(std::move(other.node_)), id_(std::exchange(other.id_, 0))
{
}

Subscription& Subscription::operator=(Subscription&& other) noexcept
{
    if (this != &other) {
        // Ends the subscription held so far before taking over the other; without the check above,
        // self-assignment would end the very one it should keep.
        Reset();
        node_ = std::move(other.node_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

void Subscription::Reset()
{
    if (auto node = node_.lock()) {
        // The local node keeps the fragment alive while PruneLocked takes it out of its parent's
        // list.
        std::lock_guard lock(TreeLock());
        if (node->RemoveLocked(id_, true)) {
            node->PruneLocked();
        }
    }
    node_.reset();
    id_ = 0;
}

// Looks in the tree, not just at the token, so it turns false once UnSubscribe has removed the
// entry, even though the token still has its id.
bool Subscription::Active() const
{
    auto node = node_.lock();
    if (!node) {
        return false;
    }
    std::lock_guard lock(TreeLock());
    const auto same = [this](const auto& e) { return e->id == id_; };
    return std::any_of(node->_CALLBACKS.begin(), node->_CALLBACKS.end(), same) ||
           std::any_of(node->_QUERY_CALLBACK.begin(), node->_QUERY_CALLBACK.end(),
                       [this](const auto& q) { return q.entry->id == id_; });
}

// Lets go of the entry without removing it: the callback stays in the tree and goes on receiving
// messages.
void Subscription::Release()
{
    node_.reset();
    id_ = 0;
}

MessageBrokerFragment::MessageBrokerFragment(std::weak_ptr<IMessageBroker> parent, std::string fragment,
                                             std::string path)
    : IMessageBroker(std::move(parent), std::move(fragment)), path_(std::move(path))
{
}

std::shared_ptr<MessageBrokerFragment> MessageBrokerFragment::ChildLocked(std::string_view fragment, bool create)
{
    for (const auto& child : _SUBSCRIBERS) {
        if (child->fragment_ == fragment) {
            return child;
        }
    }
    if (!create) {
        return nullptr;
    }
    // Collect compares this path with the published text. With "/" as SEPARATOR, the root's "/"
    // and the fragment "video" give "//video", and "started" below it gives "//video/started", the
    // form the topics in AdTopics have.
    std::string path = path_ + std::string(SEPARATOR) + std::string(fragment);
    std::shared_ptr<MessageBrokerFragment> child(
        new MessageBrokerFragment(weak_from_this(), std::string(fragment), std::move(path)));
    _SUBSCRIBERS.push_back(child);
    return child;
}

Subscription MessageBrokerFragment::Subscribe(std::string_view message, MessageCallback callback)
{
    const auto segments = Split(message, '/');
    if (segments.size() > kMaxSegments || !callback) {
        Engine::Debug::LogError("[MessageBroker] refused a subscription to a topic that is too deep or has no callback");
        return {};
    }
    std::string query;
    bool hasQuery = false;
    std::shared_ptr<MessageBrokerFragment> node =
        std::static_pointer_cast<MessageBrokerFragment>(shared_from_this());
    // Held from the walk to the push: in between, another thread could remove the last entry of
    // the node found and prune it, and the new entry would land outside the tree.
    std::lock_guard lock(TreeLock());
    for (std::string_view segment : segments) {
        // For "//video/watched?tag=x" the last node is "watched" and the query "tag=x". The query
        // is tested against the parameters of a message, not against its topic text.
        const std::size_t q = segment.find('?');
        if (q != std::string_view::npos) {
            query = std::string(segment.substr(q + 1));
            hasQuery = true;
            segment = segment.substr(0, q);
            Engine::Debug::Log("[QUERY] : " + query);
            Engine::Debug::Log("[CF] : " + std::string(segment));
        }
        node = node->ChildLocked(segment, true);
    }
    auto entry = std::make_shared<Entry>();
    entry->id = NextId().fetch_add(1);
    entry->callback = std::move(callback);
    const std::uint64_t id = entry->id;
    if (hasQuery) {
        node->_QUERY_CALLBACK.push_back(QueryEntry{ParseQuery(query), std::move(entry)});
    } else {
        node->_CALLBACKS.push_back(std::move(entry));
    }
    return Subscription(node, id);
}

// Besides leaving the list, the entry has its active flag cleared, so that a Publish that has
// already copied it skips the call.
bool MessageBrokerFragment::RemoveLocked(std::uint64_t id, bool queriesToo)
{
    const auto plain = std::find_if(_CALLBACKS.begin(), _CALLBACKS.end(), [id](const auto& e) { return e->id == id; });
    if (plain != _CALLBACKS.end()) {
        (*plain)->active.store(false);
        _CALLBACKS.erase(plain);
        return true;
    }
    if (!queriesToo) {
        return false;
    }
    const auto query = std::find_if(_QUERY_CALLBACK.begin(), _QUERY_CALLBACK.end(),
                                    [id](const auto& q) { return q.entry->id == id; });
    if (query == _QUERY_CALLBACK.end()) {
        return false;
    }
    query->entry->active.store(false);
    _QUERY_CALLBACK.erase(query);
    return true;
}

void MessageBrokerFragment::PruneLocked()
{
    // Only this node goes, even when its parent is left empty; a node that
    // still has query subscriptions stays with them.
    if (!_CALLBACKS.empty() || !_SUBSCRIBERS.empty() || !_QUERY_CALLBACK.empty()) {
        return;
    }
    auto parent = std::static_pointer_cast<MessageBrokerFragment>(parent_.lock());
    if (!parent) {
        return;
    }
    auto& siblings = parent->_SUBSCRIBERS;
    siblings.erase(std::remove_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; }),
                   siblings.end());
}

// Removes plain callbacks only; one subscribed with a query is ended through its Subscription. The
// topic must lead to the node that holds the id.
bool MessageBrokerFragment::UnSubscribe(std::string_view message, std::uint64_t callbackId)
{
    const auto segments = Split(message, '/');
    std::lock_guard lock(TreeLock());
    std::shared_ptr<MessageBrokerFragment> node =
        std::static_pointer_cast<MessageBrokerFragment>(shared_from_this());
    for (std::string_view segment : segments) {
        node = node->ChildLocked(segment, false);
        if (!node) {
            return false;
        }
    }
    if (!node->RemoveLocked(callbackId, false)) {
        return false;
    }
    node->PruneLocked();
    return true;
}

void MessageBrokerFragment::RemoveSubscriber(std::string_view fragment)
{
    std::lock_guard lock(TreeLock());
    std::erase_if(_SUBSCRIBERS, [fragment](const auto& c) { return c->fragment_ == fragment; });
}

void MessageBrokerFragment::Collect(std::string_view message, const MessageParameters* parameters,
                                    std::vector<std::shared_ptr<Entry>>& out) const
{
    // The children's paths all begin with this one, so when it does not fit, the whole subtree can
    // be skipped.
    if (!message.starts_with(path_)) {
        return;
    }
    out.insert(out.end(), _CALLBACKS.begin(), _CALLBACKS.end());
    for (const auto& child : _SUBSCRIBERS) {
        child->Collect(message, parameters, out);
    }
    if (parameters) {
        for (const auto& q : _QUERY_CALLBACK) {
            if (Matches(q.conditions, *parameters)) {
                out.push_back(q.entry);
            }
        }
    }
}

void MessageBrokerFragment::Publish(std::string_view message, const MessageParameters* msgParameters)
{
    std::vector<std::shared_ptr<Entry>> calls;
    {
        std::lock_guard lock(TreeLock());
        Collect(message, msgParameters, calls);
    }
    // The lock is free by now, so a callback may subscribe, unsubscribe or publish without
    // deadlock. The flag is read just before each call, so an entry removed by an earlier callback
    // of this round is not called; one already running on another thread is not waited for.
    for (const auto& entry : calls) {
        if (entry->active.load()) {
            entry->callback(message, msgParameters);
        }
    }
}

std::string MessageBrokerFragment::ToString() const
{
    std::lock_guard lock(TreeLock());
    return ToStringLocked();
}

std::string MessageBrokerFragment::ToStringLocked() const
{
    std::string children;
    for (std::size_t i = 0; i < _SUBSCRIBERS.size(); ++i) {
        if (i > 0) {
            children += "\n\t";
        }
        children += _SUBSCRIBERS[i]->ToStringLocked();
    }
    std::string queries;
    for (std::size_t i = 0; i < _QUERY_CALLBACK.size(); ++i) {
        if (i > 0) {
            queries += "\n\t";
        }
        std::string conditions;
        for (std::size_t k = 0; k < _QUERY_CALLBACK[i].conditions.size(); ++k) {
            if (k > 0) {
                conditions += ",\n\t";
            }
            conditions += "[" + _QUERY_CALLBACK[i].conditions[k].first + ", " +
                          _QUERY_CALLBACK[i].conditions[k].second + "]";
        }
        queries += "[" + conditions + "]";
    }
    const std::string base = "[IMessageBroker: UriPath=" + path_ + " Callbacks:" + std::to_string(_CALLBACKS.size()) +
                             " Subscribers:\n\t" + children + "]";
    return "[MessageBrokerFragment: Base=" + base + " Query:\n\t" + queries + "]";
}

MessageBroker::MessageBroker() : MessageBrokerFragment({}, "/", "/") {}

// A shared_ptr has to own the broker from the start, because Subscribe and UnSubscribe call
// shared_from_this, which throws without one.
std::shared_ptr<MessageBroker> MessageBroker::Create() { return std::shared_ptr<MessageBroker>(new MessageBroker()); }

MessageBroker& MessageBroker::Instance()
{
    // Never destroyed, so that tokens outliving main() still find their node.
    static std::shared_ptr<MessageBroker>* root = new std::shared_ptr<MessageBroker>(Create());
    return **root;
}

Subscription MessageBroker::Subscribe(std::string_view messageUri, MessageCallback callback)
{
    // The qualified name is needed: this class's Subscribe hides the inherited one, so a plain
    // call would come back here without end. The same holds for UnSubscribe.
    return Instance().MessageBrokerFragment::Subscribe(messageUri, std::move(callback));
}

bool MessageBroker::UnSubscribe(std::string_view messageUri, std::uint64_t callbackId)
{
    return Instance().MessageBrokerFragment::UnSubscribe(messageUri, callbackId);
}

void MessageBroker::Publish(std::string_view messageUri) { Instance().MessageBrokerFragment::Publish(messageUri, nullptr); }

void MessageBroker::Publish(std::string_view messageUri, std::string_view paramKey1, std::string_view paramValue1)
{
    // Lives only for this call, so a callback must copy what it wants to keep.
    MessageParameters parameters = MessageParameters::object();
    parameters[std::string(paramKey1)] = std::string(paramValue1);
    Instance().MessageBrokerFragment::Publish(messageUri, &parameters);
}

void MessageBroker::Publish(std::string_view messageUri, const MessageParameters& msgParameters)
{
    Instance().MessageBrokerFragment::Publish(messageUri, &msgParameters);
}

}  // namespace Orvel
