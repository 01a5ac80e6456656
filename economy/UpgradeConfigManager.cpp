#include "economy/UpgradeConfigManager.h"

#include "platform/engine/Debug.h"

void UpgradeConfigManager::PostLoad()
{
    // Without it every power-up falls back to its template's duration.
    if (!Items()) {
        Engine::Debug::LogError("[UpgradeConfigManager] no upgrade configuration: power-ups keep their own durations");
    }
}

std::shared_ptr<UpgradeConfig> UpgradeConfigManager::GetConfig(std::string_view id) { return FindItemById(id); }
