#pragma once
// The reward buckets of the weighted draws (mystery boxes, pickup slots): a
// bucket is a weight and a list of reward items, each a catalogue element id
// with a quantity. An item is available unless it is an exhausted
// collectible (everything that collectible buys is owned already); a bucket
// counts only while one of its items is available.
// Thread: availability reads the profile (main thread); the boxes' draw
// generator (SpinRandom) may be used from any thread, behind its one lock.
// Nothing fails: missing keys read as 0 or empty, and a bucket without
// available items yields no id.

#include "framework/core/BaseModel.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class GameElement;
class RewardRandom;
class SpinRewardBucket;

struct SpinRewardJSONFields {
    static constexpr std::string_view Description = "ds";
    static constexpr std::string_view Probability = "pr";
    static constexpr std::string_view RewardItems = "it";
    static constexpr std::string_view GameElementId = "ge";
    static constexpr std::string_view Quantity = "qt";
    static constexpr std::string_view IsConsumable = "ic";
};

// The mystery boxes' generator (a RewardRandom of the boxes' concern),
// created on first use; the pickup slots keep their own.
namespace SpinRandom {
// Uniform in [0, 1).
float Unit();
// (max - min) * Unit() + min.
float Between(float min, float max);
// Uniform over min .. max - 1; min when the range is empty.
std::int32_t Between(std::int32_t min, std::int32_t max);
void Seed(std::uint32_t seed);
// The generator itself, for a draw that takes one.
RewardRandom& Generator();
}  // namespace SpinRandom

class SpinRewardItem : public Orvel::Core::BaseModel {
public:
    using BaseModel::BaseModel;

    std::optional<std::string> Id() const override { return GetString(SpinRewardJSONFields::GameElementId); }
    std::int32_t Quantity() const { return GetInt(SpinRewardJSONFields::Quantity); }
    bool IsConsumable() const { return GetBool(SpinRewardJSONFields::IsConsumable); }

    // The bucket the item was read from; null for an item made on its own
    // or once its configuration is gone.
    std::shared_ptr<const SpinRewardBucket> Bucket() const { return bucket_.lock(); }
    // The owning bucket's weight, 0 without one.
    float Probability() const;

    // The catalogue element of the id, or null.
    std::shared_ptr<GameElement> Element() const;
    // The element's type ("coins", "collectible", ...); nothing without an element.
    std::optional<std::string> Type() const;
    // Quantity times the element's value; 0 without an element.
    std::int32_t TotalValue() const;
    // The store item of the same id, when the store has one.
    std::shared_ptr<Orvel::Core::BaseModel> StoreItem() const;
    // What the reward is called: a coin element's description, else the
    // store item's name, else the element's description.
    std::optional<std::string> Name() const;
    std::optional<std::string> Description() const;
    // The unit text shown after a counted value ("Coins", "x Skates", ...).
    std::string CurrencyName() const;

    // False only for an exhausted collectible.
    bool IsAvailable() const;
    std::string ToString() const override;

private:
    friend class SpinRewardBucket;
    std::weak_ptr<const SpinRewardBucket> bucket_;
};

class SpinRewardBucket : public Orvel::Core::BaseModel, public std::enable_shared_from_this<SpinRewardBucket> {
public:
    using BaseModel::BaseModel;

    std::optional<std::string> Description() const { return GetString(SpinRewardJSONFields::Description); }
    // The weight; a negative or unreadable one weighs nothing.
    float Probability() const;
    // Built on first read and kept; each item points back at this bucket
    // when the bucket is held by a shared pointer.
    const std::vector<std::shared_ptr<SpinRewardItem>>& RewardItems() const;
    // Anew at each call: availability follows the player's inventory.
    std::vector<std::shared_ptr<SpinRewardItem>> AvailableRewardItems() const;
    bool IsValid() const;
    // A uniformly drawn available item, from the boxes' generator unless the
    // caller keeps its own (the pickup slots do); null when none.
    std::shared_ptr<SpinRewardItem> GetReward(RewardRandom& random = SpinRandom::Generator()) const;
    // That item's id; empty when none is available.
    std::string GetRewardId(RewardRandom& random = SpinRandom::Generator()) const;
    std::string ToString() const override;

private:
    mutable std::optional<std::vector<std::shared_ptr<SpinRewardItem>>> items_;
};
