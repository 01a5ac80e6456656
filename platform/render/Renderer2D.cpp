/*
 * Draws 2D shapes, pictures and text on a RenderTarget, taking positions in pixels from the
 * bottom-left and turning them to SDL's top-left. Two paths lead to SDL: DrawGeometry for
 * triangles and DrawUpright for unrotated copies. DrawTexture goes through DrawTextureQuad, which
 * picks between them; gradients and nine-slices go straight to triangles, and text straight to
 * copies. Clips form a stack whose top is handed to the target after each change, so pushes and
 * pops must pair up.
 */
#include "platform/render/Renderer2D.h"

#include "platform/render/Fonts.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/TriangleGuard.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

SDL_Color ToSdl(Color c)
{
    const Color32 b = c.ToColor32();
    return {b.r, b.g, b.b, b.a};
}

}  // namespace

Renderer2D::Renderer2D(RenderTarget& target) : target_(target) {}

float Renderer2D::width() const { return static_cast<float>(target_.width()); }
float Renderer2D::height() const { return static_cast<float>(target_.height()); }

void Renderer2D::DrawGeometry(TextureRef texture, std::span<const Vertex2D> vertices, std::span<const int> indices)
{
    if (vertices.empty()) {
        return;
    }
    SDL_Texture* tex = nullptr;
    int texWidth = 0;
    int texHeight = 0;
    if (texture) {
        tex = target_.Resolve(texture);
        // A picture that cannot be resolved draws nothing, instead of leaving its tint as a
        // plain-coloured shape.
        if (!tex || SDL_QueryTexture(tex, nullptr, nullptr, &texWidth, &texHeight) != 0) {
            return;
        }
    }
    const float h = height();
    // Flips y: on a target 600 high, a point at y 50 lands on SDL's y 550.
    const auto toSdl = [h](const Vertex2D& v) {
        return SDL_Vertex{{v.position.x, h - v.position.y}, ToSdl(v.color), {v.uv.x, v.uv.y}};
    };
    std::vector<SDL_Vertex> triangles;
    if (indices.empty()) {
        triangles.reserve(vertices.size());
        for (const auto& v : vertices) {
            triangles.push_back(toSdl(v));
        }
    } else {
        // SDL refuses the whole call for one index out of range; skip only its triangle.
        const auto valid = [&](int k) { return k >= 0 && static_cast<std::size_t>(k) < vertices.size(); };
        triangles.reserve(indices.size());
        // One or two indices left over at the end are ignored: 7 indices give 2 triangles.
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
            if (valid(indices[i]) && valid(indices[i + 1]) && valid(indices[i + 2])) {
                for (std::size_t k = i; k < i + 3; ++k) {
                    triangles.push_back(toSdl(vertices[static_cast<std::size_t>(indices[k])]));
                }
            }
        }
    }
    // sdl() is reached only when there is something to draw, so a rejected call leaves an owed
    // clear alone and DropClear can still take effect.
    if (TriangleGuard(target_.width(), target_.height(), texWidth, texHeight).Apply(triangles)) {
        SDL_RenderGeometry(target_.sdl(), tex, triangles.data(), static_cast<int>(triangles.size()), nullptr, 0);
    }
}

