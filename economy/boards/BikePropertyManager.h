#pragma once
// The board property sets, "bprops", in document order. The server sync
// leaves its copy as "jsons/bprops" in the persistent folder, so that copy is
// the one read, then a cached "bprops", then the built-in resource. Any
// thread for reads. Failure: a missing document or id gives null.

#include "economy/boards/BikePropertySet.h"
#include "framework/core/BaseConfig.h"

#include <memory>
#include <string_view>
#include <vector>

class BikePropertyManager : public Orvel::Core::BaseConfig<BikePropertyManager, BikePropertySet> {
public:
    BikePropertyManager() = default;
    std::string_view ResourceName() const override { return BikePropJSONFields::JSONFileName; }
    std::string_view RootKey() const override { return BikePropJSONFields::RootKey; }
    Loader DeserializeFunc() const override;

    static std::vector<std::shared_ptr<BikePropertySet>> AllProperties();
    static std::shared_ptr<BikePropertySet> GetPropertySetForBike(std::string_view boardId);
};
