#pragma once
// How the world looks around the drawn meshes: the sky gradient behind them,
// the sun and ambient light on them, the fog they fade into and the curved
// world bend that drops far geometry below the horizon. One current look is
// shared by the frame (the scene's look components write it, the renderer
// reads it). Main thread only.

#include "platform/engine/Color.h"
#include "platform/engine/Vector3.h"

namespace Engine {

enum class FogMode { Linear, Exponential, ExponentialSquared };

struct FogSettings {
    bool enabled = false;
    FogMode mode = FogMode::ExponentialSquared;
    Color color{0.5f, 0.5f, 0.5f, 1.0f};
    // Linear fog runs from start to end. The exponential fogs also begin at
    // start, so a thick fog can still leave the hero in front of the camera clear.
    float startDistance = 0.0f;
    float endDistance = 300.0f;
    float density = 0.01f;  // exponential fogs, per unit past the start

    // 0 where the fog does not reach, 1 where only fog is seen.
    float Factor(float distance) const;
};

// A vertical gradient: sky above, horizon around, ground below. The
// exponents sharpen the horizon band; intensity scales the whole sky.
struct SkyGradient {
    bool enabled = true;
    Color skyColor{0.33f, 0.62f, 0.93f, 1.0f};
    Color horizonColor{0.86f, 0.93f, 0.98f, 1.0f};
    Color groundColor{0.55f, 0.6f, 0.62f, 1.0f};
    float skyExponent = 1.5f;
    float groundExponent = 1.0f;
    float intensity = 1.0f;

    // Colour for a view direction with this upward component (-1..1).
    Color Evaluate(float directionY) const;
};

struct DirectionalLight {
    Vector3 direction{-0.3f, -1.0f, 0.45f};  // the way the light travels
    Color color = Color::white();
    float intensity = 0.75f;
    Color ambient{0.5f, 0.5f, 0.55f, 1.0f};

    // The light a surface with this (unit) normal receives.
    Color Shade(Vector3 normal) const;
};

// The curved world: geometry drops and slides with the square of its
// distance from the pivot. Bends are thousandths of a unit per square unit,
// so a yBend of 1 drops a point 100 units ahead by 10 units. xBend slides
// sideways with forward distance, yBend drops with forward distance, zBend
// drops with sideways distance.
struct CurveBend {
    static constexpr float kScale = 0.001f;

    bool enabled = false;
    Vector3 pivot;
    float xBend = 0.0f;
    float yBend = 0.0f;
    float zBend = 0.0f;

    Vector3 Offset(Vector3 world) const;
    // The bent position of a world point, for objects that must sit on the
    // bent geometry without being drawn bent themselves.
    Vector3 TransformPoint(Vector3 world) const { return world + Offset(world); }
};

struct WorldLook {
    FogSettings fog;
    SkyGradient sky;
    DirectionalLight light;
    CurveBend bend;

    // The look the frame draws with.
    static WorldLook& Current();
};

}  // namespace Engine
