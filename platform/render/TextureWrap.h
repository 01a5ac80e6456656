#pragma once
// Repeats a picture across a screen triangle whose picture coordinates leave
// 0..1 (a scrolled texture), for SDL's software fill, which refuses any
// other coordinates. The triangle is cut on screen along whole coordinates,
// and each part is moved back into 0..1; SDL maps a picture linearly on
// screen, so every pixel keeps the texel it had. Runs before TriangleGuard.
// Pure; any thread; never fails: a triangle spanning more than kMaxRepeats
// repeats along an axis is passed on whole, for the guard to clamp.

#include "platform/render/Renderer3D.h"

#include <vector>

namespace Engine {

namespace TextureWrap {

constexpr int kMaxRepeats = 16;

// Whether any corner lies outside one copy of the picture.
bool Wraps(const ScreenTriangle& t);

// Appends `t`, or its parts where the picture wraps, to `out`.
void Split(const ScreenTriangle& t, std::vector<ScreenTriangle>& out);

// The fraction of an offset that matters for a repeating picture, in 0..1.
float Repeat(float offset);

}  // namespace TextureWrap

}  // namespace Engine
