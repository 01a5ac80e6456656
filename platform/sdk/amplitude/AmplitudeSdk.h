#pragma once
// Stand-in for the Amplitude analytics SDK: initialised with an API key, a
// user id, user properties, events with their properties, sessions. It keeps
// what it received, readable by tests, and writes each call to the log
// (never the key). Any thread; one lock. Failure: none.

#include "platform/json/Json.h"

#include <mutex>
#include <string>
#include <vector>

namespace Sdk {

class AmplitudeSdk {
public:
    struct Call {
        std::string what;  // "init", "user", "user_properties", "event", "start_session", "end_session"
        std::string name;
        Engine::Json properties;
    };

    static AmplitudeSdk& Instance();

    void Init(const std::string& apiKey);
    void SetUserId(const std::string& userId);
    void SetUserProperties(const Engine::Json& properties);
    void LogEvent(const std::string& name, const Engine::Json& properties);
    void StartSession();
    void EndSession();

    std::vector<Call> received() const;
    void Reset();

private:
    void Keep(Call call);

    mutable std::mutex mutex_;
    std::vector<Call> received_;
};

}  // namespace Sdk
