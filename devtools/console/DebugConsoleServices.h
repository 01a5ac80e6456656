#pragma once
// What the console's pages read of the libraries above the developer tools
// (the missions, analytics). The game fills these at start-up; an unset one
// reads as nil on its page. Each is called on the main thread.

#include "platform/json/Json.h"

#include <functional>
#include <string>

namespace Orvel::DebugConsole {

struct DebugConsoleServices {
    std::function<Engine::Json()> missionSet;   // the active mission set, described
    std::function<std::string()> missionLog;
    std::function<Engine::Json()> missionData;  // the current mission data dictionary
    std::function<Engine::Json()> analyticsProviders;
    std::function<Engine::Json()> analyticsEvents;

    static DebugConsoleServices& Instance();
};

}  // namespace Orvel::DebugConsole
