/*
 * Decides which copy of the board property sets is loaded and answers look-ups over the result.
 * The synced copy in the persistent data folder wins when it parses and passes CheckDocument;
 * otherwise the shared config loader searches by resource name under the same check.
 */
#include "economy/boards/BikePropertyManager.h"

#include "framework/core/BaseConfigManager.h"
#include "framework/util/Util.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"

#include <filesystem>

BikePropertyManager::Loader BikePropertyManager::DeserializeFunc() const
{
    // The returned loader keeps a bare this, so the manager must outlive it.
    return [this](std::string_view name) -> std::optional<Orvel::Core::Json> {
        const auto check = [this](const Orvel::Core::Json& doc) { return CheckDocument(doc); };
        // The sync writes below "jsons/", unlike the built-in resource's
        // name; reading only "bprops" would never see the server's sets.
        std::error_code ec;
        const auto synced = Engine::Application::persistentDataPath() / std::string(BikePropJSONFields::SyncedCopyName);
        if (std::filesystem::is_regular_file(synced, ec)) {
            auto copy = Orvel::Util::DeSerializeJsonDocFromFile(synced);
            std::string why = copy.document ? check(*copy.document) : copy.error;
            // CheckDocument answers with an empty text for a usable document. A parse failure puts
            // its own error in why, so both failures end in the same log line and fallback.
            if (copy.document && why.empty()) {
                return std::move(copy.document);
            }
            // Left where it is: the next sync replaces it.
            Engine::Debug::LogError("[BikePropertyManager] the server's copy of the board properties is unusable (" +
                                    why + "); reading the others");
        }
        return Orvel::Core::BaseConfigManager::LoadDocument(name, check);
    };
}

std::vector<std::shared_ptr<BikePropertySet>> BikePropertyManager::AllProperties()
{
    const auto list = Instance()->Items();
    return list ? *list : std::vector<std::shared_ptr<BikePropertySet>>{};
}

std::shared_ptr<BikePropertySet> BikePropertyManager::GetPropertySetForBike(std::string_view boardId)
{
    return FindItemById(boardId);
}
