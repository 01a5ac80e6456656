/*
 * Loads the key document on the first call and answers later calls from memory, with one lock over
 * both the load and the lookup.
 */
#include "analytics/AnalyticsKeys.h"

#include "framework/core/BaseConfigManager.h"

#include <mutex>
#include <optional>

namespace Orvel::Analytics {

std::string AnalyticsKeys::Get(std::string_view providerType)
{
    static std::mutex mutex;
    static std::optional<Engine::Json> document;
    std::lock_guard lock(mutex);
    if (!document) {
        document = Core::BaseConfigManager::LoadDocument(ResourceName, [](const Engine::Json& doc) {
            return doc.is_object() ? std::string() : std::string("not an object");
        });
        // A failed load is kept as an empty object, so it is not tried again while the process
        // runs.
        if (!document) {
            document = Engine::Json::object();
        }
    }
    const auto key = document->find(std::string(providerType));
    return key != document->end() && key->is_string() ? key->get<std::string>() : "";
}

}  // namespace Orvel::Analytics
