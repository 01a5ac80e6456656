#pragma once
// The registry of configuration singletons, in registration order, and the
// loading of their documents. The registry keeps every configuration it lists
// alive for the life of the process, so a reference taken from `Instance`
// never dangles. Thread-safe (own lock; loading touches no shared state).
// Failures are values: an unusable copy is logged and the built-in one serves.

#include "framework/core/IBaseConfig.h"
#include "platform/json/Json.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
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

    // What is wrong with a document, or an empty text when it will do.
    using DocumentCheck = std::function<std::string(const Engine::Json&)>;

    // The configuration loading rule with a check on the content: the
    // non-empty cached copy in the persistent data folder when it reads as a
    // document and passes `check`; otherwise (logged and removed, unless it
    // is merely empty) the built-in copy of the same name. A built-in copy
    // that fails `check` is logged as an error and still returned, so the
    // configuration has its document but no items; nothing when there is no
    // built-in copy or it is not a document.
    static std::optional<Engine::Json> LoadDocument(std::string_view resourceName, const DocumentCheck& check);
};

}  // namespace Orvel::Core
