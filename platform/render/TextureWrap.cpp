/*
 * Cuts a triangle into pieces, one for each copy of the picture it covers. Split finds the covered
 * copies on each axis with Copies, clips the triangle to one column of copies and then the column
 * to single cells with ClipSlab. Each cell's coordinates are shifted back into 0..1 and the cell
 * goes out as a fan of triangles. Triangles that need no cut, or cannot be cut within the limits,
 * go out unchanged.
 */
#include "platform/render/TextureWrap.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Engine::TextureWrap {
namespace {

// Coordinates this close to a whole number count as on it, so a corner
// landing on an edge of the picture does not start a sliver of a part.
constexpr float kOnEdge = 1e-4f;

// A triangle clipped by two slabs has at most seven corners.
constexpr int kMaxCorners = 9;
using Polygon = std::array<ScreenVertex, kMaxCorners>;

std::uint8_t MixByte(std::uint8_t a, std::uint8_t b, float t)
{
    return static_cast<std::uint8_t>(std::lround(a + (static_cast<float>(b) - a) * t));
}

ScreenVertex Mix(const ScreenVertex& a, const ScreenVertex& b, float t)
{
    return {a.x + (b.x - a.x) * t,
            a.y + (b.y - a.y) * t,
            a.u + (b.u - a.u) * t,
            a.v + (b.v - a.v) * t,
            {MixByte(a.color.r, b.color.r, t), MixByte(a.color.g, b.color.g, t), MixByte(a.color.b, b.color.b, t),
             MixByte(a.color.a, b.color.a, t)}};
}

// Keeps the part of `in` where lo <= coordinate <= hi.
template <typename Coordinate>
int ClipSlab(const Polygon& in, int n, float lo, float hi, Coordinate coord, Polygon& out)
{
    Polygon mid;
    int m = 0;
    // Walks the polygon's edges, keeping inside corners and adding a point where an edge crosses
    // the limit. Each step may write two corners, so the loop goes on only while two places are
    // free.
    const auto pass = [&](const Polygon& src, int count, auto inside, float edge, Polygon& dst) {
        int k = 0;
        for (int i = 0; i < count && k + 1 < kMaxCorners; ++i) {
            const ScreenVertex& a = src[i];
            const ScreenVertex& b = src[(i + 1) % count];
            const bool ina = inside(coord(a));
            const bool inb = inside(coord(b));
            if (ina) {
                dst[k++] = a;
            }
            if (ina != inb) {
                // One end is inside and the other is not, so the divisor cannot be zero. Going
                // from 0.5 to 1.5 with the edge at 1, t is 0.5.
                dst[k++] = Mix(a, b, (edge - coord(a)) / (coord(b) - coord(a)));
            }
        }
        return k;
    };
    m = pass(in, n, [&](float c) { return c >= lo; }, lo, mid);
    return pass(mid, m, [&](float c) { return c <= hi; }, hi, out);
}

struct Span {
    int first = 0;
    int last = 0;
};

template <typename Coordinate>
Span Copies(const ScreenTriangle& t, Coordinate coord)
{
    const float lo = std::min({coord(t.v[0]), coord(t.v[1]), coord(t.v[2])});
    const float hi = std::max({coord(t.v[0]), coord(t.v[1]), coord(t.v[2])});
    // Coordinates from -0.25 to 1.25 give copies -1 to 1, while 0 to 1 gives copy 0 alone. The max
    // keeps one copy when both ends lie on the same whole number.
    const int first = static_cast<int>(std::floor(lo + kOnEdge));
    const int last = std::max(first, static_cast<int>(std::ceil(hi - kOnEdge)) - 1);
    return {first, last};
}

}  // namespace

bool Wraps(const ScreenTriangle& t)
{
    for (const ScreenVertex& v : t.v) {
        if (v.u < -kOnEdge || v.u > 1.0f + kOnEdge || v.v < -kOnEdge || v.v > 1.0f + kOnEdge) {
            return true;
        }
    }
    return false;
}

float Repeat(float offset)
{
    if (!std::isfinite(offset)) {
        return 0.0f;
    }
    // -0.25 becomes 0.75 and 2.25 becomes 0.25. A tiny negative offset can round up to 1 itself.
    return offset - std::floor(offset);
}

void Split(const ScreenTriangle& t, std::vector<ScreenTriangle>& out)
{
    const auto u = [](const ScreenVertex& v) { return v.u; };
    const auto v = [](const ScreenVertex& q) { return q.v; };
    // Copies turns its results into ints, which have no value for NaN or infinity, so such
    // triangles leave before it runs.
    for (const ScreenVertex& q : t.v) {
        if (!std::isfinite(q.u) || !std::isfinite(q.v)) {
            out.push_back(t);
            return;
        }
    }
    const Span across = Copies(t, u);
    const Span down = Copies(t, v);
    // 16 copies, such as 0 to 15, are still cut; 17 are not.
    if (!Wraps(t) || across.last - across.first >= kMaxRepeats || down.last - down.first >= kMaxRepeats) {
        out.push_back(t);
        return;
    }
    const Polygon whole = {t.v[0], t.v[1], t.v[2]};
    for (int i = across.first; i <= across.last; ++i) {
        Polygon column;
        const int nc = ClipSlab(whole, 3, static_cast<float>(i), static_cast<float>(i + 1), u, column);
        if (nc < 3) {
            continue;
        }
        for (int j = down.first; j <= down.last; ++j) {
            Polygon cell;
            const int n = ClipSlab(column, nc, static_cast<float>(j), static_cast<float>(j + 1), v, cell);
            for (int k = 0; k < n; ++k) {
                // The clamp removes rounding left by the cut; 1.25 in copy 1 becomes 0.25.
                cell[k].u = std::clamp(cell[k].u - static_cast<float>(i), 0.0f, 1.0f);
                cell[k].v = std::clamp(cell[k].v - static_cast<float>(j), 0.0f, 1.0f);
            }
            for (int k = 1; k + 1 < n; ++k) {
                ScreenTriangle part = t;
                part.v = {cell[0], cell[k], cell[k + 1]};
                out.push_back(part);
            }
        }
    }
}

}  // namespace Engine::TextureWrap
