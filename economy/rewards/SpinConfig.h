#pragma once
// One spin configuration of "jsons/spinrewards": the spin type it serves,
// the range of spin counts it covers (both ends inclusive) and its weighted
// buckets. Buckets and the flattened item list are built once and kept;
// which buckets are valid is asked anew at every draw, because it follows
// the player's inventory. Main thread for draws (the generator itself is
// shared and locked). Failure: a configuration with nothing to draw yields
// no id, and the caller falls back.

#include "world/SpinRewardBucket.h"

#include "framework/core/BaseModel.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct SpinConfigJSONFields {
    static constexpr std::string_view Id = "_id";
    static constexpr std::string_view Type = "tp";
    static constexpr std::string_view StartSpin = "ssp";
    static constexpr std::string_view EndSpin = "esp";
    static constexpr std::string_view Buckets = "bkts";
};

class SpinConfig : public Orvel::Core::BaseModel {
public:
    using BaseModel::BaseModel;
    using Bucket = std::shared_ptr<SpinRewardBucket>;
    using Item = std::shared_ptr<SpinRewardItem>;

    std::optional<std::string> Id() const override { return GetString(SpinConfigJSONFields::Id); }
    std::optional<std::string> Type() const { return GetString(SpinConfigJSONFields::Type); }
    std::int32_t StartSpin() const { return GetInt(SpinConfigJSONFields::StartSpin); }
    std::int32_t EndSpin() const { return GetInt(SpinConfigJSONFields::EndSpin); }

    const std::vector<Bucket>& Buckets() const;
    std::vector<Bucket> ValidBuckets() const;
    // Every bucket's items, buckets in order and items in order within each.
    const std::vector<Item>& RewardItems() const;
    float TotalProbability() const;
    float MaxProbability() const;

    // The weighted draw: the id of one available item, or nothing when this
    // configuration has nothing to give.
    std::optional<std::string> CalculateReward() const;
    // The first item of RewardItems with that id, or null.
    Item FirstItemWithId(std::string_view id) const;
    std::string ToString() const override;

    static float GetRandomNumber(float minimum, float maximum);
    static std::int32_t GetRandomNumber(std::int32_t minimum, std::int32_t maximum);

private:
    mutable std::optional<std::vector<Bucket>> buckets_;
    mutable std::optional<std::vector<Item>> items_;
};
