/*
 * Runs the developer console's HTTP server and supplies the mission and analytics data it shows.
 * Start reads an environment variable, fills the console's services and then keeps the server in
 * one static pointer, which Stop empties. The services build their JSON anew on each call, so they
 * give the state of that moment. Outside developer builds both functions remain as stubs, so
 * callers need no conditional code.
 */
#include "game/wiring/DebugConsoleWiring.h"

#if defined(KODRAN_DEVELOPER_BUILD)
#include "analytics/AnalyticsManager.h"
#include "devtools/console/DebugConsoleServices.h"
#include "devtools/console/HttpServer.h"
#include "framework/util/InvariantText.h"
#include "missions/level/MissionManager.h"
#include "missions/level/MissionSet.h"

#include <cstdlib>
#include <memory>
#endif

namespace DebugConsoleWiring {

#if defined(KODRAN_DEVELOPER_BUILD)
namespace {

// The single owner of the server. An empty pointer means that none is running, and Start and Stop
// both rely on that.
std::unique_ptr<Orvel::HttpServer>& Server()
{
    static std::unique_ptr<Orvel::HttpServer> server;
    return server;
}

// Providers by name, each with the events it was last handed; events by
// name with their topic and the providers they go to.
void FillAnalytics(Orvel::DebugConsole::DebugConsoleServices& services)
{
    using Orvel::Analytics::AnalyticsManager;
    services.analyticsProviders = [] {
        Engine::Json providers = Engine::Json::object();
        for (const auto& [name, provider] : AnalyticsManager::Providers()) {
            Engine::Json entry = Engine::Json::object();
            // A provider registered by name with a null object is still listed, as not
            // initialized.
            entry["initialized"] = provider && provider->IsInitialized();
            entry["sent"] = Engine::Json::array();
            providers[name] = std::move(entry);
        }
        for (const auto& sent : AnalyticsManager::RecentEvents()) {
            // Events of a provider that is no longer listed are dropped. Without this test,
            // indexing the JSON object would create an entry for it that lacks the initialized
            // field.
            if (providers.contains(sent.provider)) {
                providers[sent.provider]["sent"].push_back(sent.event);
            }
        }
        return providers;
    };
    services.analyticsEvents = [] {
        Engine::Json events = Engine::Json::object();
        for (const auto& event : AnalyticsManager::EVENTS()) {
            Engine::Json entry = Engine::Json::object();
            entry["topic"] = event.SubscribedMessage;
            entry["providers"] = event.Providers;
            entry["parameters"] = event.Parameters.size();
            events[event.Name] = std::move(entry);
        }
        return events;
    };
}

void FillServices()
{
    using Orvel::QuormKodran::Missions::MissionManager;
    auto& services = Orvel::DebugConsole::DebugConsoleServices::Instance();
    services.missionSet = [] {
        const auto set = MissionManager::ActiveMissionSet();
        // With no active mission set the reference stays empty and the result is an empty Json
        // value.
        const auto raw = set ? set->GetRaw() : Orvel::Core::DocRef();
        return raw ? raw.ToJson() : Engine::Json();
    };
    services.missionLog = [] { return MissionManager::MissionLog(); };
    services.missionData = [] {
        const auto missions = MissionManager::Instance();
        return missions ? missions->Data() : Engine::Json();
    };
    FillAnalytics(services);
}

}  // namespace

bool Start()
{
    const char* asked = std::getenv("KODRAN_DEBUG_CONSOLE");
    // Does nothing when the variable is unset or empty, or when a server already runs. The result
    // says whether one is running, so a second call after a successful start returns true.
    if (!asked || !*asked || Server()) {
        return static_cast<bool>(Server());
    }
    const auto port = Orvel::InvariantText::ParseInt32(asked);
    // Filled before the server starts, so that a first request already finds its data.
    FillServices();
    // A number from 0 to 65535 is used as given, so 8080 gives port 8080; 70000 is out of range
    // and falls back to HttpServer::PORT, as does text that does not parse.
    auto started = Orvel::HttpServer::Start(port && port.value >= 0 && port.value < 65536 ? port.value
                                                                                        : Orvel::HttpServer::PORT);
    Server() = std::move(started.server);
    return static_cast<bool>(Server());
}

// Destroys the server if there is one; a later Start can then create another.
void Stop() { Server().reset(); }

#else

bool Start() { return false; }
void Stop() {}

#endif

}  // namespace DebugConsoleWiring
