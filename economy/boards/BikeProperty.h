#pragma once
// One ride property of a board ({nm, desc, val}): its type ("dur", "cool",
// "spd"; any other is only shown), its display line and its amount. Read-only
// over its object; any thread may read. Failure: missing keys read as none/0.

#include "framework/core/BaseModel.h"

#include <optional>
#include <string>

class BikeProperty : public Orvel::Core::BaseModel {
public:
    using BaseModel::BaseModel;

    std::optional<std::string> Property() const { return GetString("nm"); }
    std::string Description() const { return GetString("desc").value_or(""); }
    float Value() const { return GetFloat("val"); }
};
