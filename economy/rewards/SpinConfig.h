#pragma once
// One spin configuration of "jsons/spinrewards": the spin type it serves,
// the range of spin counts it covers (both ends inclusive) and its weighted
// buckets. Buckets and the flattened item list are built once and kept;
// which buckets are valid is asked anew at every draw, because it follows
// the player's inventory. Main thread for draws (the generator itself is
// shared and locked). Failure: a configuration with nothing to draw yields
// no id, and the caller falls back.

#include "world/BucketConfig.h"

#include "framework/core/BaseModel.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct SpinConfigJSONFields {
    static constexpr std::string_view Id = BucketConfigJSONFields::Id;
    static constexpr std::string_view Type = BucketConfigJSONFields::Type;
    static constexpr std::string_view StartSpin = "ssp";
    static constexpr std::string_view EndSpin = "esp";
    static constexpr std::string_view Buckets = BucketConfigJSONFields::Buckets;
};

class SpinConfig : public BucketConfig {
public:
    using BucketConfig::BucketConfig;

    std::int32_t StartSpin() const { return GetInt(SpinConfigJSONFields::StartSpin); }
    std::int32_t EndSpin() const { return GetInt(SpinConfigJSONFields::EndSpin); }

    // The weighted draw: the id of one available item, or nothing when this
    // configuration has nothing to give.
    std::optional<std::string> CalculateReward() const;
    // The first item of RewardItems with that id, or null.
    Item FirstItemWithId(std::string_view id) const;
    std::string ToString() const override;
};
