#pragma once
// The reward a pickup slot shows. A slot of a difficulty asks its location
// (PickupLocationManager) for a reward table, and the table draws a bucket
// and one reward item in it, all from "jsons/pickups". Each difficulty's
// reward is prepared one request ahead: a request returns the reward drawn
// at the previous one and draws the next. Draws run on the main thread and
// take their numbers from the slots' own generator, never the mystery boxes'
// (a box opened must not change the next slot); a server copy may refresh
// the tables from any thread, so every draw works on snapshots it holds.
// Failure: a table that yields nothing falls back to the
// reward FALLBACK_PICKUP_ID; when even that is missing the result is null
// (logged) and the slot stays empty.

#include "framework/core/BaseConfig.h"
#include "world/BucketConfig.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct PickupConfigJSONFields {
    static constexpr std::string_view JSONFileName = "jsons/pickups";
    static constexpr std::string_view RootKey = "pickups";
    static constexpr std::string_view Id = "_id";
    static constexpr std::string_view Type = "tp";
    static constexpr std::string_view Buckets = "bkts";
};

class PickupConfig : public BucketConfig {
public:
    using BucketConfig::BucketConfig;

    // A reward id drawn from the valid buckets; empty without one.
    std::string CalculateReward() const;
    std::string ToString() const override;

    // From the slots' own generator, as the base class's are from the boxes'.
    static float GetRandomNumber(float minimum, float maximum);
    static std::int32_t GetRandomNumber(std::int32_t minimum, std::int32_t maximum);
    // Repeatable reward draws for a seeded run or a test; the boxes' stay.
    static void SeedRandom(std::uint32_t seed);
};

class PickupConfigManager : public Orvel::Core::BaseConfig<PickupConfigManager, PickupConfig> {
public:
    static constexpr std::string_view FALLBACK_PICKUP_ID = "IPL-002";
    using Item = PickupConfig::Item;

    PickupConfigManager() = default;
    std::string_view ResourceName() const override { return PickupConfigJSONFields::JSONFileName; }
    std::string_view RootKey() const override { return PickupConfigJSONFields::RootKey; }
    void PostLoad() override;

    // The reward for a slot of the difficulty ("easy", "medium", "hard"),
    // or null (also for any other difficulty).
    static Item GetPickupForLocation(std::string_view type);
    static std::shared_ptr<PickupConfig> GetConfigByType(std::string_view type);
    static Item GetSpinRewardItemById(std::string_view id);
    static Item CalculatePickupForSpinType(std::string_view configType);

    Item GetNextPickupForLocation(std::string_view type);
    // Draws the difficulty's next reward now.
    void SetRewardItemForLocation(std::string_view type);
    // Every table's items in order, a copy of the kept view: a refresh may
    // replace the view while the caller walks it.
    std::vector<Item> AllRewardItems();

    Item EasyRewardItem;
    Item MediumRewardItem;
    Item HardRewardItem;

private:
    Item* PreparedFor(std::string_view type);

    // The view belongs to the item list it was built from; a list replaced
    // by a refresh makes it stale, whichever thread got there first.
    struct RewardView {
        ItemListPtr source;
        std::vector<Item> items;
    };
    std::atomic<std::shared_ptr<const RewardView>> allItems_;
};
