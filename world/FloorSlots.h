#pragma once
// The slot records of the level-design data: which unit slots of a floor
// piece's five item columns and which building places on its two sides are
// taken, the template-name codes of the floor pieces, and the serialisable
// slot layout of a track segment. Plain values, any thread. Reading a layout
// from text never throws: text that is not a JSON object gives null, and a
// slot element that cannot be read is left out.

#include "run/player/PlayerControllerScript.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// One unit of floor length per slot.
inline constexpr std::size_t kFloorSlotCount = 70;
inline constexpr std::size_t kBuildingSlotCount = 8;

struct Item_Floor_Slot {
    using Column = std::array<bool, kFloorSlotCount>;
    Column LeftItemSlot{};
    Column SubLeftItemSlot{};
    Column MiddleItemSlot{};
    Column SubRightItemSlot{};
    Column RightItemSlot{};
};

struct Building_Floor_Slot {
    std::array<bool, kBuildingSlotCount> LeftBuildingSlot{};
    std::array<bool, kBuildingSlotCount> RightBuildingSlot{};
};

struct FloorItemTypes {
    // "FloorPrefabA" -> "A" ... "FloorPrefabH" -> "H".
    static const std::map<std::string, std::string, std::less<>>& Codes();
};

struct SlotItemDetails {
    float x = 0.0f;
    float z = 0.0f;
    std::int32_t item = 0;
};

class ItemSegment {
public:
    using Lane = PlayerControllerScript::Lane;

    std::vector<Lane> supportedLanes;
    std::vector<SlotItemDetails> LeftItemSlot;
    std::vector<SlotItemDetails> SubLeftItemSlot;
    std::vector<SlotItemDetails> MiddleItemSlot;
    std::vector<SlotItemDetails> SubRightItemSlot;
    std::vector<SlotItemDetails> RightItemSlot;
    std::int32_t Length = 0;

    void Init(std::int32_t length, bool left, bool middle, bool right);
    std::string ToJSON() const;
    // Null unless the text is a JSON object; `Length` is not stored in it.
    static std::unique_ptr<ItemSegment> Deserialize(std::string_view json);
};
