#pragma once
// The broker's traffic: "/messages/getlog" hands out the topics delivered
// since the last read (JSON, each entry once), "?enableLogging=on" switches
// the log, "?publish={"msg":..,"param":{..}}" publishes a topic on the main
// thread without waiting for it, anything else renders the "messages" page.
// Invariant: the log keeps at most kMaxEntries, dropping the oldest, so a
// log left on and never read cannot grow without end. The log has its own
// lock: publishers append on their threads, requests read on theirs.

#include "devtools/console/IHttpController.h"
#include "framework/messaging/MessageBroker.h"
#include "platform/json/Json.h"

#include <deque>
#include <mutex>
#include <string>
#include <string_view>

namespace Orvel::DebugConsole::Controller {

class MessageController : public IHttpController {
public:
    static constexpr std::size_t kMaxEntries = 1000;

    ~MessageController() override;
    HttpAnswer Render(const HttpRequestInfo& request) override;

    // The log as a JSON array, emptied.
    std::string GetMessageLog();
    void MessageBrokerLogging(bool enable);
    void MessageBrokerHandler(std::string_view message, const Engine::Json* param);
    bool LoggingEnabled() const;

private:
    mutable std::mutex lock_;
    std::mutex switch_;  // orders the switches of the subscription
    std::deque<Engine::Json> _messageQueue;
    bool _LoggingEnabled = false;
    Orvel::Subscription subscription_;
};

}  // namespace Orvel::DebugConsole::Controller
