#include "game/wiring/PickupWiring.h"

#include "economy/boards/UpgradeConfigManager.h"
#include "profile/GameElement.h"
#include "profile/ProfileServices.h"
#include "world/ItemScript.h"
#include "world/PickupConfigManager.h"
#include "world/PickupLocationManager.h"

namespace PickupWiring {

void Wire()
{
    ProfileServices::Get().upgradeConfigById = [](std::string_view id) -> ProfileServices::Record {
        return UpgradeConfigManager::GetConfig(id);
    };
    ItemScript::SetPickupChooser([](std::string_view difficulty) -> std::shared_ptr<GameElement> {
        const auto reward = PickupConfigManager::GetPickupForLocation(difficulty);
        return reward ? reward->Element() : nullptr;
    });
}

void Seed(std::uint32_t seed)
{
    PickupLocation::SeedRandom(seed);
    // A different stream for the second draw, so the two do not move in step.
    PickupConfig::SeedRandom(seed ^ 0x9e3779b9u);
}

}  // namespace PickupWiring
