/*
 * Splits an event's parameters into user and event properties by looking the event up in the
 * AnalyticsManager table, then passes both to the Amplitude library. The constructor starts the
 * library and sets the flag that LogCustom checks before its session calls.
 */
#include "analytics/providers/AmplitudeProvider.h"

#include "analytics/AnalyticsKeys.h"
#include "analytics/AnalyticsManager.h"

#include "platform/sdk/amplitude/AmplitudeSdk.h"

#include <algorithm>
#include <cctype>

namespace Orvel::Analytics::Providers {

AmplitudeProvider::AmplitudeProvider()
{
    Sdk::AmplitudeSdk::Instance().Init(AnalyticsKeys::Get("Amplitude"));
    SetIsInitialized(true);
}

void AmplitudeProvider::LogEvent(std::string_view eventName, const AnalyticsParams& parameters)
{
    Engine::Json user = Engine::Json::object();
    Engine::Json event = Engine::Json::object();
    // An event not in the table still goes out, but with both objects empty.
    if (const AnalyticsManager::Event* known = AnalyticsManager::FindEvent(eventName)) {
        for (const auto& [key, value] : parameters) {
            // The name alone decides: a parameter supplied by the topic still goes to the user
            // properties if the profile list has its name.
            const bool profile =
                std::find(known->Parameters.begin(), known->Parameters.end(), key) != known->Parameters.end();
            (profile ? user : event)[key] = value;
        }
    }
    PreLogEvent(eventName, parameters);
    // Set before the event is logged, so the event is recorded with the current properties.
    Sdk::AmplitudeSdk::Instance().SetUserProperties(user);
    Sdk::AmplitudeSdk::Instance().LogEvent(std::string(eventName), event);
    PostLogEvent(eventName, parameters);
}

void AmplitudeProvider::LogCustom(std::string_view methodName, const Engine::Json&)
{
    std::string lower(methodName);
    // Method names match in any case, "StartSession" as well as "startsession". Taking an unsigned
    // char keeps tolower within its valid range.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (!IsInitialized()) {
        return;
    }
    if (lower == CustomMethods::StartSession) {
        Sdk::AmplitudeSdk::Instance().StartSession();
    } else if (lower == CustomMethods::EndSession) {
        Sdk::AmplitudeSdk::Instance().EndSession();
    }
}

void AmplitudeProvider::SetUserId(std::string_view userId)
{
    Sdk::AmplitudeSdk::Instance().SetUserId(std::string(userId));
}

}  // namespace Orvel::Analytics::Providers
