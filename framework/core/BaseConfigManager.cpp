/*
 * Keeps one process-wide, mutex-guarded list of configurations and loads the JSON document behind
 * a resource name. Listing, lookup and registration each take the registry lock for their whole
 * body. Loading never touches the registry: it tries the cached file in the persistent data folder
 * first and falls back to the built-in resource.
 */
#include "framework/core/BaseConfigManager.h"

#include "framework/util/Util.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Resources.h"

#include <algorithm>
#include <filesystem>
#include <mutex>

namespace Orvel::Core {
namespace {

struct Registry {
    std::mutex lock;
    std::vector<std::shared_ptr<IBaseConfig>> configurations;
};

Registry& TheRegistry()
{
    // Never destroyed: configurations may be asked for while statics unwind.
    static Registry* registry = new Registry();
    return *registry;
}

}  // namespace

std::vector<std::shared_ptr<IBaseConfig>> BaseConfigManager::Configurations()
{
    auto& r = TheRegistry();
    // The result is copied before the guard unlocks, so callers walk their own list with no lock
    // held.
    std::lock_guard lock(r.lock);
    return r.configurations;
}

std::shared_ptr<IBaseConfig> BaseConfigManager::GetConfiguration(std::string_view resourceName)
{
    auto& r = TheRegistry();
    // ResourceName() runs under this lock, which is not recursive, so an implementation must not
    // call back into the manager.
    std::lock_guard lock(r.lock);
    for (const auto& c : r.configurations) {
        if (c->ResourceName() == resourceName) {
            return c;
        }
    }
    return nullptr;
}

void BaseConfigManager::AddConfiguration(std::shared_ptr<IBaseConfig> config)
{
    // Refusing null here lets GetConfiguration dereference every entry unchecked.
    if (!config) {
        return;
    }
    auto& r = TheRegistry();
    std::lock_guard lock(r.lock);
    // Compares pointers, not names: two objects sharing a resource name are both listed, and
    // lookup by name finds the earlier one.
    if (std::find(r.configurations.begin(), r.configurations.end(), config) == r.configurations.end()) {
        r.configurations.push_back(std::move(config));
    }
}

std::optional<Engine::Json> BaseConfigManager::LoadDocument(std::string_view resourceName, const DocumentCheck& check)
{
    const std::string name(resourceName);
    // Names may arrive from the server's list of configuration files, so
    // they must not reach outside the data folders.
    if (!Engine::Resources::IsSafeName(resourceName)) {
        Engine::Debug::LogError("[BaseConfig] refused the document name \"" + name + "\"");
        return std::nullopt;
    }
    const auto cached = Engine::Application::persistentDataPath() / name;
    // With an error code the file calls report failure instead of throwing; a failed probe counts
    // as no cached copy.
    std::error_code ec;
    if (std::filesystem::is_regular_file(cached, ec)) {
        auto copy = Util::DeSerializeJsonDocFromFile(cached, Util::TextTransform());
        std::string why = copy.error;
        if (copy.document) {
            // An empty std::function throws when called, so without a check any document that
            // parses is accepted.
            why = check ? check(*copy.document) : std::string();
            if (why.empty()) {
                return std::move(copy.document);
            }
        }
        // No document and no error leaves the reason empty; such a file stays in place, unlogged,
        // and the built-in copy serves.
        if (!why.empty()) {
            // A torn or foreign copy would otherwise fail every start until
            // the next sync brings a new one; the built-in copy is always good.
            Engine::Debug::LogError("[BaseConfig] the cached copy of " + name + " is unusable (" + why +
                                    "); removed it and using the built-in copy");
            std::filesystem::remove(cached, ec);
        }
    }
    auto builtIn = Util::DeSerializeJsonDocFromResource(resourceName);
    if (builtIn.failed()) {
        Engine::Debug::LogError("[BaseConfig] the built-in copy of " + name + " is not a document: " + builtIn.error);
        return std::nullopt;
    }
    if (builtIn.document && check) {
        if (const std::string why = check(*builtIn.document); !why.empty()) {
            Engine::Debug::LogError("[BaseConfig] the built-in copy of " + name + " is unusable (" + why +
                                    "); the configuration has no items");
        }
    }
    return std::move(builtIn.document);
}

}  // namespace Orvel::Core
