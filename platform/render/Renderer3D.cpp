#include "platform/render/Renderer3D.h"

#include "platform/render/RenderTarget.h"
#include "platform/render/TextureWrap.h"
#include "platform/render/TriangleGuard.h"

#include <SDL.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>

namespace Engine {
namespace {

// A vertex on its way through the pipeline: view space, lit colour, fog.
// Light and fog are worked out only for vertices of triangles that are
// drawn; `plain` ones need no clipping and keep their screen position.
struct ViewVertex {
    Vector3 view;
    float u = 0.0f;
    float v = 0.0f;
    Color color;
    float fog = 0.0f;
    float sx = 0.0f;
    float sy = 0.0f;
    bool plain = false;
    bool shaded = false;
};

ViewVertex Mix(const ViewVertex& a, const ViewVertex& b, float t)
{
    return {Vector3::LerpUnclamped(a.view, b.view, t), a.u + (b.u - a.u) * t, a.v + (b.v - a.v) * t,
            Color::LerpUnclamped(a.color, b.color, t), a.fog + (b.fog - a.fog) * t};
}

// A polygon on its way through the clip planes: a triangle gains at most
// one corner a plane, and there are five planes.
constexpr int kMaxPolygon = 8;

// Keeps the part of a convex polygon where `inside` (a signed distance) is
// not negative.
template <typename Distance>
int ClipPolygon(const ViewVertex* in, int n, ViewVertex* out, Distance inside)
{
    int m = 0;
    for (int i = 0; i < n; ++i) {
        const ViewVertex& a = in[i];
        const ViewVertex& b = in[(i + 1) % n];
        const float da = inside(a.view);
        const float db = inside(b.view);
        if (da >= 0.0f) {
            out[m++] = a;
        }
        if ((da >= 0.0f) != (db >= 0.0f) && m < kMaxPolygon) {
            out[m++] = Mix(a, b, da / (da - db));
        }
        if (m >= kMaxPolygon) {
            break;
        }
    }
    return m;
}

// The software rasteriser works in fixed point and overflows on corners far
// off screen (a triangle cut at the near plane right under the camera
// projects to hundreds of thousands of pixels), which reads pictures out of
// bounds. Corners are kept within a band of this many half-screens around
// the centre; the band is wide, so few triangles are cut.
constexpr float kGuardBand = 3.0f;

int ClipTriangle(const ViewVertex (&tri)[3], float zNear, float tx, float ty, ViewVertex (&out)[kMaxPolygon])
{
    ViewVertex tmp[kMaxPolygon];
    int n = ClipPolygon(tri, 3, out, [&](const Vector3& p) { return p.z - zNear; });
    const float gx = tx * kGuardBand;
    const float gy = ty * kGuardBand;
    bool inBand = true;
    for (int i = 0; i < n && inBand; ++i) {
        const Vector3& p = out[i].view;
        inBand = std::abs(p.x) <= p.z * gx && std::abs(p.y) <= p.z * gy;
    }
    if (inBand || n < 3) {
        return n;
    }
    n = ClipPolygon(out, n, tmp, [&](const Vector3& p) { return p.z * gx - p.x; });
    n = ClipPolygon(tmp, n, out, [&](const Vector3& p) { return p.z * gx + p.x; });
    n = ClipPolygon(out, n, tmp, [&](const Vector3& p) { return p.z * gy - p.y; });
    n = ClipPolygon(tmp, n, out, [&](const Vector3& p) { return p.z * gy + p.y; });
    return n;
}

struct Projector {
    float sx = 1.0f;  // view x / z to pixels
    float sy = 1.0f;
    float cx = 0.0f;  // viewport centre, top-left pixels
    float cy = 0.0f;

