/*
 * Converts between pivots and corner offsets, and advances springs and momentum by a time step.
 * The spring functions use exact exponentials instead of a fixed step, so the result hardly
 * depends on how a time span is cut into frames. Steps are clamped to 0..1 second.
 */
#include "platform/widgets/UIMath.h"

#include <algorithm>
#include <cmath>

namespace Engine::UIMath {

Vector2 GetPivotOffset(Pivot pivot)
{
    switch (pivot) {
    case Pivot::TopLeft: return {0.0f, 1.0f};
    case Pivot::Top: return {0.5f, 1.0f};
    case Pivot::TopRight: return {1.0f, 1.0f};
    case Pivot::Left: return {0.0f, 0.5f};
    case Pivot::Center: return {0.5f, 0.5f};
    case Pivot::Right: return {1.0f, 0.5f};
    case Pivot::BottomLeft: return {0.0f, 0.0f};
    case Pivot::Bottom: return {0.5f, 0.0f};
    case Pivot::BottomRight: return {1.0f, 0.0f};
    }
    return {0.5f, 0.5f};
}

Pivot GetPivot(Vector2 o)
{
    // Offsets snap to the nearest third of the choices: (0.1, 0.9) gives column 0, row 0, TopLeft.
    // Rows count from the top, so a high y is row 0.
    const int col = o.x < 0.25f ? 0 : (o.x > 0.75f ? 2 : 1);
    const int row = o.y > 0.75f ? 0 : (o.y < 0.25f ? 2 : 1);
    static constexpr Pivot kTable[3][3] = {{Pivot::TopLeft, Pivot::Top, Pivot::TopRight},
                                           {Pivot::Left, Pivot::Center, Pivot::Right},
                                           {Pivot::BottomLeft, Pivot::Bottom, Pivot::BottomRight}};
    return kTable[row][col];
}

float SpringLerp(float strength, float dt)
{
    dt = std::clamp(dt, 0.0f, 1.0f);
    // Strength 15 over 1/60 s covers 1 - e^-0.25, about 0.22 of the way.
    return 1.0f - std::exp(-std::max(0.0f, strength) * dt);
}

Vector3 SpringLerp(Vector3 from, Vector3 to, float strength, float dt)
{
    const float t = SpringLerp(strength, dt);
    return from + (to - from) * t;
}

namespace {
// Exponential decay e^(-s t): the velocity left and the integral of it,
// with 60 converting "per 1/60 s" into per second.
void Decay(float strength, float dt, float& keep, float& travel)
{
    dt = std::clamp(dt, 0.0f, 1.0f);
    // The floor avoids dividing by zero below; at strength 0 the travel is about 60 * dt.
    const float s = std::max(strength, 1e-4f);
    keep = std::exp(-s * dt);
    travel = 60.0f * (1.0f - keep) / s;
}
}  // namespace

Vector3 SpringDampen(Vector3& velocity, float strength, float dt)
{
    float keep = 0.0f;
    float travel = 0.0f;
    Decay(strength, dt, keep, travel);
    // Uses the starting velocity, since travel already accounts for the decay; it must come before
    // the line that reduces it.
    const Vector3 moved = velocity * travel;
    velocity = velocity * keep;
    return moved;
}

Vector2 SpringDampen(Vector2& velocity, float strength, float dt)
{
    float keep = 0.0f;
    float travel = 0.0f;
    Decay(strength, dt, keep, travel);
    const Vector2 moved = velocity * travel;
    velocity = velocity * keep;
    return moved;
}

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

}  // namespace Engine::UIMath
