#pragma once
// Analytics without gameplay code calling it: a fixed table of 34 events,
// each raised by one broker topic, subscribed once at first use. An event
// carries the topic's own parameters as text, then the 32 profile
// parameters missing from them (in one of three orders), and goes to every
// provider the remote settings allow for it. Handlers read the profile on the
// main thread: a topic published elsewhere is handed over first. The user id
// the services see is derived from the server's, never the server's itself.
// Failure: an unknown event or a provider not made is skipped silently.

#include "analytics/AnalyticsParams.h"
#include "analytics/providers/IAnalyticsProvider.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Orvel::Analytics {

class AnalyticsManager {
public:
    struct Event {
        std::string Name;
        std::vector<std::string> Parameters;  // the 32 profile parameters, in this event's order
        std::vector<std::string> Providers;   // "Flurry", then "Amplitude"
        std::string SubscribedMessage;
    };
    // What the profile parameters read above the profile; unset reads "" or 0.
    struct Services {
        std::function<std::string()> currentOutfitName;
        std::function<std::string()> currentBoardName;
        std::function<int()> missionCount;
        std::function<bool()> facebookLoggedIn;
    };
    using ProviderList = std::vector<std::pair<std::string, std::unique_ptr<Orvel::Analytics::Providers::IAnalyticsProvider>>>;

    static Services& services();
    static const std::vector<Event>& EVENTS();
    static const Event* FindEvent(std::string_view name);

    static void Init();
    static bool IsInitialized();
    // Made on first read from the settings (and the topics subscribed then).
    static const ProviderList& Providers();
    // Every made provider gets the id derived from the server's player id.
    static void SetUserId(std::string_view serverPlayerId);
    static std::string DerivedId(std::string_view serverPlayerId);

    static void LogEvent(std::string_view eventName);
    static void LogEvent(std::string_view eventName, AnalyticsParams parameters);
    static void LogEvent(const Event* evnt, AnalyticsParams parameters);
    static std::string GetParameterValue(std::string_view parameterName);

    // The events last handed to a provider, oldest first (the parameters are
    // left out: they carry the player's ids).
    struct SentEvent {
        std::string provider;
        std::string event;
    };
    static constexpr std::size_t kRecentEvents = 20;
    static std::vector<SentEvent> RecentEvents();

    // Drops the providers and subscriptions so the next use starts again (tests).
    static void ResetForTests();
};

}  // namespace Orvel::Analytics
