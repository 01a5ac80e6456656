#pragma once
// A group of seven floor pieces in track order: each slot names an entry of
// the generator's floor-template list (k selects entry k - 1) or 0 for no
// piece. Value type, main thread; a slot that is not a decimal number reads
// as 0.

#include "platform/json/Json.h"

#include <array>

class FloorPattern {
public:
    static constexpr int kSlotCount = 7;

    std::array<int, kSlotCount> FloorSlot{};

    // Reads "FloorSlots"; entries past the seventh are ignored.
    static FloorPattern deserialize(const Engine::Json& dict);
    // {"FloorSlots": ["1", ...]}, the slots as decimal strings.
    Engine::Json ToDictionary() const;
};
