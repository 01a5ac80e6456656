#include "platform/render/Renderer3D.h"

#include "platform/render/RenderTarget.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine {
namespace {

// A vertex on its way through the pipeline: view space, lit colour, fog.
struct ViewVertex {
    Vector3 view;
    float u = 0.0f;
    float v = 0.0f;
    Color color;
    float fog = 0.0f;
};

ViewVertex Mix(const ViewVertex& a, const ViewVertex& b, float t)
{
    return {Vector3::LerpUnclamped(a.view, b.view, t), a.u + (b.u - a.u) * t, a.v + (b.v - a.v) * t,
            Color::LerpUnclamped(a.color, b.color, t), a.fog + (b.fog - a.fog) * t};
}

// Keeps the part of a triangle in front of the near plane: none, a
// triangle or a quad.
int ClipNear(const ViewVertex (&in)[3], float zNear, ViewVertex (&out)[4])
{
    int n = 0;
    for (int i = 0; i < 3; ++i) {
        const ViewVertex& a = in[i];
        const ViewVertex& b = in[(i + 1) % 3];
        const bool aIn = a.view.z >= zNear;
        const bool bIn = b.view.z >= zNear;
        if (aIn) {
            out[n++] = a;
        }
        if (aIn != bIn) {
            const float t = (zNear - a.view.z) / (b.view.z - a.view.z);
            out[n++] = Mix(a, b, t);
        }
    }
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

Color32 Final(const ViewVertex& v, bool textured, const FogSettings& fog)
{
    if (textured) {
        return v.color.ToColor32();
    }
    Color c = Color::Lerp(v.color, fog.color, v.fog);
    c.a = v.color.a;
    return c.ToColor32();
}

Color32 FogOverlay(const ViewVertex& v, const FogSettings& fog)
{
    Color c = fog.color;
    c.a = std::clamp(v.fog, 0.0f, 1.0f) * v.color.a;
    return c.ToColor32();
}

struct Keyed {
    ScreenTriangle tri;
    std::uint32_t order = 0;
};

}  // namespace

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
    // Strips from the top of the viewport down; the colour follows the
    // elevation of the ray through each strip edge.
    constexpr int kStrips = 32;
    Color prev = look.sky.Evaluate(camera.ViewportDirection(0.5f, 1.0f).y);
    for (int i = 1; i <= kStrips; ++i) {
        const float vy = 1.0f - static_cast<float>(i) / kStrips;
        const Color next = look.sky.Evaluate(camera.ViewportDirection(0.5f, vy).y);
        const float y0 = top + r.height * static_cast<float>(i - 1) / kStrips;
        const float y1 = top + r.height * static_cast<float>(i) / kStrips;
        quad(y0, y1, prev, next);
        prev = next;
    }
}

