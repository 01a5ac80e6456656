/*
 * Reports a missing document once loading is done and hands out the loaded entries; AllConfigs
 * returns a copy of the list, empty when nothing loaded, whose entries are still the shared ones.
 */
#include "economy/boards/UpgradeConfigManager.h"

#include "platform/engine/Debug.h"

void UpgradeConfigManager::PostLoad()
{
    // Without it every power-up falls back to its template's duration.
    if (!Items()) {
        Engine::Debug::LogError("[UpgradeConfigManager] no upgrade configuration: power-ups keep their own durations");
    }
}

std::vector<std::shared_ptr<UpgradeConfig>> UpgradeConfigManager::AllConfigs()
{
    const auto list = Instance()->Items();
    return list ? *list : std::vector<std::shared_ptr<UpgradeConfig>>{};
}

std::shared_ptr<UpgradeConfig> UpgradeConfigManager::GetConfig(std::string_view id) { return FindItemById(id); }
