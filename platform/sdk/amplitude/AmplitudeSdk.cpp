/*
 * Turns each SDK call into a Call record and hands it to Keep, which logs it and then appends it
 * to one locked list that tests copy out or empty. Null properties mark a call that carries none.
 */
#include "platform/sdk/amplitude/AmplitudeSdk.h"

#include "platform/engine/Debug.h"

namespace Sdk {

AmplitudeSdk& AmplitudeSdk::Instance()
{
    static AmplitudeSdk sdk;
    return sdk;
}

void AmplitudeSdk::Keep(Call call)
{
    Engine::Debug::Log("[Amplitude] " + call.what + " " + call.name +
                       (call.properties.is_null() ? "" : " " + call.properties.dump()));
    std::lock_guard lock(mutex_);
    received_.push_back(std::move(call));
}

// The key parameter has no name and is dropped here, so neither the log nor the list can hold it.
void AmplitudeSdk::Init(const std::string&) { Keep({"init", "", nullptr}); }

void AmplitudeSdk::SetUserId(const std::string& userId) { Keep({"user", userId, nullptr}); }

void AmplitudeSdk::SetUserProperties(const Engine::Json& properties) { Keep({"user_properties", "", properties}); }

void AmplitudeSdk::LogEvent(const std::string& name, const Engine::Json& properties)
{
    Keep({"event", name, properties});
}

void AmplitudeSdk::StartSession() { Keep({"start_session", "", nullptr}); }

void AmplitudeSdk::EndSession() { Keep({"end_session", "", nullptr}); }

std::vector<AmplitudeSdk::Call> AmplitudeSdk::received() const
{
    std::lock_guard lock(mutex_);
    return received_;
}

void AmplitudeSdk::Reset()
{
    std::lock_guard lock(mutex_);
    received_.clear();
}

}  // namespace Sdk
