/*
 * Looks up a string in a two-level JSON object, network first and then key. The document is loaded
 * on the first read and kept until it is cleared; one mutex covers load, lookup and clearing, so a
 * reader's iterators stay valid.
 */
#include "ads/config/AdNetworkDefaults.h"

#include "framework/core/BaseConfigManager.h"

#include <mutex>
#include <optional>

namespace Orvel::Ads {

namespace {

std::mutex& Lock()
{
    static std::mutex mutex;
    return mutex;
}

std::optional<Engine::Json>& Document()
{
    static std::optional<Engine::Json> document;
    return document;
}

}  // namespace

std::string AdNetworkDefaults::Get(std::string_view provider, std::string_view key)
{
    std::lock_guard lock(Lock());
    std::optional<Engine::Json>& document = Document();
    if (!document) {
        document = Core::BaseConfigManager::LoadDocument(ResourceName, [](const Engine::Json& doc) {
            return doc.is_object() ? std::string() : std::string("not an object");
        });
        if (!document) {
            // A failed load is kept as an empty object, so later reads give "" without loading
            // again until Clear.
            document = Engine::Json::object();
        }
    }
    const auto network = document->find(std::string(provider));
    if (network == document->end() || !network->is_object()) {
        return "";
    }
    const auto value = network->find(std::string(key));
    // Checking the type first matters because get<std::string> throws on a number or null.
    return value != network->end() && value->is_string() ? value->get<std::string>() : "";
}

void AdNetworkDefaults::Clear()
{
    std::lock_guard lock(Lock());
    Document().reset();
}

}  // namespace Orvel::Ads
