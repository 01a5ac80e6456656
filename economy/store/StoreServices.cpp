/*
 * Keeps the mission callbacks in one static built on first use; queries test a callback first
 * because calling an empty std::function throws.
 */
#include "economy/store/StoreServices.h"

StoreServices& StoreServices::Get()
{
    static StoreServices services;
    return services;
}

// Assigns in place, so references from Get stay valid.
void StoreServices::Reset() { Get() = StoreServices{}; }

bool StoreServices::ActiveMissionSetComplete()
{
    const auto& f = Get().activeMissionSetComplete;
    return f && f();
}

std::optional<std::string> StoreServices::CurrentMissionId()
{
    const auto& f = Get().currentMissionId;
    return f ? f() : std::nullopt;
}

int StoreServices::MissionCount()
{
    const auto& f = Get().missionCount;
    return f ? f() : 0;
}
