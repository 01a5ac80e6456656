#pragma once
// The upgrade configurations of "jsons/upgradeconfig" (the server's cached
// copy when there is one), in document order. Any thread for reads, as for
// every configuration. Failure: a missing document or id gives null; a
// missing document is logged once per load.

#include "economy/boards/UpgradeConfig.h"
#include "framework/core/BaseConfig.h"

#include <memory>
#include <string_view>
#include <vector>

class UpgradeConfigManager : public Orvel::Core::BaseConfig<UpgradeConfigManager, UpgradeConfig> {
public:
    UpgradeConfigManager() = default;
    std::string_view ResourceName() const override { return ConfigJSONFields::JSONFileName; }
    std::string_view RootKey() const override { return ConfigJSONFields::RootKey; }
    void PostLoad() override;

    static std::vector<std::shared_ptr<UpgradeConfig>> AllConfigs();
    // The first entry whose id is `id`, or null.
    static std::shared_ptr<UpgradeConfig> GetConfig(std::string_view id);
};
