#pragma once
// The upgrade configuration: per power-up level or booster id, how long it
// lasts and how often it may be used, read from "jsons/upgradeconfig" (the
// cached server copy when there is one). Look-ups are by id. Any thread for
// reads, as for every configuration. Failure: a missing document or id
// gives null; a missing number reads as 0.

#include "framework/core/BaseConfig.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct ConfigJSONFields {
    static constexpr std::string_view JSONFileName = "jsons/upgradeconfig";
    static constexpr std::string_view RootKey = "upgradeconfig";
    static constexpr std::string_view Id = "id";
    static constexpr std::string_view UseLimit = "use_count";
    static constexpr std::string_view Duration = "use_duration";
    static constexpr std::string_view UpgradeAdd = "upgrade_add";
    static constexpr std::string_view IsStoreVisible = "isv";
};

class UpgradeConfig : public Orvel::Core::BaseModel {
public:
    using BaseModel::BaseModel;

    std::optional<std::string> Id() const override { return GetString(ConfigJSONFields::Id); }
    // Seconds.
    float Duration() const { return GetFloat(ConfigJSONFields::Duration); }
    std::int32_t UseLimit() const { return GetInt(ConfigJSONFields::UseLimit); }
    float UpgradeAdd() const { return GetFloat(ConfigJSONFields::UpgradeAdd); }
    bool IsStoreVisible() const { return GetBool(ConfigJSONFields::IsStoreVisible); }
};

class UpgradeConfigManager : public Orvel::Core::BaseConfig<UpgradeConfigManager, UpgradeConfig> {
public:
    UpgradeConfigManager() = default;
    std::string_view ResourceName() const override { return ConfigJSONFields::JSONFileName; }
    std::string_view RootKey() const override { return ConfigJSONFields::RootKey; }
    void PostLoad() override;

    // The first entry whose id is `id`, or null.
    static std::shared_ptr<UpgradeConfig> GetConfig(std::string_view id);
};
