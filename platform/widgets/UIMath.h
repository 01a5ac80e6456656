#pragma once
// Small maths shared by the widget toolkit: pivots, springs and the easing
// of moving panels. Pure functions, any thread.

#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace Engine {

enum class Pivot { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

namespace UIMath {

// (0, 0) is the bottom-left corner of a rectangle, (1, 1) its top-right.
Vector2 GetPivotOffset(Pivot pivot);
Pivot GetPivot(Vector2 offset);

// The fraction of the way to a target that a spring covers in dt seconds.
float SpringLerp(float strength, float dt);
Vector3 SpringLerp(Vector3 from, Vector3 to, float strength, float dt);

// Momentum is a velocity in units per 1/60 s that decays at `strength` per
// second. Returns the distance covered in dt and leaves the decayed velocity.
Vector3 SpringDampen(Vector3& velocity, float strength, float dt);
Vector2 SpringDampen(Vector2& velocity, float strength, float dt);

float Clamp01(float v);
float Lerp(float a, float b, float t);

}  // namespace UIMath
}  // namespace Engine
