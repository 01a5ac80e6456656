#pragma once
// One analytics service's adapter: it turns an event (a name and its text
// parameters) into the service SDK's calls. Made once by the analytics
// manager; used on the main thread. Failure: none seen, as the SDKs report none.

#include "analytics/AnalyticsParams.h"

#include "platform/json/Json.h"

#include <string>
#include <string_view>

namespace Orvel::Analytics::Providers {

class IAnalyticsProvider {
public:
    virtual ~IAnalyticsProvider() = default;

    virtual std::string ToString() const;
    virtual std::string ProviderName() const = 0;
    virtual bool IsInitialized() const { return initialized_; }
    virtual void SetIsInitialized(bool value) { initialized_ = value; }
    virtual void InitializeSubscribers() {}
    virtual void PreLogEvent(std::string_view, const AnalyticsParams&) {}
    virtual void PostLogEvent(std::string_view, const AnalyticsParams&) {}
    virtual void LogEvent(std::string_view eventName, const AnalyticsParams& parameters) = 0;
    virtual void LogCustom(std::string_view, const Engine::Json&) {}
    virtual void SetUserId(std::string_view) {}

private:
    bool initialized_ = false;
};

}  // namespace Orvel::Analytics::Providers
