#pragma once
// The reward draws of every mystery box, over the configuration document
// "jsons/spinrewards". A counted draw for a spin type picks the
// configuration that covers how many draws of that type the player has had
// ("SPIN_{0}_COUNT" in the save store, raised on every counted draw), a
// bucket by weight, then one of its available items with equal chance.
// Main thread. Failure: a draw that yields nothing, or a spin type without
// any configuration, is logged and gives the fallback reward "IAC-001" (the
// configured item, else one made for that element), so a box never reads a
// null reward.

#include "economy/rewards/SpinConfig.h"
#include "economy/rewards/SpinConfigTypes.h"

#include "framework/core/BaseConfig.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct SpinRewardsJSONFields {
    static constexpr std::string_view JSONFileName = "jsons/spinrewards";
    static constexpr std::string_view RootKey = "spinrewards";
};

class SpinRewardsManager : public Orvel::Core::BaseConfig<SpinRewardsManager, SpinConfig> {
public:
    using Item = SpinConfig::Item;

    static constexpr std::string_view FALLBACK_REWARD_ID = "IAC-001";
    static constexpr std::string_view FALLBACK_PICKUP_ID = "IGP-2-0";
    // The wheel's filler when a draw has too few neighbours to show.
    static constexpr std::array<std::string_view, 8> FALLBACK_SPIN_ITEMS = {
        "IAC-002", "IAC-003", "IAC-004", "IAC-001", "IAC-005", "IAC-006", "IAC-007", "IAC-008"};

    SpinRewardsManager() = default;
    std::string_view ResourceName() const override { return SpinRewardsJSONFields::JSONFileName; }
    std::string_view RootKey() const override { return SpinRewardsJSONFields::RootKey; }

    // Counted draws of the type so far.
    static std::int32_t GetSpinTypeCount(std::string_view type);
    static void IncrementSpinTypeCount(std::string_view type);

    // The first configuration of the type whose range holds the count, else
    // the type's one with the largest end (the first of equals); null when
    // the type has none.
    static std::shared_ptr<SpinConfig> GetSpinConfigByType(std::string_view type, std::int32_t spinCount);
    static std::shared_ptr<SpinConfig> GetSpinConfigByType(std::string_view type);

    // The first item with that element id across all configurations, or null.
    static Item GetSpinRewardItemById(std::string_view itemId);
    // One entry per id, in order; null for an id that names no item.
    static std::vector<Item> GetSpinRewardItemsByIds(const std::vector<std::string>& itemIds);

    // The counted draw the mystery box makes. Never null.
    static Item CalculateRewardForSpinType(std::string_view type);
    // The same draw falling back to FALLBACK_PICKUP_ID; null when that is missing too.
    static Item CalculatePickupForSpinType(std::string_view type);
    // One uncounted draw from the type's current configuration.
    static std::optional<std::string> CalculateReward(std::string_view type);
    // A counted draw that also fills the eight-entry wheel list around the
    // result. Never null.
    static Item CalculateReward(std::string_view type, std::vector<Item>& items);

    // Every configuration's items in order, built on first use and kept for
    // this manager's life: look-ups after a refresh still see the document
    // first walked.
    const std::vector<Item>& AllRewardItems();

private:
    static Item CountedDraw(std::string_view type, std::string_view fallbackId, bool madeFallback,
                            std::shared_ptr<SpinConfig>* chosen);

    std::optional<std::vector<Item>> allItems_;
};
