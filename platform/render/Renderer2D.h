#pragma once
// Flat drawing over the world for the widget toolkit: coloured and textured
// quads with alpha, nine-slice sprites, free geometry, text, and nested
// clipping rectangles. Coordinates are target pixels with the origin at the
// bottom-left and y up, the same as touches, so a widget's hit area and its
// picture agree. Source rectangles inside a picture count pixels from the
// picture's top-left, as its file does. Draws in call order; nothing fails
// loudly: an empty texture draws nothing. Main thread only.

#include "platform/engine/Color.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Vector2.h"
#include "platform/render/Textures.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

struct SDL_FRect;
struct SDL_Rect;
struct SDL_Texture;

namespace Engine {

class RenderTarget;

enum class TextAlignment { Left, Center, Right };
enum class TextAnchor { Top, Middle, Bottom };

struct TextStyle {
    int size = 24;  // pixels
    bool bold = false;
    Color color = Color::white();
    TextAlignment alignment = TextAlignment::Left;
    TextAnchor anchor = TextAnchor::Top;
    bool wrap = false;  // break lines to the box's width
};

// Picture pixels kept unscaled at each edge of a nine-slice sprite.
struct SliceBorder {
    float left = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    float top = 0.0f;
};

struct Vertex2D {
    Vector2 position;
    Vector2 uv;  // 0..1, v = 0 at the picture's top
    Color color = Color::white();
};

class Renderer2D {
public:
    explicit Renderer2D(RenderTarget& target);

    RenderTarget& target() { return target_; }
    float width() const;
    float height() const;

    void DrawQuad(const Rect& rect, Color color);
    void DrawGradient(const Rect& rect, Color bottom, Color top);
    void DrawTexture(TextureRef texture, const Rect& dest, Color tint = Color::white());
    void DrawTexture(TextureRef texture, const Rect& dest, const Rect& source, Color tint);
    // Any four corners (bottom-left, top-left, top-right, bottom-right) with
    // their picture coordinates: rotated and skewed sprites.
    void DrawTextureQuad(TextureRef texture, const std::array<Vector2, 4>& corners,
                         const std::array<Vector2, 4>& uvs, Color tint);
    // Borders larger than the destination shrink in proportion.
    void DrawNineSlice(TextureRef texture, const Rect& dest, SliceBorder border, Color tint,
                       std::optional<Rect> source = std::nullopt, bool fillCenter = true);
    // Triangles; an empty texture draws them in their vertex colours.
    void DrawGeometry(TextureRef texture, std::span<const Vertex2D> vertices, std::span<const int> indices);

    void DrawText(std::string_view text, const Rect& box, const TextStyle& style);
    static Vector2 MeasureText(std::string_view text, const TextStyle& style, float wrapWidth = 0.0f);

    // Each clip is cut down to the one below it; PopClip without a push is ignored.
    void PushClip(const Rect& rect);
    void PopClip();
    std::optional<Rect> clip() const;
    void ResetClip();

private:
    void ApplyClip();
    // A scaled copy of a picture's source rectangle onto a top-left-origin
    // rectangle; false when the source is too thin to copy, so the caller
    // draws triangles instead.
    bool DrawUpright(SDL_Texture* texture, const SDL_FRect& dest, const SDL_Rect& source, bool flipX, bool flipY,
                     Color tint);

    RenderTarget& target_;
    std::vector<Rect> clips_;
};

}  // namespace Engine
