#pragma once
// Stand-in for the Flurry analytics SDK: a session started with an API key,
// events with string parameters (timed or not), the user id. It keeps what it
// received, readable by tests, and writes each call to the log (never the
// key). Any thread; one lock. Failure: none, as the SDK reports nothing.

#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace Sdk {

class FlurrySdk {
public:
    using Params = std::vector<std::pair<std::string, std::string>>;
    struct Call {
        std::string what;  // "session", "event", "timed", "end_timed", "user"
        std::string name;  // the event, or the user id
        Params params;
    };

    static FlurrySdk& Agent();

    void StartSession(const std::string& apiKey, bool logging);
    void LogEvent(const std::string& name, const Params& params);
    void LogTimedEvent(const std::string& name, const Params& params, bool timed);
    void EndTimedEvent(const std::string& name, const Params& params);
    void SetUserId(const std::string& userId);

    std::vector<Call> received() const;
    void Reset();

private:
    void Keep(Call call);

    mutable std::mutex mutex_;
    std::vector<Call> received_;
};

}  // namespace Sdk
