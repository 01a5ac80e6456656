/*
 * Answers whether a provider is on and whether an event may go to it, by searching the loaded
 * settings. The queries find their setting through SettingFor and hold the shared pointer while
 * they read its lists.
 */
#include "analytics/AnalyticsSettingsManager.h"

#include "profile/PlayerProfile.h"

#include <algorithm>
#include <string>

namespace Orvel::Analytics {

namespace {

bool Contains(const std::vector<std::string>& list, std::string_view name)
{
    return std::find(list.begin(), list.end(), name) != list.end();
}

}  // namespace

std::shared_ptr<AnalyticsSetting> AnalyticsSettingsManager::SettingFor(std::string_view providerType)
{
    if (const auto items = Instance()->Items()) {
        for (const auto& item : *items) {
            if (item->ProviderType() == providerType) {
                return item;
            }
        }
    }
    return nullptr;
}

bool AnalyticsSettingsManager::IsProviderActive(std::string_view providerType)
{
    const auto setting = SettingFor(providerType);
    return setting && setting->IsActive();
}

bool AnalyticsSettingsManager::IsEventExcluded(std::string_view providerType, std::string_view eventName)
{
    const auto setting = SettingFor(providerType);
    return setting && Contains(setting->ExcludeEvents(), eventName);
}

bool AnalyticsSettingsManager::IsEventIncluded(std::string_view providerType, std::string_view eventName,
                                               std::string_view grpId)
{
    const auto setting = SettingFor(providerType);
    // No setting means no restriction here; for such a type it is IsProviderActive that answers
    // false.
    if (!setting) {
        return true;
    }
    // The first group with this id decides alone: if its list is empty, no event is included.
    for (const auto& group : setting->GroupList()) {
        if (group->GroupId() == grpId) {
            return Contains(group->IncludeEvents(), eventName);
        }
    }
    // A group the settings do not name is not restricted.
    return true;
}

bool AnalyticsSettingsManager::IsEventIncluded(std::string_view providerType, std::string_view eventName)
{
    // Group ids are text in the settings, so group 3 matches "3" but not "03".
    return IsEventIncluded(providerType, eventName, std::to_string(PlayerProfile::GroupId()));
}

}  // namespace Orvel::Analytics
