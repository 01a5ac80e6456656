#pragma once
// The items of one floor piece: five columns (left, sub-left, middle,
// sub-right, right) of 70 slots, each slot ("i", "ht", "cn", "spd") held as
// (x, y, z, w), plus the slots set aside for the three extras (mission drop
// item, random pickup, letter). A record over its pattern object; reading
// never fails (missing values read as 0, unread slots stay zero). Main
// thread: the random choice of an extra reorders that extra's list.

#include "framework/core/BaseCollection.h"
#include "framework/core/BaseModel.h"
#include "platform/engine/Matrix4x4.h"
#include "run/track/ItemSlotData.h"

#include <array>
#include <memory>
#include <string_view>
#include <vector>

class ItemPattern : public Orvel::Core::BaseModel {
public:
    static constexpr int kSlotCount = 70;
    static constexpr int kColumnCount = 5;
    // The raw "i" values that the reader sets aside: they name the extras
    // with the default item-template list and are compared as they stand.
    static constexpr float kLevelItemValue = 36.0f;
    static constexpr float kPickupValue = 24.0f;
    static constexpr float kAlphabetValue = 15.0f;
    // Column keys, left to right, and the lane position each extra records.
    static constexpr std::array<std::string_view, kColumnCount> kColumnKeys = {
        "LeftSlot", "SubLeftSlot", "MiddleSlot", "SubRightSlot", "RightSlot"};
    static constexpr std::array<float, kColumnCount> kLanePositions = {-1.0f, -0.5f, 0.0f, 0.5f, 1.0f};

    using Slots = std::array<Engine::Vector4, kSlotCount>;
    using SlotCollection = BaseCollection<ItemSlotData>;

    // Over a new empty object.
    ItemPattern();
    explicit ItemPattern(Orvel::Core::DocRef dict);

    Slots LeftItemSlot{};
    Slots SubLeftItemSlot{};
    Slots MiddleItemSlot{};
    Slots SubRightItemSlot{};
    Slots RightItemSlot{};

    // (lane position, "ht", slot index, "spd"), by slot and then left to right.
    std::vector<Engine::Vector4> LevelItemList;
    std::vector<Engine::Vector4> PickupList;
    std::vector<Engine::Vector4> AlphabetList;

    bool ShouldInclude = true;
    float gap = 0.0f;
    float heightOffset = 0.0f;
    int patternIndex = 0;

    // The second argument is not used.
    static ItemPattern deserialize(Orvel::Core::DocRef dict, int levelItemIndex);

    // "ShouldInclude" as the document holds it; missing reads as false.
    bool IncludePattern() const { return GetBool("ShouldInclude"); }

    // Column 0..4 (left to right); the left column for any other number.
    const Slots& Column(int column) const;
    Slots& Column(int column);

    // All 70 slots of every column, "ShouldInclude", and "gap" and "hOffset"
    // as decimal text.
    Engine::Json ToDictionary() const;

    // A shuffled entry of the list (the list stays shuffled), or
    // (-1, -1, -1, -1) when there is none.
    Engine::Vector4 GetRandomPositionForLevelItem();
    Engine::Vector4 GetRandomPositionForAlphabet();
    Engine::Vector4 GetRandomPositionForPickup();

    // The column arrays as slot records, built on first use; a missing
    // array gives an empty collection.
    SlotCollection& LeftSlotData() { return SlotData(0); }
    SlotCollection& SubLeftSlotData() { return SlotData(1); }
    SlotCollection& MiddleSlotData() { return SlotData(2); }
    SlotCollection& SubRightSlotData() { return SlotData(3); }
    SlotCollection& RightSlotData() { return SlotData(4); }

private:
    SlotCollection& SlotData(int column);

    std::shared_ptr<SlotCollection> _LeftSlotData;
    std::shared_ptr<SlotCollection> _SubLeftSlotData;
    std::shared_ptr<SlotCollection> _MiddleSlotData;
    std::shared_ptr<SlotCollection> _SubRightSlotData;
    std::shared_ptr<SlotCollection> _RightSlotData;
};