    Projector(const CameraView& cam)
    {
        const Rect r = cam.pixelRect();
        const float t = std::tan(cam.fieldOfView * std::numbers::pi_v<float> / 360.0f);
        const float aspect = cam.aspect();
        sx = r.width * 0.5f / (t * aspect);
        sy = r.height * 0.5f / t;
        cx = r.x + r.width * 0.5f;
        cy = static_cast<float>(cam.targetHeight) - (r.y + r.height * 0.5f);
    }
    // Screen y grows downwards here, so view y is negated.
    float X(const Vector3& v) const { return cx + v.x / v.z * sx; }
    float Y(const Vector3& v) const { return cy - v.y / v.z * sy; }
};

// Written so that a NaN (a degenerate normal) comes out black, not undefined.
std::uint8_t Byte(float x) { return static_cast<std::uint8_t>((x > 0.0f ? (x < 1.0f ? x : 1.0f) : 0.0f) * 255.0f + 0.5f); }

Color32 Bytes(const Color& c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

Color32 Final(const ViewVertex& v, bool textured, const FogSettings& fog)
{
    if (textured) {
        return Bytes(v.color);
    }
    Color c = Color::Lerp(v.color, fog.color, v.fog);
    c.a = v.color.a;
    return Bytes(c);
}

Color32 FogOverlay(const ViewVertex& v, const FogSettings& fog)
{
    Color c = fog.color;
    c.a = std::clamp(v.fog, 0.0f, 1.0f) * v.color.a;
    return Bytes(c);
}

// SDL can only multiply a picture by the vertex colour, so fog (a blend
// towards the fog colour) fits into it only as a tint that brings the
// picture's mean colour where the fog would take it. That is close while
// the fog is thin and the tint needs no brightening past white; thicker fog
// keeps its own blended layer.
constexpr float kMaxFoldedFog = 0.3f;

bool FoldFog(const ViewVertex& v, const Color& average, const FogSettings& fog, Color32& out)
{
    if (v.fog > kMaxFoldedFog) {
        return false;
    }
    const float keep = 1.0f - v.fog;
    const float avg[3] = {average.r, average.g, average.b};
    const float col[3] = {v.color.r, v.color.g, v.color.b};
    const float fogc[3] = {fog.color.r, fog.color.g, fog.color.b};
    float tint[3];
    for (int i = 0; i < 3; ++i) {
        const float want = std::min(col[i], 1.0f) * avg[i] * keep + fogc[i] * v.fog;
        if (avg[i] < 1.0f / 255.0f) {
            if (want > 1.0f / 255.0f) {
                return false;
            }
            tint[i] = 0.0f;
            continue;
        }
        tint[i] = want / avg[i];
        if (tint[i] > 1.0f + 1.0f / 255.0f) {
            return false;
        }
    }
    out = Bytes({tint[0], tint[1], tint[2], v.color.a});
    return true;
}

// SDL fills a triangle of one colour with plain stores, but spends several
// divisions a pixel on one whose corners differ. Where the corners are this
// close, or the triangle covers only a few pixels, the gradient cannot be
// seen, so the triangle takes its mean colour.
constexpr int kUnseenSpread = 6;       // per channel, out of 255
constexpr float kUnseenArea = 24.0f;  // pixels

void FlattenIfUnseen(ScreenTriangle& t)
{
    auto& v = t.v;
    if (v[0].color == v[1].color && v[1].color == v[2].color) {
        return;
    }
    const auto spread = [&](auto channel) {
        const int a = channel(v[0].color), b = channel(v[1].color), c = channel(v[2].color);
        return std::max({a, b, c}) - std::min({a, b, c});
    };
    const int most = std::max({spread([](Color32 c) { return int{c.r}; }), spread([](Color32 c) { return int{c.g}; }),
                               spread([](Color32 c) { return int{c.b}; }), spread([](Color32 c) { return int{c.a}; })});
    const float area =
        0.5f * std::abs((v[1].x - v[0].x) * (v[2].y - v[0].y) - (v[1].y - v[0].y) * (v[2].x - v[0].x));
    if (most > kUnseenSpread && area > kUnseenArea) {
        return;
    }
    const auto mean = [](int a, int b, int c) { return static_cast<std::uint8_t>((a + b + c + 1) / 3); };
    const Color32 m{mean(v[0].color.r, v[1].color.r, v[2].color.r), mean(v[0].color.g, v[1].color.g, v[2].color.g),
                    mean(v[0].color.b, v[1].color.b, v[2].color.b), mean(v[0].color.a, v[1].color.a, v[2].color.a)};
    v[0].color = v[1].color = v[2].color = m;
}

// SDL maps a picture across a triangle linearly on screen, which bends its
// lines where two triangles of a receding face meet. Edges that span much
// depth and many pixels are halved until the bend cannot be seen. Whether
// an edge is halved depends on that edge alone, and its middle is the same
// from either end, so neighbours cut their common edge alike and no cracks
// open between them.
constexpr float kMaxEdgeDepthRatio = 1.25f;
constexpr float kMinSplitPixels = 24.0f;
constexpr int kMaxSplitDepth = 6;

ViewVertex Middle(const ViewVertex& a, const ViewVertex& b)
{
    ViewVertex m;
    m.view = (a.view + b.view) * 0.5f;
    m.u = (a.u + b.u) * 0.5f;
    m.v = (a.v + b.v) * 0.5f;
    m.color = (a.color + b.color) * 0.5f;
    m.fog = (a.fog + b.fog) * 0.5f;
    m.shaded = true;
    return m;
}

bool SplitsEdge(const ViewVertex& a, const ViewVertex& b)
{
    const float lo = std::min(a.view.z, b.view.z);
    const float hi = std::max(a.view.z, b.view.z);
    return hi > lo * kMaxEdgeDepthRatio && std::abs(a.sx - b.sx) + std::abs(a.sy - b.sy) > kMinSplitPixels;
}

template <typename Projection, typename Emit>
void Subdivide(const ViewVertex& a, const ViewVertex& b, const ViewVertex& c, const Projection& proj, Emit& emit,
               int level)
{
    const bool ab = level < kMaxSplitDepth && SplitsEdge(a, b);
    const bool bc = level < kMaxSplitDepth && SplitsEdge(b, c);
    const bool ca = level < kMaxSplitDepth && SplitsEdge(c, a);
    if (!ab && !bc && !ca) {
        emit(a, b, c);
        return;
    }
    const auto mid = [&](const ViewVertex& p, const ViewVertex& q) {
        ViewVertex m = Middle(p, q);
        m.sx = proj.X(m.view);
        m.sy = proj.Y(m.view);
        return m;
    };
    const int next = level + 1;
    if (ab && bc && ca) {
        const ViewVertex mab = mid(a, b), mbc = mid(b, c), mca = mid(c, a);
        Subdivide(a, mab, mca, proj, emit, next);
        Subdivide(mab, b, mbc, proj, emit, next);
        Subdivide(mca, mbc, c, proj, emit, next);
        Subdivide(mab, mbc, mca, proj, emit, next);
        return;
    }
    // One or two edges: turn the corners so the first split edge starts at p.
    const ViewVertex* v[3] = {&a, &b, &c};
    const bool split[3] = {ab, bc, ca};
    int first = 0;
    while (!split[first] || (split[(first + 2) % 3] && !split[(first + 1) % 3])) {
        first = (first + 1) % 3;
    }
    const ViewVertex& p = *v[first];
    const ViewVertex& q = *v[(first + 1) % 3];
    const ViewVertex& r = *v[(first + 2) % 3];
    const ViewVertex mpq = mid(p, q);
    if (split[(first + 1) % 3]) {
        // Edges p-q and q-r.
        const ViewVertex mqr = mid(q, r);
        Subdivide(p, mpq, mqr, proj, emit, next);
        Subdivide(mpq, q, mqr, proj, emit, next);
        Subdivide(p, mqr, r, proj, emit, next);
        return;
    }
    Subdivide(p, mpq, r, proj, emit, next);
    Subdivide(mpq, q, r, proj, emit, next);
}

struct SortKey {
    int queue = 0;
    int layer = 0;
    int order = 0;
    float depth = 0.0f;
    std::uint32_t index = 0;
};

bool Opaque(const ScreenTriangle& t) { return t.v[0].color.a == 255 && t.v[1].color.a == 255 && t.v[2].color.a == 255; }

bool OneColour(const ScreenTriangle& t) { return t.v[0].color == t.v[1].color && t.v[1].color == t.v[2].color; }

// Two triangles of one opaque colour that together make an upright
// rectangle on screen (sky strips, faces turned square to the camera) are
// cheapest as a plain fill. SDL spots such pairs inside a triangle list too,
// but fills them blended, at several times the cost.
bool AsRectangle(const ScreenTriangle& a, const ScreenTriangle& b, SDL_Rect& out)
{
    if (a.texture || b.texture || !OneColour(a) || !OneColour(b) || !(a.v[0].color == b.v[0].color) || !Opaque(a)) {
        return false;
    }
    float xs[2];
    float ys[2];
    int nx = 0;
    int ny = 0;
    const auto note = [](float (&vals)[2], int& n, float x) {
        for (int i = 0; i < n; ++i) {
            if (vals[i] == x) {
                return true;
            }
        }
        if (n == 2) {
            return false;
        }
        vals[n++] = x;
        return true;
    };
    for (const ScreenTriangle* t : {&a, &b}) {
        for (const ScreenVertex& v : t->v) {
            if (!note(xs, nx, v.x) || !note(ys, ny, v.y)) {
                return false;
            }
        }
    }
    if (nx != 2 || ny != 2) {
        return false;
    }
    // Both halves must lie on opposite sides of the shared diagonal, each
    // with a corner the other lacks, or they overlap instead of tiling.
    const auto cornerMask = [&](const ScreenTriangle& t) {
        int mask = 0;
        for (const ScreenVertex& v : t.v) {
            mask |= 1 << ((v.x == xs[1] ? 1 : 0) + (v.y == ys[1] ? 2 : 0));
        }
        return mask;
    };
    const int ma = cornerMask(a);
    const int mb = cornerMask(b);
    if ((ma | mb) != 0xF || std::popcount(static_cast<unsigned>(ma)) != 3 || std::popcount(static_cast<unsigned>(mb)) != 3) {
        return false;
    }
    // The software fill drops the fractions of the corners; so does this.
    const int px0 = static_cast<int>(std::min(xs[0], xs[1]));
    const int px1 = static_cast<int>(std::max(xs[0], xs[1]));
    const int py0 = static_cast<int>(std::min(ys[0], ys[1]));
    const int py1 = static_cast<int>(std::max(ys[0], ys[1]));
    out = {px0, py0, px1 - px0, py1 - py0};
    return true;
}

// Whether the fills that open the list, paired as Draw pairs them, paint
// every pixel of the target: then nothing under them can show.
bool OpensWithFullCover(std::span<const ScreenTriangle> triangles, int width, int height)
{
    int covered = 0;
    for (std::size_t i = 0; i + 1 < triangles.size() && covered < height; i += 2) {
        SDL_Rect r;
        if (!AsRectangle(triangles[i], triangles[i + 1], r) || r.w <= 0 || r.h <= 0 || r.x > 0 ||
            r.x + r.w < width || r.y > covered) {
            return false;
        }
        covered = std::max(covered, r.y + r.h);
    }
    return covered >= height;
}

}  // namespace

// Buffers that live across frames so that a warm frame allocates nothing.
struct Renderer3D::Scratch {
    std::vector<ViewVertex> verts;
    std::vector<ScreenTriangle> unsorted;
    std::vector<SortKey> keys;
    std::vector<SDL_Vertex> batch;
};

Renderer3D::Renderer3D() : scratch_(std::make_unique<Scratch>()) {}
Renderer3D::~Renderer3D() = default;

void Renderer3D::BuildBackground(const CameraView& camera, const WorldLook& look, std::vector<ScreenTriangle>& out)
{
    const Rect r = camera.pixelRect();
    if (r.empty() || camera.clearFlags == CameraClearFlags::Nothing) {
        return;
    }
    const float top = static_cast<float>(camera.targetHeight) - r.yMax();
    const auto quad = [&](float y0, float y1, Color c0, Color c1) {
        const Color32 a = c0.ToColor32();
        const Color32 b = c1.ToColor32();
        const ScreenVertex tl{r.xMin(), y0, 0, 0, a};
        const ScreenVertex tr{r.xMax(), y0, 0, 0, a};
        const ScreenVertex bl{r.xMin(), y1, 0, 0, b};
        const ScreenVertex br{r.xMax(), y1, 0, 0, b};
        out.push_back({{tl, tr, br}, 0, 0.0f, RenderQueue::kBackground});
        out.push_back({{tl, br, bl}, 0, 0.0f, RenderQueue::kBackground});
    };
    if (camera.clearFlags == CameraClearFlags::SolidColor || !look.sky.enabled) {
        Color c = camera.backgroundColor;
        c.a = 1.0f;
        quad(top, top + r.height, c, c);
        return;
    }
    // Strips of one colour each from the top of the viewport down, the
    // colour that of the ray through the strip's middle. One colour a strip
    // lets Draw fill it as a rectangle; thin strips keep the steps invisible.
    const int strips = std::clamp(static_cast<int>(std::ceil(r.height / 4.0f)), 8, 512);
    for (int i = 0; i < strips; ++i) {
        const float mid = (static_cast<float>(i) + 0.5f) / static_cast<float>(strips);
        const Color c = look.sky.Evaluate(camera.ViewportDirection(0.5f, 1.0f - mid).y);
        const float y0 = top + r.height * static_cast<float>(i) / static_cast<float>(strips);
        const float y1 = top + r.height * static_cast<float>(i + 1) / static_cast<float>(strips);
        quad(y0, y1, c, c);
    }
}

void Renderer3D::BuildTriangles(const CameraView& camera, const WorldLook& look, std::span<const MeshDraw> draws,
                                std::vector<ScreenTriangle>& out)
{
    Scratch scratch;
    Build(camera, look, draws, out, scratch);
}

void Renderer3D::Build(const CameraView& camera, const WorldLook& look, std::span<const MeshDraw> draws,
                       std::vector<ScreenTriangle>& out, Scratch& scratch)
{
    const Matrix4x4 worldToView = camera.worldToCameraMatrix();
    const Projector proj(camera);
    const float zNear = std::max(1e-3f, camera.nearClipPlane);
    const float zFar = std::max(zNear, camera.farClipPlane);
    const float ty = std::tan(camera.fieldOfView * std::numbers::pi_v<float> / 360.0f);
    const float tx = ty * camera.aspect();
    const FogSettings& fog = look.fog;
    const Vector3 toLight = -look.light.direction.normalized();
    const Color sun = look.light.color * look.light.intensity;
    const float guardX = tx * kGuardBand;
    const float guardY = ty * kGuardBand;

    std::vector<ViewVertex>& verts = scratch.verts;
    std::vector<ScreenTriangle>& tris = scratch.unsorted;
    tris.clear();

    for (const MeshDraw& d : draws) {
        if (!d.mesh || d.mesh->vertices.empty() || d.color.a <= 0.0f) {
            continue;
        }
        Matrix4x4 model = d.localToWorld;
        if (d.billboard) {
            const Vector3 s{Vector3{model.m[0][0], model.m[1][0], model.m[2][0]}.magnitude(),
                            Vector3{model.m[0][1], model.m[1][1], model.m[2][1]}.magnitude(),
                            Vector3{model.m[0][2], model.m[1][2], model.m[2][2]}.magnitude()};
            model = Matrix4x4::TRS(model.translation(), camera.rotation, s);
        }
        const bool bent = d.curved && look.bend.enabled;

        // Whole-mesh rejection on a bounding sphere.
        const Bounds& b = d.mesh->bounds();
        Vector3 centre = model.MultiplyPoint3x4(b.center);
        if (bent) {
            centre += look.bend.Offset(centre);
        }
        const float maxScale = std::max({Vector3{model.m[0][0], model.m[1][0], model.m[2][0]}.magnitude(),
                                         Vector3{model.m[0][1], model.m[1][1], model.m[2][1]}.magnitude(),
                                         Vector3{model.m[0][2], model.m[1][2], model.m[2][2]}.magnitude()});
        float radius = b.size().magnitude() * 0.5f * maxScale;
        if (bent) {
            // The bend grows with the square of the distance from the pivot,
            // so inside the sphere it differs from the centre's by at most
            // this much; the bent mesh stays within the widened sphere.
            const Vector3 rel = model.MultiplyPoint3x4(b.center) - look.bend.pivot;
            const float alongZ = 2.0f * std::abs(rel.z) * radius + radius * radius;
            const float alongX = 2.0f * std::abs(rel.x) * radius + radius * radius;
            const float dx = CurveBend::kScale * std::abs(look.bend.xBend) * alongZ;
            const float dy = CurveBend::kScale * (std::abs(look.bend.yBend) * alongZ + std::abs(look.bend.zBend) * alongX);
            radius += std::sqrt(dx * dx + dy * dy);
        }
        const Vector3 vc = worldToView.MultiplyPoint3x4(centre);
        if (vc.z + radius < zNear || vc.z - radius > zFar) {
            continue;
        }
        const float reach = vc.z + radius;
        if (vc.x - radius > reach * tx || vc.x + radius < -reach * tx || vc.y - radius > reach * ty ||
            vc.y + radius < -reach * ty) {
            continue;
        }

        const Matrix4x4 normalMatrix = model.inverse().transpose();
        const Matrix4x4 modelView = worldToView * model;
        const bool textured = static_cast<bool>(d.texture);
        const TextureTone* tone = textured && fog.enabled ? Textures::Tone(d.texture.id) : nullptr;
        const auto& source = d.mesh->vertices;
        const bool wraps = textured && (d.textureOffset.x != 0.0f || d.textureOffset.y != 0.0f);
        const float offsetU = wraps ? TextureWrap::Repeat(d.textureOffset.x) : 0.0f;
        const float offsetV = wraps ? TextureWrap::Repeat(d.textureOffset.y) : 0.0f;
        verts.clear();
        for (const MeshVertex& mv : source) {
            ViewVertex v;
            if (bent) {
                Vector3 w = model.MultiplyPoint3x4(mv.position);
                w += look.bend.Offset(w);
                v.view = worldToView.MultiplyPoint3x4(w);
            } else {
                v.view = modelView.MultiplyPoint3x4(mv.position);
            }
            v.u = mv.uv.x + offsetU;
            v.v = mv.uv.y + offsetV;
            const Vector3& p = v.view;
            v.plain = p.z >= zNear && std::abs(p.x) <= p.z * guardX && std::abs(p.y) <= p.z * guardY;
            if (v.plain) {
                v.sx = proj.X(p);
                v.sy = proj.Y(p);
            }
            verts.push_back(v);
        }
        const auto shade = [&](std::uint32_t i) {
            ViewVertex& v = verts[i];
            if (v.shaded) {
                return;
            }
            v.shaded = true;
            if (d.lit) {
                // Same sum as DirectionalLight::Shade, with the light's direction normalised once.
                const float diffuse =
                    std::max(0.0f, Vector3::Dot(normalMatrix.MultiplyVector(source[i].normal).normalized(), toLight));
                v.color = d.color * (look.light.ambient + sun * diffuse);
                v.color.a = d.color.a;
            } else {
                v.color = d.color;
            }
            v.fog = d.fogged ? fog.Factor(v.view.magnitude()) : 0.0f;
        };

        const auto& idx = d.mesh->indices;
        for (std::size_t t = 0; t + 2 < idx.size(); t += 3) {
            const std::uint32_t i0 = idx[t], i1 = idx[t + 1], i2 = idx[t + 2];
            if (i0 >= verts.size() || i1 >= verts.size() || i2 >= verts.size()) {
                continue;
            }
            const ViewVertex &va = verts[i0], &vb = verts[i1], &vc3 = verts[i2];
            const Vector3 &a = va.view, &bb = vb.view, &c = vc3.view;
            if ((a.z < zNear && bb.z < zNear && c.z < zNear) || (a.z > zFar && bb.z > zFar && c.z > zFar)) {
                continue;
            }
            // Entirely outside one side of the view.
            const auto outside = [&](auto test) { return test(a) && test(bb) && test(c); };
            if (outside([&](const Vector3& q) { return q.x > q.z * tx; }) ||
                outside([&](const Vector3& q) { return q.x < -q.z * tx; }) ||
                outside([&](const Vector3& q) { return q.y > q.z * ty; }) ||
                outside([&](const Vector3& q) { return q.y < -q.z * ty; })) {
                continue;
            }
            const bool plain = va.plain && vb.plain && vc3.plain;
            // Clockwise on screen (y down: positive area) faces the camera.
            if (plain && !d.doubleSided &&
                (vb.sx - va.sx) * (vc3.sy - va.sy) - (vb.sy - va.sy) * (vc3.sx - va.sx) <= 0.0f) {
                continue;
            }
            shade(i0);
            shade(i1);
            shade(i2);
            ViewVertex poly[kMaxPolygon];
            int n = 3;
            if (plain) {
                poly[0] = verts[i0];
                poly[1] = verts[i1];
                poly[2] = verts[i2];
            } else {
                const ViewVertex tri[3] = {verts[i0], verts[i1], verts[i2]};
                n = ClipTriangle(tri, zNear, tx, ty, poly);
                if (n < 3) {
                    continue;
                }
            }
            float depth = 0.0f;
            for (int i = 0; i < n; ++i) {
                ViewVertex& q = poly[i];
                if (!q.plain) {
                    q.sx = proj.X(q.view);
                    q.sy = proj.Y(q.view);
                }
                depth += q.view.z;
            }
            depth /= static_cast<float>(n);
            if (!plain && !d.doubleSided &&
                (poly[1].sx - poly[0].sx) * (poly[2].sy - poly[0].sy) -
                        (poly[1].sy - poly[0].sy) * (poly[2].sx - poly[0].sx) <=
                    0.0f) {
                continue;
            }
            const auto emit = [&](const ViewVertex& p0, const ViewVertex& p1, const ViewVertex& p2) {
                const ViewVertex* corner[3] = {&p0, &p1, &p2};
                ScreenTriangle st{{}, textured ? d.texture.id : 0u, depth, d.queue, d.sortingLayer, d.sortingOrder};
                for (int i = 0; i < 3; ++i) {
                    const ViewVertex& q = *corner[i];
                    st.v[i] = {q.sx, q.sy, q.u, q.v, Final(q, textured, fog)};
                }
                // Thin fog goes into the picture's tint; thicker fog, or a
                // picture whose tone is unknown, gets a blended layer over it.
                const float f = std::max({p0.fog, p1.fog, p2.fog});
                bool overlay = false;
                if (textured && fog.enabled && f > 0.004f) {
                    Color32 tinted[3];
                    bool folded = tone != nullptr;
                    for (int i = 0; i < 3 && folded; ++i) {
                        folded = FoldFog(*corner[i], tone->average, fog, tinted[i]);
                    }
                    for (int i = 0; i < 3 && folded; ++i) {
                        st.v[i].color = tinted[i];
                    }
                    overlay = !folded;
                }
                FlattenIfUnseen(st);
                if (wraps) {
                    TextureWrap::Split(st, tris);
                } else {
                    tris.push_back(st);
                }
                if (overlay) {
                    ScreenTriangle ov = st;
                    ov.texture = 0;
                    for (int i = 0; i < 3; ++i) {
                        ov.v[i].color = FogOverlay(*corner[i], fog);
                    }
                    FlattenIfUnseen(ov);
                    tris.push_back(ov);
                }
            };
            for (int i = 1; i + 1 < n; ++i) {
                if (textured) {
                    Subdivide(poly[0], poly[i], poly[i + 1], proj, emit, 0);
                } else {
                    emit(poly[0], poly[i], poly[i + 1]);
                }
            }
        }
    }

    // Sorting small keys rather than whole triangles; the index keeps equal
    // depths in submission order, so a fog layer stays above its triangle.
    std::vector<SortKey>& keys = scratch.keys;
    keys.clear();
    for (std::uint32_t i = 0; i < tris.size(); ++i) {
        keys.push_back({tris[i].queue, tris[i].sortingLayer, tris[i].sortingOrder, tris[i].depth, i});
    }
    std::sort(keys.begin(), keys.end(), [](const SortKey& x, const SortKey& y) {
        if (x.queue != y.queue) {
            return x.queue < y.queue;
        }
        if (x.layer != y.layer) {
            return x.layer < y.layer;
        }
        if (x.order != y.order) {
            return x.order < y.order;
        }
        if (x.depth != y.depth) {
            return x.depth > y.depth;
        }
        return x.index < y.index;
    });
    out.reserve(out.size() + keys.size());
    for (const SortKey& k : keys) {
        out.push_back(tris[k.index]);
    }
}

void Renderer3D::Draw(RenderTarget& target, std::span<const ScreenTriangle> triangles)
{
    Scratch scratch;
    DrawWith(target, triangles, scratch);
}

void Renderer3D::DrawWith(RenderTarget& target, std::span<const ScreenTriangle> triangles, Scratch& scratch)
{
    // Opaque triangles go without blending: SDL's software renderer blends
    // a triangle by filling a picture of its own and copying that over.
    // A sky over the whole target makes the frame's clear a wasted fill.
    if (OpensWithFullCover(triangles, target.width(), target.height())) {
        target.DropClear();
    }
    SDL_Renderer* sdl = target.sdl();
    std::vector<SDL_Vertex>& batch = scratch.batch;
    batch.clear();
    std::uint32_t batchTexture = 0;
    bool batchOpaque = false;
    const auto flush = [&]() {
        if (batch.empty()) {
            return;
        }
        if (!batchTexture) {
            if (TriangleGuard(target.width(), target.height()).Apply(batch)) {
                SDL_SetRenderDrawBlendMode(sdl, batchOpaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                SDL_RenderGeometry(sdl, nullptr, batch.data(), static_cast<int>(batch.size()), nullptr, 0);
            }
        } else if (SDL_Texture* tex = target.Resolve(TextureRef{batchTexture, 1, 1})) {
            int tw = 0;
            int th = 0;
            if (SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th) != 0 ||
                !TriangleGuard(target.width(), target.height(), tw, th).Apply(batch)) {
                batch.clear();
                return;
            }
            const TextureTone* tone = Textures::Tone(batchTexture);
            const bool solid = batchOpaque && tone && tone->opaque;
            if (solid) {
                SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
            }
            SDL_RenderGeometry(sdl, tex, batch.data(), static_cast<int>(batch.size()), nullptr, 0);
            if (solid) {
                // The 2D side draws the same picture with its alpha.
                SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
            }
        }
        batch.clear();
    };
    for (std::size_t i = 0; i < triangles.size(); ++i) {
        const ScreenTriangle& t = triangles[i];
        SDL_Rect rect;
        if (i + 1 < triangles.size() && AsRectangle(t, triangles[i + 1], rect)) {
            flush();
            if (rect.w > 0 && rect.h > 0) {
                SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
                SDL_SetRenderDrawColor(sdl, t.v[0].color.r, t.v[0].color.g, t.v[0].color.b, 255);
                SDL_RenderFillRect(sdl, &rect);
            }
            ++i;
            continue;
        }
        const bool opaque = Opaque(t);
        if (t.texture != batchTexture || opaque != batchOpaque) {
            flush();
            batchTexture = t.texture;
            batchOpaque = opaque;
        }
        for (const ScreenVertex& v : t.v) {
            batch.push_back({{v.x, v.y}, {v.color.r, v.color.g, v.color.b, v.color.a}, {v.u, v.v}});
        }
    }
    flush();
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
}

void Renderer3D::Render(RenderTarget& target, const CameraView& camera, const WorldLook& look)
{
    // The camera projects into whatever size the target has this frame.
    CameraView cam = camera;
    cam.targetWidth = target.width();
    cam.targetHeight = target.height();
    frame_.clear();
    BuildBackground(cam, look, frame_);
    Build(cam, look, draws_, frame_, *scratch_);
    DrawWith(target, frame_, *scratch_);
}

}  // namespace Engine
