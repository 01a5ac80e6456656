/*
 * Reworks a triangle list so that what remains stays near the target and under a limit on area
 * times texture reach. Apply clamps picture coordinates when there is a texture, then keeps the
 * list as it is if every triangle passes Fits. Otherwise Add drops triangles that are off target
 * or not finite and clips those reaching too far out, and Split halves what is still too big.
 * Colours and picture coordinates are interpolated along with positions, so the parts line up with
 * the whole.
 */
#include "platform/render/TriangleGuard.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Engine {
namespace {

// A corner on its way through clipping: colour in floats so that cutting an
// edge twice does not round twice.
struct Corner {
    float x, y, u, v, r, g, b, a;
};

Corner ToCorner(const SDL_Vertex& s)
{
    return {s.position.x, s.position.y, s.tex_coord.x, s.tex_coord.y,
            static_cast<float>(s.color.r), static_cast<float>(s.color.g),
            static_cast<float>(s.color.b), static_cast<float>(s.color.a)};
}

Uint8 Channel(float c) { return static_cast<Uint8>(std::clamp(std::lround(c), 0L, 255L)); }

SDL_Vertex ToVertex(const Corner& c)
{
    return {{c.x, c.y}, {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}, {c.u, c.v}};
}

Corner Lerp(const Corner& p, const Corner& q, float t)
{
    const auto mix = [t](float a, float b) { return a + (b - a) * t; };
    return {mix(p.x, q.x), mix(p.y, q.y), mix(p.u, q.u), mix(p.v, q.v),
            mix(p.r, q.r), mix(p.g, q.g), mix(p.b, q.b), mix(p.a, q.a)};
}

SDL_Vertex Middle(const SDL_Vertex& p, const SDL_Vertex& q) { return ToVertex(Lerp(ToCorner(p), ToCorner(q), 0.5f)); }

double Area2(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c)
{
    const double abx = static_cast<double>(b.position.x) - a.position.x;
    const double aby = static_cast<double>(b.position.y) - a.position.y;
    const double acx = static_cast<double>(c.position.x) - a.position.x;
    const double acy = static_cast<double>(c.position.y) - a.position.y;
    // Twice the area, with fabs so that the winding does not matter: (0, 0), (10, 0), (0, 10) give
    // 100.
    return std::fabs(abx * acy - aby * acx);
}

double Length2(const SDL_Vertex& p, const SDL_Vertex& q)
{
    const double dx = static_cast<double>(q.position.x) - p.position.x;
    const double dy = static_cast<double>(q.position.y) - p.position.y;
    return dx * dx + dy * dy;
}

bool Finite(const SDL_Vertex& v) { return std::isfinite(v.position.x) && std::isfinite(v.position.y); }

// SDL refuses a batch with any picture coordinate outside 0..1; a stray
// 1.0000001 from a transform is the edge of the picture.
void ClampTexCoord(SDL_Vertex& v)
{
    // Written so that NaN fails the first test and becomes 0, which std::clamp would not do.
    const auto clamp01 = [](float t) { return t >= 0.0f ? (t <= 1.0f ? t : 1.0f) : 0.0f; };
    v.tex_coord = {clamp01(v.tex_coord.x), clamp01(v.tex_coord.y)};
}

constexpr int kMaxPolygon = 8;  // a triangle cut by four edges gains at most four corners

// Keeps the part of a convex polygon where `distance` is not negative.
template <typename Distance>
int ClipAgainst(const Corner* in, int n, Corner* out, Distance distance)
{
    // `out` must not be `in` and needs room for n + 1 corners, since a convex polygon crosses a
    // line at most twice. An empty polygon stays empty.
    int m = 0;
    for (int i = 0; i < n; ++i) {
        const Corner& p = in[i];
        const Corner& q = in[(i + 1) % n];
        const float dp = distance(p);
        const float dq = distance(q);
        if (dp >= 0.0f) {
            out[m++] = p;
        }
        if ((dp >= 0.0f) != (dq >= 0.0f)) {
            // The signs differ, so the divisor is not zero: distances 3 and -1 cut at 0.75 of the
            // way to q.
            out[m++] = Lerp(p, q, dp / (dp - dq));
        }
    }
    return m;
}

}  // namespace

TriangleGuard::TriangleGuard(int targetWidth, int targetHeight, int textureWidth, int textureHeight)
    : width_(static_cast<float>(std::max(targetWidth, 0))),
      height_(static_cast<float>(std::max(targetHeight, 0))),
      textureWidth_(static_cast<float>(std::max(textureWidth, 0))),
      textureHeight_(static_cast<float>(std::max(textureHeight, 0)))
{
}

bool TriangleGuard::Inside(const SDL_FPoint& p) const
{
    return p.x >= -kReach && p.y >= -kReach && p.x <= width_ + kReach && p.y <= height_ + kReach;
}

bool TriangleGuard::OffTarget(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) const
{
    const float minX = std::min({a.position.x, b.position.x, c.position.x});
    const float maxX = std::max({a.position.x, b.position.x, c.position.x});
    const float minY = std::min({a.position.y, b.position.y, c.position.y});
    const float maxY = std::max({a.position.y, b.position.y, c.position.y});
    // Only the bounding box is compared, so a triangle passing a corner of the target diagonally
    // can be kept. Touching an edge from outside counts as off.
    return maxX <= 0.0f || maxY <= 0.0f || minX >= width_ || minY >= height_;
}

