/*
 * Turns look settings into numbers: the fog over a distance, the sky's colour along a view ray,
 * the light on a surface and the shift of a bent point. The evaluators are const and read just
 * their own struct's fields, so they need no set order; the shared state is the one look that
 * Current returns by reference.
 */
#include "platform/render/WorldLook.h"

#include <algorithm>
#include <cmath>

namespace Engine {

float FogSettings::Factor(float distance) const
{
    if (!enabled) {
        return 0.0f;
    }
    distance = std::max(0.0f, distance);
    float visible = 1.0f;
    switch (mode) {
    case FogMode::Linear: {
        const float span = endDistance - startDistance;
        // A span near zero or below would break the division, so it becomes a hard edge at the
        // start. From 100 to 300, distance 150 leaves 150 / 200 = 0.75 visible, so fog 0.25.
        visible = span > 1e-6f ? (endDistance - distance) / span : (distance < startDistance ? 1.0f : 0.0f);
        break;
    }
    case FogMode::Exponential:
        visible = std::exp(-density * std::max(0.0f, distance - startDistance));
        break;
    case FogMode::ExponentialSquared: {
        const float d = density * std::max(0.0f, distance - startDistance);
        visible = std::exp(-d * d);
        break;
    }
    }
    return 1.0f - std::clamp(visible, 0.0f, 1.0f);
}

Color SkyGradient::Evaluate(float directionY) const
{
    const float y = std::clamp(directionY, -1.0f, 1.0f);
    // Below the horizon the base is capped at 1, so the sky weighs nothing there.
    const float skyWeight = 1.0f - std::pow(std::min(1.0f, 1.0f - y), std::max(0.01f, skyExponent));
    const float groundWeight = 1.0f - std::pow(std::min(1.0f, 1.0f + y), std::max(0.01f, groundExponent));
    const float horizonWeight = std::max(0.0f, 1.0f - skyWeight - groundWeight);
    Color c = (skyColor * skyWeight + horizonColor * horizonWeight + groundColor * groundWeight) * intensity;
    c.a = 1.0f;
    return c;
}

Color DirectionalLight::Shade(Vector3 normal) const
{
    const Vector3 toLight = -direction.normalized();
    const float diffuse = std::max(0.0f, Vector3::Dot(normal, toLight)) * intensity;
    Color c = ambient + color * diffuse;
    c.a = 1.0f;
    return c;
}

Vector3 CurveBend::Offset(Vector3 world) const
{
    if (!enabled) {
        return {};
    }
    const Vector3 d = world - pivot;
    const float forward2 = d.z * d.z;
    const float side2 = d.x * d.x;
    return {xBend * forward2 * kScale, -(yBend * forward2 + zBend * side2) * kScale, 0.0f};
}

WorldLook& WorldLook::Current()
{
    static WorldLook look;
    return look;
}

}  // namespace Engine
