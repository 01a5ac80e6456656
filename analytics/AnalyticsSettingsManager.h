#pragma once
// The remote analytics settings over "jsons/analytics": per service, whether
// it is on, which events it never gets, and which events each player group
// gets. Every query reads the first setting of the provider type and looks
// at the loaded document on each call. Any thread, as configurations are.
// Failure: a type without a setting is off, excludes nothing, includes all.

#include "analytics/AnalyticsSetting.h"

#include "framework/core/BaseConfig.h"

#include <memory>
#include <string_view>

namespace Orvel::Analytics {

class AnalyticsSettingsManager : public Core::BaseConfig<AnalyticsSettingsManager, AnalyticsSetting> {
public:
    static constexpr std::string_view JSONFileName = "jsons/analytics";
    static constexpr std::string_view RootKeyText = "analytics";

    std::string_view ResourceName() const override { return JSONFileName; }
    std::string_view RootKey() const override { return RootKeyText; }

    static std::shared_ptr<AnalyticsSetting> SettingFor(std::string_view providerType);
    static bool IsProviderActive(std::string_view providerType);
    static bool IsEventExcluded(std::string_view providerType, std::string_view eventName);
    static bool IsEventIncluded(std::string_view providerType, std::string_view eventName, std::string_view grpId);
    // For the player's own group.
    static bool IsEventIncluded(std::string_view providerType, std::string_view eventName);
};

}  // namespace Orvel::Analytics
