/*
 * Converts the seven floor slots to and from JSON; anything but an object holding a "FloorSlots"
 * array reads as an all-zero pattern.
 */
#include "run/track/FloorPattern.h"

#include "framework/util/InvariantText.h"

#include <algorithm>
#include <string>

FloorPattern FloorPattern::deserialize(const Engine::Json& dict)
{
    FloorPattern pattern;
    if (!dict.is_object()) {
        return pattern;
    }
    const auto it = dict.find("FloorSlots");
    if (it == dict.end() || !it->is_array()) {
        return pattern;
    }
    // A short array leaves the rest at 0: three entries fill slots 0 to 2, and 3 to 6 stay empty.
    const std::size_t n = std::min<std::size_t>(it->size(), kSlotCount);
    for (std::size_t i = 0; i < n; ++i) {
        const auto value = Orvel::InvariantText::ParseInt32(Orvel::InvariantText::FromJson((*it)[i]));
        pattern.FloorSlot[i] = value ? value.value : 0;
    }
    return pattern;
}

Engine::Json FloorPattern::ToDictionary() const
{
    Engine::Json slots = Engine::Json::array();
    for (int v : FloorSlot) {
        slots.push_back(std::to_string(v));
    }
    Engine::Json out = Engine::Json::object();
    out["FloorSlots"] = std::move(slots);
    return out;
}
