/*
 * Fills the profile's and the store's function slots with look-ups in the catalogue and the
 * mission manager, each made when the slot is called, so the answers follow the player's progress.
 */
#include "game/wiring/StoreWiring.h"

#include "economy/store/Store.h"
#include "economy/store/StoreServices.h"
#include "missions/level/MissionManager.h"
#include "profile/ProfileServices.h"

namespace StoreWiring {

void Wire()
{
    using Orvel::QuormKodran::Missions::MissionManager;
    ProfileServices::Get().storeItemById = [](std::string_view id) -> ProfileServices::Record {
        return Orvel::Store::GetStoreItemById(id);
    };
    auto& store = StoreServices::Get();
    store.activeMissionSetComplete = [] {
        // No active set counts as not complete.
        const auto set = MissionManager::ActiveMissionSet();
        return set && set->IsComplete();
    };
    store.currentMissionId = []() -> std::optional<std::string> {
        // Having no current mission and having one without an id look the same to the store: both
        // give nullopt.
        const auto mission = MissionManager::Instance()->CurrentMission();
        return mission ? mission->Id() : std::nullopt;
    };
    store.missionCount = [] { return MissionManager::Instance()->MissionCount(); };
}

}  // namespace StoreWiring
