#pragma once
// The game server session: its id, when it came, whether the server flagged a
// conflict or an outage, and the events that announce changes. The API
// client's reply handling is what changes it (a 403 expires it, a 409 is a
// conflict); the facade exposes it. Process-wide, main thread only.
// Nothing here fails.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace Orvel::Api {

class ApiSession {
public:
    using HandlerId = std::uint64_t;
    using Handler = std::function<void()>;
    using MessageHandler = std::function<void(const std::string&)>;

    static const std::optional<std::string>& SessionId();
    // Clears the outage message; a non-empty id also clears the conflict and
    // stamps the time it came.
    static void SetSessionId(std::optional<std::string> id);
    static void ClearSession();
    static bool IsSessionValid();
    static std::chrono::system_clock::time_point SessionReceivedTime();

    static bool IsSessionConflicted();
    static const std::optional<std::string>& ServerUnavailableMessage();
    static bool IsServerAvailable();

    // Each Add is one subscription, ended by Remove with its id (an unknown
    // or already removed id does nothing).
    static HandlerId AddOnSessionReceived(Handler handler);
    static HandlerId AddOnSessionExpired(Handler handler);
    static HandlerId AddOnSessionConflict(Handler handler);
    static HandlerId AddOnServerUnavailable(MessageHandler handler);
    static void Remove(HandlerId id);

    // The hooks the client calls.
    static void RaiseSessionExpiredEvent();
    // Runs the conflict handlers once until a new session is set.
    static void RaiseOnSessionConflict();
    static void RaiseSessionReceivedEvent();
    static void RaiseServerUnavailable(const std::string& message);

    static void ResetForTests();
};

}  // namespace Orvel::Api
