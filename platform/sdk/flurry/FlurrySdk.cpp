/*
 * Every public call is turned into a Call record and passed to Keep, which logs it and appends it
 * to one list guarded by the mutex.
 */
#include "platform/sdk/flurry/FlurrySdk.h"

#include "platform/engine/Debug.h"

namespace Sdk {

FlurrySdk& FlurrySdk::Agent()
{
    static FlurrySdk agent;
    return agent;
}

void FlurrySdk::Keep(Call call)
{
    // An event "level" with n = 3 logs as "[Flurry] event level n=3". The line is built and logged
    // before the lock and before `call` is moved away.
    std::string line = "[Flurry] " + call.what + " " + call.name;
    for (const auto& [key, value] : call.params) {
        line += " " + key + "=" + value;
    }
    Engine::Debug::Log(line);
    std::lock_guard lock(mutex_);
    received_.push_back(std::move(call));
}

// The key is dropped here, so it reaches neither the log nor the record.
void FlurrySdk::StartSession(const std::string&, bool) { Keep({"session", "", {}}); }

void FlurrySdk::LogEvent(const std::string& name, const Params& params) { Keep({"event", name, params}); }

void FlurrySdk::LogTimedEvent(const std::string& name, const Params& params, bool)
{
    Keep({"timed", name, params});
}

void FlurrySdk::EndTimedEvent(const std::string& name, const Params& params) { Keep({"end_timed", name, params}); }

void FlurrySdk::SetUserId(const std::string& userId) { Keep({"user", userId, {}}); }

std::vector<FlurrySdk::Call> FlurrySdk::received() const
{
    std::lock_guard lock(mutex_);
    return received_;
}

void FlurrySdk::Reset()
{
    std::lock_guard lock(mutex_);
    received_.clear();
}

}  // namespace Sdk
