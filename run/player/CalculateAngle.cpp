/*
 * Turns the line between two points into a slope angle in degrees, using x and y only.
 */
#include "run/player/CalculateAngle.h"

#include <cmath>
#include <limits>

namespace {
constexpr float kRadToDeg = 57.29578f;
}

float CalculateAngle::GetAngle(Engine::Vector3 fromPosition, Engine::Vector3 toPosition)
{
    const float dx = toPosition.x - fromPosition.x;
    const float dy = toPosition.y - fromPosition.y;
    if (dx == 0.0f) {
        // An infinite slope, signed as the quotient would be.
        if (dy == 0.0f) {
            return std::numeric_limits<float>::quiet_NaN();
        }
        const bool negative = std::signbit(dy) != std::signbit(dx);
        return negative ? -90.0f : 90.0f;
    }
    // From (0, 0) to (-3, 3) the slope is -1, giving -45, the same as for (3, -3).
    return RadianToDegrees(std::atan(dy / dx));
}

float CalculateAngle::RadianToDegrees(float angle)
{
    return angle * kRadToDeg;
}
