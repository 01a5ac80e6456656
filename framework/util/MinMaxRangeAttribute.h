#pragma once
// The editing range of a float field that a scene builder shows as a slider.
// Nothing reads the limits while the game runs.

namespace Orvel {

struct MinMaxRangeAttribute {
    float minLimit = 0.0f;
    float maxLimit = 0.0f;

    constexpr MinMaxRangeAttribute(float minLimitValue, float maxLimitValue)
        : minLimit(minLimitValue), maxLimit(maxLimitValue)
    {
    }
};

}  // namespace Orvel
