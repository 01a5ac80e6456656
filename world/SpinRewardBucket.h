#pragma once
// The reward buckets of the weighted draws (pickup slots, spins): a bucket is
// a weight and a list of reward items, each a catalogue element id with a
// quantity. A reward item is available unless it is a collectible the player
// already holds in full; a bucket counts only while one of its items is.
// Main thread (availability reads the profile). Nothing fails: missing keys
// read as 0 or empty, and a bucket without available items yields no id.

#include "framework/core/BaseModel.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

class GameElement;

struct SpinRewardJSONFields {
    static constexpr std::string_view Description = "ds";
    static constexpr std::string_view Probability = "pr";
    static constexpr std::string_view RewardItems = "it";
    static constexpr std::string_view GameElementId = "ge";
    static constexpr std::string_view Quantity = "qt";
    static constexpr std::string_view IsConsumable = "ic";
};

class SpinRewardItem : public Orvel::Core::BaseModel {
public:
    using BaseModel::BaseModel;

    std::optional<std::string> Id() const override { return GetString(SpinRewardJSONFields::GameElementId); }
    std::int32_t Quantity() const { return GetInt(SpinRewardJSONFields::Quantity); }
    bool IsConsumable() const { return GetBool(SpinRewardJSONFields::IsConsumable); }
    // The catalogue element of the id, or null.
    std::shared_ptr<GameElement> Element() const;
    // False only for a collectible whose count already reaches its element's value.
    bool IsAvailable() const;
};

class SpinRewardBucket : public Orvel::Core::BaseModel {
public:
    using BaseModel::BaseModel;

    std::optional<std::string> Description() const { return GetString(SpinRewardJSONFields::Description); }
    // The weight; a negative or unreadable one weighs nothing.
    float Probability() const;
    // Built on first read and kept.
    const std::vector<std::shared_ptr<SpinRewardItem>>& RewardItems() const;
    std::vector<std::shared_ptr<SpinRewardItem>> AvailableRewardItems() const;
    bool IsValid() const;
    // The id of a uniformly drawn available item; empty when none is available.
    std::string GetRewardId(std::mt19937& random) const;

private:
    mutable std::optional<std::vector<std::shared_ptr<SpinRewardItem>>> items_;
};
