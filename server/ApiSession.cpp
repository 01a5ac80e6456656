/*
 * Holds one process-wide session record and four lists of subscribers, which the static methods
 * read and change through a single accessor. Setting or clearing the session id runs no handlers;
 * those run only from the Raise methods. The expiry and conflict raises drop the id before calling
 * out, so their handlers already find the session invalid.
 */
#include "server/ApiSession.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace Orvel::Api {
namespace {

template <class H>
struct Subscription {
    ApiSession::HandlerId id;
    H handler;
};

struct State {
    std::optional<std::string> sessionId;
    std::chrono::system_clock::time_point receivedTime = std::chrono::system_clock::time_point::min();
    bool conflicted = false;
    std::optional<std::string> unavailableMessage;
    // Starts at 1 because Add returns 0 for an empty handler. All four lists draw from this
    // counter, so an id names one subscription across them and Remove needs no event kind.
    ApiSession::HandlerId nextId = 1;
    std::vector<Subscription<ApiSession::Handler>> received, expired, conflict;
    std::vector<Subscription<ApiSession::MessageHandler>> unavailable;
};

State& S()
{
    // Built on first use, so a call made during another file's static initialization still finds
    // it ready.
    static State state;
    return state;
}

template <class H>
ApiSession::HandlerId Add(std::vector<Subscription<H>>& list, H handler)
{
    if (!handler) {
        return 0;
    }
    const ApiSession::HandlerId id = S().nextId++;
    list.push_back({id, std::move(handler)});
    return id;
}

template <class H>
void Erase(std::vector<Subscription<H>>& list, ApiSession::HandlerId id)
{
    std::erase_if(list, [id](const Subscription<H>& s) { return s.id == id; });
}

// Copied first: a handler may subscribe or unsubscribe while it runs.
template <class H, class... A>
void Invoke(const std::vector<Subscription<H>>& list, const A&... args)
{
    // A handler removed during the run is still called from this copy, and one added waits for the
    // next raise.
    const auto copy = list;
    for (const auto& s : copy) {
        s.handler(args...);
    }
}

}  // namespace

const std::optional<std::string>& ApiSession::SessionId() { return S().sessionId; }

void ApiSession::SetSessionId(std::optional<std::string> id)
{
    State& s = S();
    s.unavailableMessage.reset();
    // Must be tested before the move below empties id. An empty or absent id is still stored, but
    // leaves the conflict flag and the time as they were.
    if (id && !id->empty()) {
        s.conflicted = false;
        s.receivedTime = std::chrono::system_clock::now();
    }
    s.sessionId = std::move(id);
}

void ApiSession::ClearSession()
{
    S().sessionId.reset();
    S().receivedTime = std::chrono::system_clock::time_point::min();
}

bool ApiSession::IsSessionValid() { return S().sessionId && !S().sessionId->empty(); }

std::chrono::system_clock::time_point ApiSession::SessionReceivedTime() { return S().receivedTime; }

bool ApiSession::IsSessionConflicted() { return S().conflicted; }

const std::optional<std::string>& ApiSession::ServerUnavailableMessage() { return S().unavailableMessage; }

bool ApiSession::IsServerAvailable() { return !S().unavailableMessage || S().unavailableMessage->empty(); }

ApiSession::HandlerId ApiSession::AddOnSessionReceived(Handler handler) { return Add(S().received, std::move(handler)); }
ApiSession::HandlerId ApiSession::AddOnSessionExpired(Handler handler) { return Add(S().expired, std::move(handler)); }
ApiSession::HandlerId ApiSession::AddOnSessionConflict(Handler handler) { return Add(S().conflict, std::move(handler)); }
ApiSession::HandlerId ApiSession::AddOnServerUnavailable(MessageHandler handler)
{
    return Add(S().unavailable, std::move(handler));
}

void ApiSession::Remove(HandlerId id)
{
    Erase(S().received, id);
    Erase(S().expired, id);
    Erase(S().conflict, id);
    Erase(S().unavailable, id);
}

void ApiSession::RaiseSessionExpiredEvent()
{
    S().sessionId.reset();
    Invoke(S().expired);
}

void ApiSession::RaiseOnSessionConflict()
{
    State& s = S();
    s.sessionId.reset();
    // With no subscribers the flag stays false, so a later conflict can still be announced. It is
    // set before the handlers run, so a raise from inside one does not repeat them.
    if (!s.conflict.empty() && !s.conflicted) {
        s.conflicted = true;
        Invoke(s.conflict);
    }
}

void ApiSession::RaiseSessionReceivedEvent() { Invoke(S().received); }

void ApiSession::RaiseServerUnavailable(const std::string& message) { Invoke(S().unavailable, message); }

// Numbering restarts at 1, so an id kept from before could match a new subscription.
void ApiSession::ResetForTests() { S() = State{}; }

}  // namespace Orvel::Api
