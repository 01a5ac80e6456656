#pragma once
// The Flurry adapter: each event goes as one packed parameter "PP"
// ("key:value;key:value", in the event's order). Starts its session when
// made, with the key from the analytics keys settings. Main thread.

#include "analytics/providers/IAnalyticsProvider.h"

namespace Orvel::Analytics::Providers {

class FlurryProvider : public IAnalyticsProvider {
public:
    struct CustomMethods {
        static constexpr std::string_view StartTimedEvent = "ste";
        static constexpr std::string_view EndTimedEvent = "ete";
    };

    FlurryProvider();

    std::string ProviderName() const override { return "Flurry"; }
    void LogEvent(std::string_view eventName, const AnalyticsParams& parameters) override;
    void LogCustom(std::string_view methodName, const Engine::Json& parameters) override;
    void SetUserId(std::string_view userId) override;

    static std::string FlurryParamStrFromDict(const AnalyticsParams& parameters);
};

}  // namespace Orvel::Analytics::Providers
