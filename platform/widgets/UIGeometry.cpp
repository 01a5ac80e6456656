/*
 * Draws a widget's local rectangle through Renderer2D, either as one quad or as a nine-part grid
 * whose borders keep their size while the middle stretches. Both routes map local corners to the
 * screen with PlaneMap and flip the vertical texture order. UIDrawQuad takes texture coordinates
 * as they are, while UIDrawSliced takes a source rectangle in texture pixels and divides it by the
 * texture size.
 */
#include "platform/widgets/UIGeometry.h"

#include "platform/engine/Transform.h"
#include "platform/render/Renderer2D.h"

#include <vector>

namespace Engine {

namespace {
// A widget's local plane to the screen: affine, so an origin and two axes
// found once stand for the whole parent chain.
struct PlaneMap {
    Vector2 origin;
    Vector2 ax;
    Vector2 ay;
    explicit PlaneMap(const Transform& t)
    {
        const Vector3 o = t.TransformPoint({0, 0, 0});
        const Vector3 x = t.TransformPoint({1, 0, 0});
        const Vector3 y = t.TransformPoint({0, 1, 0});
        origin = {o.x, o.y};
        // Each axis is the shift caused by one local unit: with origin (100, 50) and scale 2, ax
        // is (2, 0) and the point (10, 0) maps to (120, 50).
        ax = {x.x - o.x, x.y - o.y};
        ay = {y.x - o.x, y.y - o.y};
    }
    Vector2 operator()(float x, float y) const { return origin + ax * x + ay * y; }
};
}  // namespace

void UIDrawQuad(Renderer2D& r, const Transform& t, TextureRef tex, const Rect& local, const Rect& uv, Color tint)
{
    if (local.empty()) {
        return;
    }
    const PlaneMap map(t);
    const std::array<Vector2, 4> corners{map(local.xMin(), local.yMin()), map(local.xMin(), local.yMax()),
                                         map(local.xMax(), local.yMax()), map(local.xMax(), local.yMin())};
    // Picture rows count down, local y counts up.
    const std::array<Vector2, 4> uvs{Vector2{uv.xMin(), uv.yMax()}, Vector2{uv.xMin(), uv.yMin()},
                                     Vector2{uv.xMax(), uv.yMin()}, Vector2{uv.xMax(), uv.yMax()}};
    r.DrawTextureQuad(tex, corners, uvs, tint);
}

void UIDrawSliced(Renderer2D& r, const Transform& t, TextureRef tex, const Rect& local, UISlice lb, const Rect& source,
                  UISlice sb, Color tint, bool fillCenter)
{
    // Checked first because the texture's size is a divisor below.
    if (local.empty() || !tex) {
        return;
    }
    // Borders too wide for the target shrink in proportion: 30 and 30 in a width of 40 become 20
    // and 20, so the middle column closes to nothing instead of the columns crossing.
    if (lb.left + lb.right > local.width && lb.left + lb.right > 0.0f) {
        const float k = local.width / (lb.left + lb.right);
        lb.left *= k;
        lb.right *= k;
    }
    if (lb.bottom + lb.top > local.height && lb.bottom + lb.top > 0.0f) {
        const float k = local.height / (lb.bottom + lb.top);
        lb.bottom *= k;
        lb.top *= k;
    }
    const float xs[4] = {local.xMin(), local.xMin() + lb.left, local.xMax() - lb.right, local.xMax()};
    const float ys[4] = {local.yMin(), local.yMin() + lb.bottom, local.yMax() - lb.top, local.yMax()};
    const float tw = static_cast<float>(tex.width);
    const float th = static_cast<float>(tex.height);
    // The source borders are not shrunk along with lb, so a squeezed border still shows its whole
    // part of the picture.
    const float us[4] = {source.xMin() / tw, (source.xMin() + sb.left) / tw, (source.xMax() - sb.right) / tw,
                         source.xMax() / tw};
    const float vs[4] = {source.yMax() / th, (source.yMax() - sb.bottom) / th, (source.yMin() + sb.top) / th,
                         source.yMin() / th};
    const PlaneMap map(t);
    std::vector<Vertex2D> verts;
    verts.reserve(16);
    for (int j = 0; j < 4; ++j) {
        for (int i = 0; i < 4; ++i) {
            verts.push_back({map(xs[i], ys[j]), {us[i], vs[j]}, tint});
        }
    }
    std::vector<int> idx;
    idx.reserve(54);
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            if (!fillCenter && i == 1 && j == 1) {
                continue;
            }
            const int a = j * 4 + i;
            // Cell i = 2, j = 1 has a = 6 and yields the triangles 6, 10, 11 and 6, 11, 7. Cells
            // share corners, so 16 vertices serve all nine: 54 indices, or 48 without the centre.
            idx.insert(idx.end(), {a, a + 4, a + 5, a, a + 5, a + 1});
        }
    }
    r.DrawGeometry(tex, verts, idx);
}

}  // namespace Engine
