#pragma once
// A configuration known without its types: what the registry and the debug
// tools see of every configuration singleton.

#include "framework/core/BaseModel.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Orvel::Core {

class IBaseConfig : public std::enable_shared_from_this<IBaseConfig> {
public:
    virtual ~IBaseConfig() = default;
    virtual std::string_view ResourceName() const = 0;
    virtual std::string_view RootKey() const = 0;
    // The items as records; empty when there are none.
    virtual std::vector<std::shared_ptr<BaseModel>> ConfigItems() = 0;
    virtual DocRef GetRaw() const = 0;
};

}  // namespace Orvel::Core