float TriangleGuard::TexelReach(const SDL_Vertex& v) const
{
    return std::max(std::fabs(v.tex_coord.x) * textureWidth_, std::fabs(v.tex_coord.y) * textureHeight_);
}

bool TriangleGuard::Fits(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) const
{
    if (!Finite(a) || !Finite(b) || !Finite(c) || !Inside(a.position) || !Inside(b.position) ||
        !Inside(c.position)) {
        return false;
    }
    // The added 1 keeps the area limited when there is no texture and the reach is 0. A doubled
    // area of 100 with a largest reach of 128 texels gives 100 * 129 = 12900.
    const double texels = std::max({TexelReach(a), TexelReach(b), TexelReach(c)}) + 1.0;
    return Area2(a, b, c) * texels < kAreaTexelLimit;
}

bool TriangleGuard::Apply(std::vector<SDL_Vertex>& triangles) const
{
    // Leftover vertices that make no whole triangle are dropped, so 7 become 6 and i + 2 below
    // stays in range.
    triangles.resize(triangles.size() / 3 * 3);
    bool allFit = true;
    for (std::size_t i = 0; i < triangles.size(); i += 3) {
        if (textureWidth_ > 0.0f) {
            ClampTexCoord(triangles[i]);
            ClampTexCoord(triangles[i + 1]);
            ClampTexCoord(triangles[i + 2]);
        }
        // Once one triangle fails, Fits is not called again, but the loop must go on so that the
        // rest are clamped before Add sees them.
        allFit = allFit && Fits(triangles[i], triangles[i + 1], triangles[i + 2]);
    }
    if (allFit) {
        return !triangles.empty();
    }
    std::vector<SDL_Vertex> out;
    out.reserve(triangles.size());
    for (std::size_t i = 0; i < triangles.size(); i += 3) {
        Add(triangles[i], triangles[i + 1], triangles[i + 2], out);
    }
    triangles.swap(out);
    return !triangles.empty();
}

void TriangleGuard::Add(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, std::vector<SDL_Vertex>& out) const
{
    if (!Finite(a) || !Finite(b) || !Finite(c) || OffTarget(a, b, c)) {
        return;
    }
    if (Inside(a.position) && Inside(b.position) && Inside(c.position)) {
        Split(a, b, c, 0, out);
        return;
    }
    std::array<Corner, kMaxPolygon> poly{ToCorner(a), ToCorner(b), ToCorner(c)};
    std::array<Corner, kMaxPolygon> tmp{};
    // Clipping goes to kMargin while Inside tests against kReach, so kMargin must not be the
    // larger, or clipped corners would still fail Fits.
    const float left = -kMargin;
    const float top = -kMargin;  // SDL counts y down from the top
    const float right = width_ + kMargin;
    const float bottom = height_ + kMargin;
    // The two buffers take turns as source and result, and the fourth cut ends in `poly`. Each cut
    // adds at most one corner, so 3 become at most 7, within kMaxPolygon.
    int n = ClipAgainst(poly.data(), 3, tmp.data(), [&](const Corner& p) { return p.x - left; });
    n = ClipAgainst(tmp.data(), n, poly.data(), [&](const Corner& p) { return right - p.x; });
    n = ClipAgainst(poly.data(), n, tmp.data(), [&](const Corner& p) { return p.y - top; });
    n = ClipAgainst(tmp.data(), n, poly.data(), [&](const Corner& p) { return bottom - p.y; });
    // The clipped polygon is convex, so a fan from its first corner covers it; fewer than three
    // corners give no triangle.
    for (int i = 1; i + 1 < n; ++i) {
        SDL_Vertex p = ToVertex(poly[0]);
        SDL_Vertex q = ToVertex(poly[i]);
        SDL_Vertex r = ToVertex(poly[i + 1]);
        // Cutting can land a hair past the margin.
        for (SDL_Vertex* v : {&p, &q, &r}) {
            v->position.x = std::clamp(v->position.x, left, right);
            v->position.y = std::clamp(v->position.y, top, bottom);
        }
        Split(p, q, r, 0, out);
    }
}

void TriangleGuard::Split(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int depth,
                          std::vector<SDL_Vertex>& out) const
{
    if (Area2(a, b, c) <= 0.0 || OffTarget(a, b, c)) {
        return;
    }
    if (Fits(a, b, c)) {
        out.insert(out.end(), {a, b, c});
        return;
    }
    if (depth >= kMaxSplitDepth) {
        // Nothing drawable is this large; drawing it would crash.
        return;
    }
    // Halving the longest edge keeps the parts from growing thin.
    const double ab = Length2(a, b);
    const double bc = Length2(b, c);
    const double ca = Length2(c, a);
    // Both halves keep the corner order of the whole, and each has about half its area. Squared
    // lengths of 100, 64 and 36 cut a-b; on a tie the edge tested first wins.
    if (ab >= bc && ab >= ca) {
        const SDL_Vertex m = Middle(a, b);
        Split(a, m, c, depth + 1, out);
        Split(m, b, c, depth + 1, out);
    } else if (bc >= ca) {
        const SDL_Vertex m = Middle(b, c);
        Split(a, b, m, depth + 1, out);
        Split(a, m, c, depth + 1, out);
    } else {
        const SDL_Vertex m = Middle(c, a);
        Split(a, b, m, depth + 1, out);
        Split(m, b, c, depth + 1, out);
    }
}

}  // namespace Engine
