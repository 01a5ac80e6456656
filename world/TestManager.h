#pragma once
// One logging call for trial scenes. Any thread the engine log takes.
// Nothing fails.

#include "platform/engine/Debug.h"

#include <string>
#include <string_view>

struct TestManager {
    static void LogEvent(std::string_view evt) { Engine::Debug::Log("TestManager.LogEvent: " + std::string(evt)); }
};