// Copies an unrotated picture and returns whether the request was dealt with. False means the
// source holds no whole texel, and the caller can fall back on triangles. The tint is set on the
// texture itself, which is cached and shared between draws, hence the reset before returning.
bool Renderer2D::DrawUpright(SDL_Texture* texture, const SDL_FRect& dest, const SDL_Rect& source, bool flipX,
                             bool flipY, Color tint)
{
    // Written as a negation so that a NaN size also ends here.
    if (!(dest.w > 0.0f && dest.h > 0.0f)) {
        return true;  // nothing to cover
    }
    if (source.w <= 0 || source.h <= 0) {
        return false;
    }
    const SDL_Color c = ToSdl(tint);
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyExF(target_.sdl(), texture, &source, &dest, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
    // Triangles take their tint from their corners: leave the picture plain.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    return true;
}

void Renderer2D::DrawTextureQuad(TextureRef texture, const std::array<Vector2, 4>& corners,
                                 const std::array<Vector2, 4>& uvs, Color tint)
{
    // An upright picture (most widgets) is a scaled copy: exact to the texel
    // and cheaper than two triangles.
    const bool upright = corners[0].x == corners[1].x && corners[2].x == corners[3].x &&
                         corners[1].y == corners[2].y && corners[0].y == corners[3].y && uvs[0].x == uvs[1].x &&
                         uvs[2].x == uvs[3].x && uvs[1].y == uvs[2].y && uvs[0].y == uvs[3].y;
    // The comparisons hold for corners running bottom-left, top-left, top-right, bottom-right,
    // mirrored or not. A tilted quad fails them and goes to the triangles, as does a quad without
    // a texture.
    if (upright && texture) {
        SDL_Texture* tex = target_.Resolve(texture);
        int tw = 0;
        int th = 0;
        if (!tex || SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th) != 0) {
            return;
        }
        const float x0 = std::min(corners[0].x, corners[3].x);
        const float x1 = std::max(corners[0].x, corners[3].x);
        const float y0 = std::min(corners[0].y, corners[1].y);
        const float y1 = std::max(corners[0].y, corners[1].y);
        // Texture coordinates are rounded to whole texels: 0.25 of a picture 128 wide is texel 32.
        // The clamp keeps the source rectangle inside the picture.
        const auto texel = [](float t, int size) {
            return static_cast<int>(std::lround(std::clamp(t, 0.0f, 1.0f) * static_cast<float>(size)));
        };
        const int sx0 = texel(std::min(uvs[0].x, uvs[3].x), tw);
        const int sx1 = texel(std::max(uvs[0].x, uvs[3].x), tw);
        const int sy0 = texel(std::min(uvs[0].y, uvs[1].y), th);
        const int sy1 = texel(std::max(uvs[0].y, uvs[1].y), th);
        const SDL_FRect dest{x0, height() - y1, x1 - x0, y1 - y0};
        // Unmirrored, the left corner shows the picture's left and the top
        // corner (the larger y) its top (the smaller v).
        const bool flipX = (corners[3].x < corners[0].x) != (uvs[3].x < uvs[0].x);
        // Corners and coordinates mirrored together cancel out. Screen y grows upwards and v
        // downwards, which is why the two comparisons point opposite ways.
        const bool flipY = (corners[1].y < corners[0].y) != (uvs[1].y > uvs[0].y);
        // SDL copies a mirrored picture through a scratch picture the size of
        // the destination, and takes no destination reaching far off the
        // target: those go through the triangles, which are clipped.
        const float reach = flipX || flipY ? TriangleGuard::kMargin : TriangleGuard::kReach;
        const bool near = x0 >= -reach && y0 >= -reach && x1 <= width() + reach && y1 <= height() + reach;
        // A sliver narrower than a texel can round to nothing: 0.500 to 0.501 of 64 texels gives
        // 32 to 32. DrawUpright then returns false and the triangles below draw it.
        if (near && DrawUpright(tex, dest, SDL_Rect{sx0, sy0, sx1 - sx0, sy1 - sy0}, flipX, flipY, tint)) {
            return;
        }
    }
    const std::array<Vertex2D, 4> v{{{corners[0], uvs[0], tint},
                                     {corners[1], uvs[1], tint},
                                     {corners[2], uvs[2], tint},
                                     {corners[3], uvs[3], tint}}};
    static constexpr std::array<int, 6> kIdx{0, 1, 3, 1, 2, 3};
    DrawGeometry(texture, v, kIdx);
}

void Renderer2D::DrawQuad(const Rect& r, Color color) { DrawGradient(r, color, color); }

