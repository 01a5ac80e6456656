#pragma once
// The ride properties of one board (keyed by the board's id): base duration
// and speed, and the properties that lengthen the ride, raise its speed and
// stretch the cool-down. The property list and the display text are built on
// first use and kept. Main thread. Failure: a missing property reads as 0.

#include "economy/boards/BikeProperty.h"
#include "economy/boards/BoardJSONFields.h"
#include "framework/core/BaseModel.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class BikePropertySet : public Orvel::Core::BaseModel {
public:
    using BaseModel::BaseModel;

    std::optional<std::string> Id() const override { return GetString("Id"); }
    float BaseDuration() const { return GetFloat(BikePropJSONFields::BaseDuration); }
    float BaseSpeed() const { return GetFloat(BikePropJSONFields::BaseSpeed); }
    const std::vector<std::shared_ptr<BikeProperty>>& Props() const;
    const std::vector<std::string>& PropDesc() const;
    // The descriptions joined with "\n"; empty without properties.
    const std::string& PropertyDisplay() const;

    // The `val` of the first property of that type, 0 without one.
    float FirstValue(std::string_view type) const;
    // Seconds added to the ride ("dur" × 15).
    float DurationIncreaseFactor() const;
    // Seconds added to the cool-down ("cool" × 5).
    float RecoverSpeedFactor() const;
    // Fraction added to the ride speed ("spd", unscaled).
    float SpeedIncreaseFactor() const;

private:
    mutable std::optional<std::vector<std::shared_ptr<BikeProperty>>> props_;
    mutable std::optional<std::vector<std::string>> desc_;
    mutable std::optional<std::string> display_;
};
