#pragma once
// The registry of configuration singletons, in registration order. It keeps
// every configuration it lists alive for the life of the process, so a
// reference taken from `Instance` never dangles. Thread-safe (own lock).

#include "framework/core/IBaseConfig.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Orvel::Core {

class BaseConfigManager {
public:
    // A copy of the list.
    static std::vector<std::shared_ptr<IBaseConfig>> Configurations();
    // The first registered configuration of that resource name, or nothing.
    static std::shared_ptr<IBaseConfig> GetConfiguration(std::string_view resourceName);
    // Appends unless this very object is already registered.
    static void AddConfiguration(std::shared_ptr<IBaseConfig> config);
};

}  // namespace Orvel::Core
