#include "framework/core/BaseConfigManager.h"

#include <algorithm>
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
    std::lock_guard lock(r.lock);
    return r.configurations;
}

std::shared_ptr<IBaseConfig> BaseConfigManager::GetConfiguration(std::string_view resourceName)
{
    auto& r = TheRegistry();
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
    if (!config) {
        return;
    }
    auto& r = TheRegistry();
    std::lock_guard lock(r.lock);
    if (std::find(r.configurations.begin(), r.configurations.end(), config) == r.configurations.end()) {
        r.configurations.push_back(std::move(config));
    }
}

}  // namespace Orvel::Core
