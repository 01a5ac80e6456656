#include "framework/util/Util.h"

#include "platform/engine/Debug.h"

#include <mutex>

namespace Orvel {
namespace {

std::mutex& SwitchMutex()
{
    static std::mutex m;
    return m;
}

Util::LogSwitch& Switch()
{
    static Util::LogSwitch isOn;
    return isOn;
}

// The switch reads a configuration document, whose loading may itself log
// through the switched channel: inside the test, that channel is off.
thread_local bool t_askingSwitch = false;

}  // namespace

void Util::SetLogSwitch(LogSwitch isLogEnabled)
{
    std::lock_guard lock(SwitchMutex());
    Switch() = std::move(isLogEnabled);
}

bool Util::IsLogEnabled()
{
    if (t_askingSwitch) {
        return false;
    }
    LogSwitch isOn;
    {
        std::lock_guard lock(SwitchMutex());
        isOn = Switch();
    }
    if (!isOn) {
        return false;
    }
    t_askingSwitch = true;
    bool on = false;
    try {
        on = isOn();
    } catch (...) {
        on = false;
    }
    t_askingSwitch = false;
    return on;
}

void Util::Log(std::string_view message) { Engine::Debug::Log(message); }

void Util::LogError(std::string_view message) { Engine::Debug::LogError(message); }

void Util::Log(std::string_view message, const Engine::Object* /*context*/)
{
    if (IsLogEnabled()) {
        Engine::Debug::Log(message);
    }
}

void Util::LogDebugMsg(std::string_view message)
{
    if (IsLogEnabled()) {
        Engine::Debug::LogError(message);
    }
}

}  // namespace Orvel
