/*
 * Packs parameters into one string and sends it to the Flurry agent, for plain events and for
 * timed ones. LogEvent gets its parameters as text, while LogCustom first turns a JSON object into
 * the same form; both then share FlurryParamStrFromDict.
 */
#include "analytics/providers/FlurryProvider.h"

#include "analytics/AnalyticsKeys.h"

#include "platform/sdk/flurry/FlurrySdk.h"

namespace Orvel::Analytics::Providers {

FlurryProvider::FlurryProvider()
{
    Sdk::FlurrySdk::Agent().StartSession(AnalyticsKeys::Get("Flurry"), true);
    SetIsInitialized(true);
}

std::string FlurryProvider::FlurryParamStrFromDict(const AnalyticsParams& parameters)
{
    std::string packed;
    for (const auto& [key, value] : parameters) {
        packed += key + ":" + value + ";";
    }
    // Drops the separator after the last pair: a=1 and b=2 are packed as "a:1;b:2;" and leave as
    // "a:1;b:2". An empty list gives an empty string.
    while (!packed.empty() && packed.back() == ';') {
        packed.pop_back();
    }
    return packed;
}

void FlurryProvider::LogEvent(std::string_view eventName, const AnalyticsParams& parameters)
{
    PreLogEvent(eventName, parameters);
    Sdk::FlurrySdk::Agent().LogEvent(std::string(eventName), {{"PP", FlurryParamStrFromDict(parameters)}});
    PostLogEvent(eventName, parameters);
}

void FlurryProvider::LogCustom(std::string_view methodName, const Engine::Json& parameters)
{
    // Names must match exactly here, case included, unlike in the Amplitude adapter; other calls
    // are ignored.
    if (!parameters.is_object() || !parameters.contains("eventName") ||
        (methodName != CustomMethods::StartTimedEvent && methodName != CustomMethods::EndTimedEvent)) {
        return;
    }
    AnalyticsParams text;
    for (const auto& [key, value] : parameters.items()) {
        text.emplace_back(key, value.is_string() ? value.get<std::string>() : value.dump());
    }
    // The eventName entry is packed with the rest, besides naming the event.
    const Sdk::FlurrySdk::Params packed{{"PP", FlurryParamStrFromDict(text)}};
    const Engine::Json& name = parameters["eventName"];
    const std::string event = name.is_string() ? name.get<std::string>() : name.dump();
    if (methodName == CustomMethods::StartTimedEvent) {
        Sdk::FlurrySdk::Agent().LogTimedEvent(event, packed, true);
    } else {
        // The check at the top lets just two names through, so this is the end event. Flurry pairs
        // it with its start by the event name.
        Sdk::FlurrySdk::Agent().EndTimedEvent(event, packed);
    }
}

void FlurryProvider::SetUserId(std::string_view userId) { Sdk::FlurrySdk::Agent().SetUserId(std::string(userId)); }

}  // namespace Orvel::Analytics::Providers
