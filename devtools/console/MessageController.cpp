/*
 * Records broker topics in a bounded queue and serves that queue, the logging switch and a publish
 * command over HTTP. A subscription feeds the handler, which appends entries; a getlog request
 * drains them as JSON. Render tries getlog first, then the switch, then publish, and shows the
 * page when there is nothing to publish. The queue and the flag share one lock, while a second
 * lock keeps changes of the subscription in order.
 */
#include "devtools/console/MessageController.h"

#include "devtools/console/ConsolePage.h"
#include "framework/util/Dispatcher.h"
#include "platform/engine/Debug.h"

#include <cctype>
#include <ctime>

namespace Orvel::DebugConsole::Controller {
namespace {

std::string TimeOfDay()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // The reentrant form, because publishers and request threads may format times at once and
    // std::localtime shares one static buffer.
    localtime_r(&now, &local);
    char text[16] = {};
    std::strftime(text, sizeof text, "%H:%M:%S", &local);
    return text;
}

std::string Lower(std::string s)
{
    for (char& ch : s) {
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    }
    return s;
}

// Has the shape of the log itself, an array of objects with "msg" and "time"; callers send it with
// status 400.
std::string NotPublished()
{
    return R"([{ "msg":"*** Error parsing request","time":")" + TimeOfDay() + "\" }]";
}

}  // namespace

MessageController::~MessageController() { subscription_.Reset(); }

bool MessageController::LoggingEnabled() const
{
    std::lock_guard lock(lock_);
    return _LoggingEnabled;
}

void MessageController::MessageBrokerHandler(std::string_view message, const Engine::Json*)
{
    Engine::Json entry = Engine::Json::object();
    entry["msg"] = std::string(message);
    entry["time"] = TimeOfDay();
    std::lock_guard lock(lock_);
    // The entry is built before the lock is taken, which keeps the hold short. At 1000 entries the
    // oldest goes first, so the size is 1000 again after the append.
    if (_messageQueue.size() >= kMaxEntries) {
        _messageQueue.pop_front();
    }
    _messageQueue.push_back(std::move(entry));
}

void MessageController::MessageBrokerLogging(bool enable)
{
    // Its own lock: the broker may be delivering to the handler, which takes lock_.
    std::lock_guard switching(switch_);
    {
        std::lock_guard lock(lock_);
        // Repeating the current setting ends here, so a second "on" keeps the existing
        // subscription. The flag's lock is released before the broker is called below.
        if (_LoggingEnabled == enable) {
            return;
        }
        _LoggingEnabled = enable;
    }
    if (enable) {
        subscription_ = MessageBroker::Subscribe(
            "/", [this](std::string_view message, const Engine::Json* param) { MessageBrokerHandler(message, param); });
    } else {
        subscription_.Reset();
    }
}

std::string MessageController::GetMessageLog()
{
    Engine::Json log = Engine::Json::array();
    {
        std::lock_guard lock(lock_);
        // Moving the entries out and clearing the queue happen under one lock; otherwise an entry
        // appended between the two would be dropped unread.
        for (auto& entry : _messageQueue) {
            log.push_back(std::move(entry));
        }
        _messageQueue.clear();
    }
    std::string text = Engine::JsonIO::Dump(log);
    Engine::Debug::Log("[MessageController] " + text);
    return text;
}

HttpAnswer MessageController::Render(const HttpRequestInfo& request)
{
    // Segment 0 is the page's own name, so "/messages/getlog" has its command at index 1. A getlog
    // request returns here and its query is ignored.
    if (request.segments.size() > 1) {
        Engine::Debug::Log("[MessageController] Segment: " + request.segments[1]);
        if (request.SegmentLower(1) == "getlog") {
            return HttpAnswer::JsonText(GetMessageLog());
        }
    }
    // An absent or empty value leaves logging as it is. Any value other than "true" or "on"
    // switches it off, "1" included.
    if (const std::string enable = Lower(request.Query("enableLogging")); !enable.empty()) {
        MessageBrokerLogging(enable == "true" || enable == "on");
    }
    const std::string publish = request.Query("publish");
    if (publish.empty()) {
        Engine::Json params = Engine::Json::object();
        // The topic tree as the broker prints it: the page shows who listens where.
        params["messageBroker"] = MessageBroker::Instance().ToString();
        params["loggingEnabled"] = LoggingEnabled();
        return RenderPage("messages", &params);
    }
    Engine::Debug::Log("PUBLISHING MESSAGE FROM HTTP = " + publish);
    const auto parsed = Engine::JsonIO::Parse(publish);
    if (!parsed || !parsed.value->is_object()) {
        return HttpAnswer::JsonText(NotPublished(), 400);
    }
    Engine::Debug::Log("PUBLISHING MESSAGE FROM HTTP 2");
    const auto msg = parsed.value->find("msg");
    const auto param = parsed.value->find("param");
    // Both fields are required: a topic without parameters must still send "param":{}.
    if (msg == parsed.value->end() || !msg->is_string() || param == parsed.value->end() || !param->is_object()) {
        return HttpAnswer::JsonText(NotPublished(), 400);
    }
    Engine::Debug::Log("PUBLISHING MESSAGE FROM HTTP 3");
    // The queued action gets its own copies of the topic and parameters, since the parsed document
    // ends with this request.
    const std::string topic = msg->get<std::string>();
    // Subscribers are game code: they run on the main thread, as for any topic.
    Dispatcher::ToMainThread([topic, p = *param] { MessageBroker::Publish(topic, p); });
    // Dump quotes and escapes the topic, so a quotation mark inside it cannot break the answer's
    // JSON.
    return HttpAnswer::JsonText(R"([{ "msg": )" + Engine::JsonIO::Dump(Engine::Json("PUBLISHED => " + topic)) +
                                R"(, "time":")" + TimeOfDay() + "\" }]");
}

}  // namespace Orvel::DebugConsole::Controller