void Renderer2D::DrawGradient(const Rect& r, Color bottom, Color top)
{
    if (r.empty()) {
        return;
    }
    const std::array<Vertex2D, 4> v{{{{r.xMin(), r.yMin()}, {0, 1}, bottom},
                                     {{r.xMin(), r.yMax()}, {0, 0}, top},
                                     {{r.xMax(), r.yMax()}, {1, 0}, top},
                                     {{r.xMax(), r.yMin()}, {1, 1}, bottom}}};
    // Split along the top-left to bottom-right diagonal, which SDL's software
    // renderer recognises as a rectangle and fills as one when it is one colour.
    static constexpr std::array<int, 6> kIdx{0, 1, 3, 1, 2, 3};
    DrawGeometry({}, v, kIdx);
}

void Renderer2D::DrawTexture(TextureRef texture, const Rect& dest, Color tint)
{
    DrawTexture(texture, dest, Rect{0, 0, static_cast<float>(texture.width), static_cast<float>(texture.height)}, tint);
}

void Renderer2D::DrawTexture(TextureRef texture, const Rect& dest, const Rect& source, Color tint)
{
    if (!texture || dest.empty() || texture.width <= 0 || texture.height <= 0) {
        return;
    }
    const float tw = static_cast<float>(texture.width);
    const float th = static_cast<float>(texture.height);
    // The source is in picture pixels from the top-left: on a 64 x 32 picture, {16, 8, 32, 16}
    // gives u 0.25 to 0.75 and v 0.25 to 0.75.
    const float u0 = source.x / tw;
    const float u1 = source.xMax() / tw;
    const float v0 = source.y / th;  // top of the source
    const float v1 = source.yMax() / th;
    DrawTextureQuad(texture,
                    {Vector2{dest.xMin(), dest.yMin()}, Vector2{dest.xMin(), dest.yMax()},
                     Vector2{dest.xMax(), dest.yMax()}, Vector2{dest.xMax(), dest.yMin()}},
                    {Vector2{u0, v1}, Vector2{u0, v0}, Vector2{u1, v0}, Vector2{u1, v1}}, tint);
}

// Stretches a picture while its border keeps its size: a 4 x 4 grid of points cuts both source and
// destination into nine cells, each mapped to its counterpart. Corners keep their size, edges
// stretch along one axis and the centre along both.
void Renderer2D::DrawNineSlice(TextureRef texture, const Rect& dest, SliceBorder b, Color tint,
                               std::optional<Rect> source, bool fillCenter)
{
    if (!texture || dest.empty()) {
        return;
    }
    const Rect src = source.value_or(Rect{0, 0, static_cast<float>(texture.width), static_cast<float>(texture.height)});
    // Destination edges: shrink both borders of an axis together when the
    // sprite is drawn smaller than its two borders.
    float dl = b.left;
    float dr = b.right;
    float db = b.bottom;
    float dt = b.top;
    if (dl + dr > dest.width && dl + dr > 0.0f) {
        // Borders of 20 and 20 in a width of 30 give 0.75, so 15 each; the middle column is then
        // left with no width and is skipped below. The source borders are not scaled, so corners
        // are squeezed, not cut off.
        const float k = dest.width / (dl + dr);
        dl *= k;
        dr *= k;
    }
    if (db + dt > dest.height && db + dt > 0.0f) {
        const float k = dest.height / (db + dt);
        db *= k;
        dt *= k;
    }
    const float xs[4] = {dest.xMin(), dest.xMin() + dl, dest.xMax() - dr, dest.xMax()};
    const float ys[4] = {dest.yMin(), dest.yMin() + db, dest.yMax() - dt, dest.yMax()};
    // Source columns left to right, rows bottom to top (picture rows count down).
    const float sx[4] = {src.xMin(), src.xMin() + b.left, src.xMax() - b.right, src.xMax()};
    const float sy[4] = {src.yMax(), src.yMax() - b.bottom, src.yMin() + b.top, src.yMin()};
    const float tw = static_cast<float>(texture.width);
    const float th = static_cast<float>(texture.height);

    std::vector<Vertex2D> verts;
    std::vector<int> idx;
    verts.reserve(16);
    for (int j = 0; j < 4; ++j) {
        for (int i = 0; i < 4; ++i) {
            verts.push_back({{xs[i], ys[j]}, {sx[i] / tw, sy[j] / th}, tint});
        }
    }
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            if ((i == 1 && j == 1 && !fillCenter) || xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) {
                continue;
            }
            // Points are stored row by row from the bottom: the centre cell uses 5 and 6 below, 9
            // and 10 above.
            const int bl = j * 4 + i;
            const int br = bl + 1;
            const int tl = bl + 4;
            const int tr = tl + 1;
            idx.insert(idx.end(), {bl, tl, tr, bl, tr, br});
        }
    }
    // DrawGeometry takes an empty index list to mean plain triangles, so passing one would draw
    // the 16 points themselves.
    if (!idx.empty()) {
        DrawGeometry(texture, verts, idx);
    }
}