void Renderer3D::BuildTriangles(const CameraView& camera, const WorldLook& look, std::span<const MeshDraw> draws,
                                std::vector<ScreenTriangle>& out)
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

    std::vector<Keyed> keyed;
    std::vector<ViewVertex> verts;
    std::uint32_t order = 0;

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
        const float radius = b.size().magnitude() * 0.5f * maxScale;
        const Vector3 vc = worldToView.MultiplyPoint3x4(centre);
        if (vc.z + radius < zNear || vc.z - radius > zFar) {
            continue;
        }
        // Bending moves far parts much more than the centre; only test the
        // sides when the mesh is not bent.
        if (!bent) {
            const float reach = vc.z + radius;
            if (vc.x - radius > reach * tx || vc.x + radius < -reach * tx || vc.y - radius > reach * ty ||
                vc.y + radius < -reach * ty) {
                continue;
            }
        }

        const Matrix4x4 normalMatrix = model.inverse().transpose();
        const bool textured = static_cast<bool>(d.texture);
        verts.clear();
        verts.reserve(d.mesh->vertices.size());
        for (const MeshVertex& mv : d.mesh->vertices) {
            Vector3 w = model.MultiplyPoint3x4(mv.position);
            if (bent) {
                w += look.bend.Offset(w);
            }
            ViewVertex v;
            v.view = worldToView.MultiplyPoint3x4(w);
            v.u = mv.uv.x;
            v.v = mv.uv.y;
            if (d.lit) {
                // Same sum as DirectionalLight::Shade, with the light's direction normalised once.
                const float diffuse = std::max(0.0f, Vector3::Dot(normalMatrix.MultiplyVector(mv.normal).normalized(), toLight));
                v.color = d.color * (look.light.ambient + sun * diffuse);
                v.color.a = d.color.a;
            } else {
                v.color = d.color;
            }
            v.fog = d.fogged ? fog.Factor(v.view.magnitude()) : 0.0f;
            verts.push_back(v);
        }

        const auto& idx = d.mesh->indices;
        for (std::size_t t = 0; t + 2 < idx.size(); t += 3) {
            if (idx[t] >= verts.size() || idx[t + 1] >= verts.size() || idx[t + 2] >= verts.size()) {
                continue;
            }
            const ViewVertex tri[3] = {verts[idx[t]], verts[idx[t + 1]], verts[idx[t + 2]]};
            const Vector3 &a = tri[0].view, &bb = tri[1].view, &c = tri[2].view;
            if ((a.z < zNear && bb.z < zNear && c.z < zNear) || (a.z > zFar && bb.z > zFar && c.z > zFar)) {
                continue;
            }
            // Entirely outside one side of the view.
            const auto outside = [&](auto test) { return test(a) && test(bb) && test(c); };
            if (outside([&](const Vector3& p) { return p.x > p.z * tx; }) ||
                outside([&](const Vector3& p) { return p.x < -p.z * tx; }) ||
                outside([&](const Vector3& p) { return p.y > p.z * ty; }) ||
                outside([&](const Vector3& p) { return p.y < -p.z * ty; })) {
                continue;
            }
            ViewVertex poly[4];
            const int n = ClipNear(tri, zNear, poly);
            if (n < 3) {
                continue;
            }
            ScreenVertex sv[4];
            float depth = 0.0f;
            for (int i = 0; i < n; ++i) {
                sv[i] = {proj.X(poly[i].view), proj.Y(poly[i].view), poly[i].u, poly[i].v, Final(poly[i], textured, fog)};
                depth += poly[i].view.z;
            }
            depth /= static_cast<float>(n);
            // Clockwise on screen (y down: positive area) faces the camera.
            const float area = (sv[1].x - sv[0].x) * (sv[2].y - sv[0].y) - (sv[1].y - sv[0].y) * (sv[2].x - sv[0].x);
            if (!d.doubleSided && area <= 0.0f) {
                continue;
            }
            for (int i = 1; i + 1 < n; ++i) {
                ScreenTriangle st{{sv[0], sv[i], sv[i + 1]}, textured ? d.texture.id : 0u, depth, d.queue};
                keyed.push_back({st, order++});
                if (textured && fog.enabled) {
                    const float f = std::max({poly[0].fog, poly[i].fog, poly[i + 1].fog});
                    if (f > 0.004f) {
                        ScreenTriangle ov = st;
                        ov.texture = 0;
                        ov.v[0].color = FogOverlay(poly[0], fog);
                        ov.v[1].color = FogOverlay(poly[i], fog);
                        ov.v[2].color = FogOverlay(poly[i + 1], fog);
                        keyed.push_back({ov, order++});
                    }
                }
            }
        }
    }

    std::sort(keyed.begin(), keyed.end(), [](const Keyed& x, const Keyed& y) {
        if (x.tri.queue != y.tri.queue) {
            return x.tri.queue < y.tri.queue;
        }
        if (x.tri.depth != y.tri.depth) {
            return x.tri.depth > y.tri.depth;
        }
        return x.order < y.order;
    });
    out.reserve(out.size() + keyed.size());
    for (const Keyed& k : keyed) {
        out.push_back(k.tri);
    }
}

void Renderer3D::Draw(RenderTarget& target, std::span<const ScreenTriangle> triangles)
{
    std::vector<SDL_Vertex> batch;
    batch.reserve(3 * 256);
    std::uint32_t batchTexture = 0;
    const auto flush = [&]() {
        if (batch.empty()) {
            return;
        }
        SDL_Texture* tex = batchTexture ? target.Resolve(TextureRef{batchTexture, 1, 1}) : nullptr;
        if (!batchTexture || tex) {
            SDL_RenderGeometry(target.sdl(), tex, batch.data(), static_cast<int>(batch.size()), nullptr, 0);
        }
        batch.clear();
    };
    for (const ScreenTriangle& t : triangles) {
        if (t.texture != batchTexture) {
            flush();
            batchTexture = t.texture;
        }
        for (const ScreenVertex& v : t.v) {
            batch.push_back({{v.x, v.y}, {v.color.r, v.color.g, v.color.b, v.color.a}, {v.u, v.v}});
        }
    }
    flush();
}

void Renderer3D::Render(RenderTarget& target, const CameraView& camera, const WorldLook& look)
{
    // The camera projects into whatever size the target has this frame.
    CameraView cam = camera;
    cam.targetWidth = target.width();
    cam.targetHeight = target.height();
    scratch_.clear();
    BuildBackground(cam, look, scratch_);
    BuildTriangles(cam, look, draws_, scratch_);
    Draw(target, scratch_);
}

}  // namespace Engine
