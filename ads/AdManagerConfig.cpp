// AdManager, the settings side: which application entry is current and the
// item lookups every wrapper makes on each IsActive and Group. The shows are
// in AdManager.cpp.
#include "ads/AdManager.h"

#include "ads/config/AdNetworkDefaults.h"

#include "platform/engine/Application.h"

#include <algorithm>

namespace Orvel::Ads {

namespace {

// The package under which the settings list this game; the ad tester switches it.
std::string& CurrentAppValue()
{
    // Read from the application once, on first use; later changes come through the returned
    // reference, from ChangeApp and ChangeAppWithName.
    static std::string current = Engine::Application::identifier();
    return current;
}

AdSettingConfig::ConfigList SortedByPriority(AdSettingConfig::ConfigList list)
{
    // Lower numbers come first and equal ones keep their order: priorities 2, 1, 1 become 1, 1, 2,
    // with the two 1s as they were listed.
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a->Priority() < b->Priority(); });
    return list;
}

}  // namespace

void AdManager::Clear()
{
    BaseConfig::Clear();
    AdNetworkDefaults::Clear();
}

std::string AdManager::CurrentApp() { return CurrentAppValue(); }

AdManager::EntryList AdManager::AdConfigList()
{
    // The vector is a copy, but its pointers share the loaded entries, so a change made through
    // one reaches the settings. Absent items read as an empty list, and the lookups then give
    // null.
    const auto items = Instance()->Items();
    return items ? EntryList(items->begin(), items->end()) : EntryList{};
}

std::shared_ptr<AdSettingConfig> AdManager::GetConfigForApp(std::string_view pkg)
{
    // Compared exactly; if two entries share a package, the first listed wins.
    for (const auto& entry : AdConfigList()) {
        if (entry->Package() == pkg) {
            return entry;
        }
    }
    return nullptr;
}

std::shared_ptr<AdSettingConfig> AdManager::GetConfigForAppName(std::string_view name)
{
    for (const auto& entry : AdConfigList()) {
        if (entry->AppName() == name) {
            return entry;
        }
    }
    return nullptr;
}

// Looked up afresh on each call, so a switch of application takes effect at once. Null when the
// current package is not listed, which callers must check.
std::shared_ptr<AdSettingConfig> AdManager::CurrentConfig() { return GetConfigForApp(CurrentAppValue()); }

std::shared_ptr<AdConfig> AdManager::GetAdConfigByAdTypeAndProv(std::string_view adType, std::string_view provider)
{
    const auto current = CurrentConfig();
    // Mind the order: GetConfig takes the provider first, then the type.
    return current ? current->GetConfig(provider, adType) : nullptr;
}

AdSettingConfig::ConfigList AdManager::GetConfigsByAdTypeAndPriority(std::string_view adType)
{
    const auto current = CurrentConfig();
    return current ? SortedByPriority(current->GetConfigForType(adType)) : AdSettingConfig::ConfigList{};
}

AdSettingConfig::ConfigList AdManager::GetActiveConfigsByType(std::string_view adType)
{
    AdSettingConfig::ConfigList list = GetConfigsByAdTypeAndPriority(adType);
    // Erasing keeps the remaining items in priority order, so no second sort is needed.
    std::erase_if(list, [](const auto& item) { return !item->IsActive(); });
    return list;
}

AdSettingConfig::ConfigList AdManager::GetActiveConfigsByPriority()
{
    const auto current = CurrentConfig();
    if (!current) {
        return {};
    }
    // Spans the entry's items without choosing an ad type, so video and interstitial items are
    // ranked together.
    AdSettingConfig::ConfigList list = current->AdConfigList();
    std::erase_if(list, [](const auto& item) { return !item->IsActive(); });
    return SortedByPriority(std::move(list));
}

void AdManager::UpdateConfigDetails(std::string_view provider, std::string_view adType, std::string adId,
                                    std::string adKey, std::string screen)
{
    if (const auto current = CurrentConfig()) {
        current->UpdateAdConfigByAdTypeAndProv(provider, adType, std::move(adId), std::move(adKey), std::move(screen));
    }
}

void AdManager::UpdateConfigDetails(std::string_view pkg, std::string_view provider, std::string_view adType,
                                    std::string adId, std::string adKey, std::string screen)
{
    // Can edit an entry other than the current one; an unlisted package changes nothing.
    if (const auto entry = GetConfigForApp(pkg)) {
        entry->UpdateAdConfigByAdTypeAndProv(provider, adType, std::move(adId), std::move(adKey), std::move(screen));
    }
}

bool AdManager::ChangeApp(std::string_view pkg)
{
    // True means the value really changed. The package is not checked against the list, so after
    // an unlisted one CurrentConfig gives null.
    if (pkg == CurrentAppValue()) {
        return false;
    }
    CurrentAppValue() = std::string(pkg);
    return true;
}

bool AdManager::ChangeAppWithName(std::string_view name)
{
    // When the current package has no entry, there is no name to compare and the lookup below
    // decides.
    const auto current = CurrentConfig();
    if (current && current->AppName() == name) {
        return false;
    }
    const auto named = GetConfigForAppName(name);
    if (!named) {
        return false;  // the tester only offers listed names
    }
    CurrentAppValue() = named->Package();
    return true;
}

}  // namespace Orvel::Ads