Vector2 Renderer2D::MeasureText(std::string_view text, const TextStyle& style, float wrapWidth)
{
    return Fonts::Measure(text, style.size, style.bold, wrapWidth);
}

void Renderer2D::DrawText(std::string_view text, const Rect& box, const TextStyle& style)
{
    if (text.empty() || style.color.a <= 0.0f) {
        return;
    }
    // A width of 0 stands for no wrapping.
    const auto lines = Fonts::Layout(text, style.size, style.bold, style.wrap ? box.width : 0.0f);
    const float lineHeight = Fonts::LineHeight(style.size, style.bold);
    const float total = lineHeight * static_cast<float>(lines.size());
    float top = box.yMax();
    if (style.anchor == TextAnchor::Middle) {
        // Centres the block: for a box from 100 to 160 and 40 of text, the top is 100 + 50 = 150
        // and the last line ends at 110.
        top = box.yMin() + (box.height + total) * 0.5f;
    } else if (style.anchor == TextAnchor::Bottom) {
        top = box.yMin() + total;
    }
    const float fullHeight = height();
    for (const auto& line : lines) {
        const TextTexture t = target_.ResolveText(line.text, style.size, style.bold);
        if (t.texture) {
            float x = box.xMin();
            if (style.alignment == TextAlignment::Center) {
                x = box.xMin() + (box.width - static_cast<float>(t.width)) * 0.5f;
            } else if (style.alignment == TextAlignment::Right) {
                x = box.xMax() - static_cast<float>(t.width);
            }
            // Whole pixels keep the glyphs sharp.
            const float px = std::round(x);
            const float py = std::round(fullHeight - top);
            DrawUpright(t.texture, SDL_FRect{px, py, static_cast<float>(t.width), static_cast<float>(t.height)},
                        SDL_Rect{0, 0, t.width, t.height}, false, false, style.color);
        }
        // Outside the check, so a blank line, which has no texture, still takes up its height.
        top -= lineHeight;
    }
}

void Renderer2D::PushClip(const Rect& rect)
{
    // Cut to the clip around it, so a nested clip can narrow the drawing area but not widen it.
    clips_.push_back(clips_.empty() ? rect : clips_.back().Intersect(rect));
    ApplyClip();
}

void Renderer2D::PopClip()
{
    // A pop too many is tolerated and leaves the target unclipped.
    if (!clips_.empty()) {
        clips_.pop_back();
    }
    ApplyClip();
}

std::optional<Rect> Renderer2D::clip() const
{
    if (clips_.empty()) {
        return std::nullopt;
    }
    return clips_.back();
}

void Renderer2D::ResetClip()
{
    clips_.clear();
    ApplyClip();
}

void Renderer2D::ApplyClip()
{
    if (clips_.empty()) {
        target_.SetClip(nullptr);
        return;
    }
    const Rect& r = clips_.back();
    // Round outwards-in consistently so neighbouring clips share their edge.
    const float x0 = std::round(r.xMin());
    // Edges are rounded, not the width: clips from 0 to 10.4 and from 10.4 to 20.6 meet at 10 and
    // end up 10 and 11 wide.
    const float x1 = std::round(r.xMax());
    const float y0 = std::round(height() - r.yMax());
    const float y1 = std::round(height() - r.yMin());
    const Rect topLeft{x0, y0, x1 - x0, y1 - y0};
    target_.SetClip(&topLeft);
}

}  // namespace Engine
