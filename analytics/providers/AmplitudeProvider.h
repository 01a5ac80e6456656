#pragma once
// The Amplitude adapter: an event's profile parameters go as user
// properties and the topic's own as event properties. Initialised when made,
// with the key from the analytics keys settings. Main thread.

#include "analytics/providers/IAnalyticsProvider.h"

namespace Orvel::Analytics::Providers {

class AmplitudeProvider : public IAnalyticsProvider {
public:
    struct CustomMethods {
        static constexpr std::string_view StartSession = "startsession";
        static constexpr std::string_view EndSession = "endsession";
    };

    AmplitudeProvider();

    std::string ProviderName() const override { return "Amplitude"; }
    void LogEvent(std::string_view eventName, const AnalyticsParams& parameters) override;
    void LogCustom(std::string_view methodName, const Engine::Json& parameters) override;
    void SetUserId(std::string_view userId) override;
};

}  // namespace Orvel::Analytics::Providers
