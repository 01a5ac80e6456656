#pragma once
// A weighted reward table: an id, a type and its buckets of reward items, as
// the pickup slots ("jsons/pickups") and the mystery boxes
// ("jsons/spinrewards") both keep them. Buckets and the flattened item list
// are built once and kept; which buckets are valid is asked anew each time,
// because it follows the player's inventory. Numbers come from the boxes'
// generator (SpinRandom, one lock) unless an owner keeps its own, as the
// pickup slots do. Each owner draws by its own rule.
// Failure: missing keys read as empty; nothing throws.

#include "world/SpinRewardBucket.h"

#include "framework/core/BaseModel.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct BucketConfigJSONFields {
    static constexpr std::string_view Id = "_id";
    static constexpr std::string_view Type = "tp";
    static constexpr std::string_view Buckets = "bkts";
};

class BucketConfig : public Orvel::Core::BaseModel {
public:
    using BaseModel::BaseModel;
    using Bucket = std::shared_ptr<SpinRewardBucket>;
    using Item = std::shared_ptr<SpinRewardItem>;

    std::optional<std::string> Id() const override { return GetString(BucketConfigJSONFields::Id); }
    std::optional<std::string> Type() const { return GetString(BucketConfigJSONFields::Type); }

    const std::vector<Bucket>& Buckets() const;
    // Every bucket's items, buckets in order and items in order within each.
    const std::vector<Item>& RewardItems() const;
    std::vector<Bucket> ValidBuckets() const;
    // Over the valid buckets.
    float TotalProbability() const;
    float MaxProbability() const;

    static float GetRandomNumber(float minimum, float maximum);
    static std::int32_t GetRandomNumber(std::int32_t minimum, std::int32_t maximum);

private:
    mutable std::optional<std::vector<Bucket>> buckets_;
    mutable std::optional<std::vector<Item>> items_;
};
