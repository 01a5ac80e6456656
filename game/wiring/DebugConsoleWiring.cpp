#include "game/wiring/DebugConsoleWiring.h"

#if defined(KODRAN_DEVELOPER_BUILD)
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

std::unique_ptr<Orvel::HttpServer>& Server()
{
    static std::unique_ptr<Orvel::HttpServer> server;
    return server;
}

void FillServices()
{
    using Orvel::QuormKodran::Missions::MissionManager;
    auto& services = Orvel::DebugConsole::DebugConsoleServices::Instance();
    services.missionSet = [] {
        const auto set = MissionManager::ActiveMissionSet();
        const auto raw = set ? set->GetRaw() : Orvel::Core::DocRef();
        return raw ? raw.ToJson() : Engine::Json();
    };
    services.missionLog = [] { return MissionManager::MissionLog(); };
    services.missionData = [] {
        const auto missions = MissionManager::Instance();
        return missions ? missions->Data() : Engine::Json();
    };
}

}  // namespace

bool Start()
{
    const char* asked = std::getenv("KODRAN_DEBUG_CONSOLE");
    if (!asked || !*asked || Server()) {
        return static_cast<bool>(Server());
    }
    const auto port = Orvel::InvariantText::ParseInt32(asked);
    FillServices();
    auto started = Orvel::HttpServer::Start(port && port.value >= 0 && port.value < 65536 ? port.value
                                                                                        : Orvel::HttpServer::PORT);
    Server() = std::move(started.server);
    return static_cast<bool>(Server());
}

void Stop() { Server().reset(); }

#else

bool Start() { return false; }
void Stop() {}

#endif

}  // namespace DebugConsoleWiring
