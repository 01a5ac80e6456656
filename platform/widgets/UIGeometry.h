#pragma once
// Building blocks for widget pictures: rectangles and nine-slice grids laid
// out in a widget's local space and turned into screen triangles through its
// transform, so rotated and scaled widgets draw right. Main thread only.

#include "platform/engine/Color.h"
#include "platform/engine/Rect.h"
#include "platform/render/Textures.h"

namespace Engine {

class Renderer2D;
class Transform;

// `uv` counts 0..1 across the picture with v = 0 at its top.
void UIDrawQuad(Renderer2D& r, const Transform& t, TextureRef tex, const Rect& local, const Rect& uv, Color tint);

// Borders in local units at each edge (shrunk together when the rectangle is
// smaller than two borders) and in picture pixels inside `source`.
struct UISlice {
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
};
void UIDrawSliced(Renderer2D& r, const Transform& t, TextureRef tex, const Rect& local, UISlice localBorder,
                  const Rect& source, UISlice sourceBorder, Color tint, bool fillCenter = true);

}  // namespace Engine
