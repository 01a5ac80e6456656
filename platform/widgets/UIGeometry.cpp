#include "platform/widgets/UIGeometry.h"

#include "platform/engine/Transform.h"
#include "platform/render/Renderer2D.h"

#include <vector>

namespace Engine {

namespace {
Vector2 ToScreen(const Transform& t, float x, float y)
{
    const Vector3 w = t.TransformPoint({x, y, 0});
    return {w.x, w.y};
}
}  // namespace

void UIDrawQuad(Renderer2D& r, const Transform& t, TextureRef tex, const Rect& local, const Rect& uv, Color tint)
{
    if (local.empty()) {
        return;
    }
    const std::array<Vector2, 4> corners{ToScreen(t, local.xMin(), local.yMin()), ToScreen(t, local.xMin(), local.yMax()),
                                         ToScreen(t, local.xMax(), local.yMax()), ToScreen(t, local.xMax(), local.yMin())};
    // Picture rows count down, local y counts up.
    const std::array<Vector2, 4> uvs{Vector2{uv.xMin(), uv.yMax()}, Vector2{uv.xMin(), uv.yMin()},
                                     Vector2{uv.xMax(), uv.yMin()}, Vector2{uv.xMax(), uv.yMax()}};
    r.DrawTextureQuad(tex, corners, uvs, tint);
}

void UIDrawSliced(Renderer2D& r, const Transform& t, TextureRef tex, const Rect& local, UISlice lb, const Rect& source,
                  UISlice sb, Color tint, bool fillCenter)
{
    if (local.empty() || !tex) {
        return;
    }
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
    const float us[4] = {source.xMin() / tw, (source.xMin() + sb.left) / tw, (source.xMax() - sb.right) / tw,
                         source.xMax() / tw};
    const float vs[4] = {source.yMax() / th, (source.yMax() - sb.bottom) / th, (source.yMin() + sb.top) / th,
                         source.yMin() / th};
    std::vector<Vertex2D> verts;
    verts.reserve(16);
    for (int j = 0; j < 4; ++j) {
        for (int i = 0; i < 4; ++i) {
            verts.push_back({ToScreen(t, xs[i], ys[j]), {us[i], vs[j]}, tint});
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
            idx.insert(idx.end(), {a, a + 4, a + 5, a, a + 5, a + 1});
        }
    }
    r.DrawGeometry(tex, verts, idx);
}

}  // namespace Engine
