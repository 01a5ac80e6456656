/*
 * Builds meshes by appending vertices and indices to two lists, then computing the bounds from the
 * result. The flat shapes are put together from AddFace and AddTriangle, Cylinder and Sphere lay
 * out their own vertex grids, and Coin is a turned Cylinder. AddFace, AddTriangle and Append read
 * the vertex count before they add anything, since their indices must be offset by what is already
 * there. AddFace and AddTriangle derive their normals from the same clockwise order that their
 * triangles use.
 */
#include "platform/render/Mesh.h"

#include "platform/engine/Matrix4x4.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// A flat face from a corner and two edges, split into nu x nv cells. Looking
// at the face from outside, `right` points right and `up` points up, which
// makes every quad wind clockwise.
void AddFace(Mesh& mesh, Vector3 corner, Vector3 right, Vector3 up, int nu, int nv)
{
    // At least one cell each way, or the divisions below would be by zero.
    nu = std::max(1, nu);
    nv = std::max(1, nv);
    // With right = +x and up = +y this gives -z, towards whoever looks at the face.
    const Vector3 normal = Vector3::Cross(up, right).normalized();
    const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    for (int j = 0; j <= nv; ++j) {
        for (int i = 0; i <= nu; ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(nu);
            const float v = static_cast<float>(j) / static_cast<float>(nv);
            // The v coordinate is flipped because the picture's top is v = 0 while the grid is
            // built from the bottom up.
            mesh.vertices.push_back({corner + right * u + up * v, normal, {u, 1.0f - v}});
        }
    }
    // Vertices per row, one more than the cells. With nu = 2 and base = 0 a row is 3, and the
    // second cell has bl 1, br 2, tl 4 and tr 5, giving the triangles 1-4-5 and 1-5-2.
    const auto row = static_cast<std::uint32_t>(nu + 1);
    for (int j = 0; j < nv; ++j) {
        for (int i = 0; i < nu; ++i) {
            const std::uint32_t bl = base + static_cast<std::uint32_t>(j) * row + static_cast<std::uint32_t>(i);
            const std::uint32_t br = bl + 1;
            const std::uint32_t tl = bl + row;
            const std::uint32_t tr = tl + 1;
            mesh.indices.insert(mesh.indices.end(), {bl, tl, tr, bl, tr, br});
        }
    }
}

// The corners must come clockwise as seen from outside, or the normal points inwards. The three
// vertices are not shared with neighbours, so the triangle is shaded flat.
void AddTriangle(Mesh& mesh, Vector3 a, Vector3 b, Vector3 c, Vector2 ua, Vector2 ub, Vector2 uc)
{
    const Vector3 normal = Vector3::Cross(b - a, c - a).normalized();
    const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    mesh.vertices.push_back({a, normal, ua});
    mesh.vertices.push_back({b, normal, ub});
    mesh.vertices.push_back({c, normal, uc});
    mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2});
}

// Angle 0 lies on +x and a quarter turn on +z.
Vector3 Ring(float radius, float angle, float y)
{
    return {radius * std::cos(angle), y, radius * std::sin(angle)};
}

}  // namespace

void Mesh::RecalculateBounds()
{
    if (vertices.empty()) {
        bounds_ = {};
        return;
    }
    // Starts from the first vertex rather than from default bounds, so a mesh away from the origin
    // does not get the origin into its box.
    Bounds b = Bounds::FromMinMax(vertices.front().position, vertices.front().position);
    for (const auto& v : vertices) {
        b.Encapsulate(v.position);
    }
    bounds_ = b;
}

// The index order is left alone, so the matrix should not mirror: the triangles would then wind
// the other way.
void Mesh::Transform(const Matrix4x4& m)
{
    // Normals go through the inverse transpose so that scaled shapes still
    // light correctly.
    const Matrix4x4 normalMatrix = m.inverse().transpose();
    for (auto& v : vertices) {
        v.position = m.MultiplyPoint3x4(v.position);
        // Scaling x by 2 halves the normal's x before it is normalised, which keeps it
        // perpendicular to the stretched surface.
        v.normal = normalMatrix.MultiplyVector(v.normal).normalized();
    }
    RecalculateBounds();
}

void Mesh::Append(const Mesh& other)
{
    // Taken before the insert: with 4 vertices here, the other mesh's index 2 becomes 6.
    const auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    for (std::uint32_t i : other.indices) {
        indices.push_back(base + i);
    }
    RecalculateBounds();
}

Mesh Mesh::Box(Vector3 size, int lengthSegments)
{
    const float x = size.x * 0.5f;
    const float y = size.y * 0.5f;
    const float z = size.z * 0.5f;
    // Segments run along z only, on the four faces that have a z side; the two end faces stay one
    // cell. Faces share no vertices, which keeps the edges hard: n = 1 gives 24 vertices and 12
    // triangles.
    const int n = std::max(1, lengthSegments);
    Mesh m;
    AddFace(m, {-x, -y, -z}, {2 * x, 0, 0}, {0, 2 * y, 0}, 1, 1);      // front (-z)
    AddFace(m, {x, -y, z}, {-2 * x, 0, 0}, {0, 2 * y, 0}, 1, 1);       // back (+z)
    AddFace(m, {x, -y, -z}, {0, 0, 2 * z}, {0, 2 * y, 0}, n, 1);       // right (+x)
    AddFace(m, {-x, -y, z}, {0, 0, -2 * z}, {0, 2 * y, 0}, n, 1);      // left (-x)
    AddFace(m, {-x, y, -z}, {2 * x, 0, 0}, {0, 0, 2 * z}, 1, n);       // top
    AddFace(m, {x, -y, -z}, {-2 * x, 0, 0}, {0, 0, 2 * z}, 1, n);      // bottom
    m.RecalculateBounds();
    return m;
}

Mesh Mesh::Ramp(Vector3 size, int lengthSegments)
{
    const float x = size.x * 0.5f;
    const float y = size.y * 0.5f;
    const float z = size.z * 0.5f;
    const int n = std::max(1, lengthSegments);
    Mesh m;
    // The up edge climbs and goes back at once: a size of (2, 1, 4) rises 1 over a depth of 4, and
    // the normal leans towards -z.
    AddFace(m, {-x, -y, -z}, {2 * x, 0, 0}, {0, 2 * y, 2 * z}, 1, n);  // slope
    AddFace(m, {x, -y, z}, {-2 * x, 0, 0}, {0, 2 * y, 0}, 1, 1);       // tall end (+z)
    AddFace(m, {x, -y, -z}, {-2 * x, 0, 0}, {0, 0, 2 * z}, 1, n);      // bottom
    AddTriangle(m, {x, -y, -z}, {x, y, z}, {x, -y, z}, {0, 1}, {1, 0}, {1, 1});
    AddTriangle(m, {-x, -y, z}, {-x, y, z}, {-x, -y, -z}, {0, 1}, {0, 0}, {1, 1});
    m.RecalculateBounds();
    return m;
}

Mesh Mesh::Cylinder(float radius, float height, int sides)
{
    sides = std::max(3, sides);
    const float h = height * 0.5f;
    Mesh m;
    // Sides share a vertex column per angle for smooth shading.
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    // One column more than there are sides: the last sits on the first but has t = 1, so the
    // texture finishes at the seam instead of running back to 0. 16 sides make 17 columns and 34
    // vertices.
    for (int i = 0; i <= sides; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(sides);
        const float a = t * kTwoPi;
        const Vector3 normal{std::cos(a), 0, std::sin(a)};
        m.vertices.push_back({Ring(radius, a, -h), normal, {t, 1}});
        m.vertices.push_back({Ring(radius, a, h), normal, {t, 0}});
    }
    for (int i = 0; i < sides; ++i) {
        const std::uint32_t bl = base + static_cast<std::uint32_t>(2 * i);
        const std::uint32_t tl = bl + 1;
        const std::uint32_t br = bl + 2;
        const std::uint32_t tr = bl + 3;
        m.indices.insert(m.indices.end(), {bl, tl, tr, bl, tr, br});
    }
    // The caps get their own vertices with normals straight up or down, so the rim stays sharp.
    // The two calls take the ring points in opposite order because the caps are seen from opposite
    // ends.
    for (int i = 0; i < sides; ++i) {
        const float a0 = kTwoPi * static_cast<float>(i) / static_cast<float>(sides);
        const float a1 = kTwoPi * static_cast<float>(i + 1) / static_cast<float>(sides);
        const Vector2 c{0.5f, 0.5f};
        const Vector2 u0{0.5f + 0.5f * std::cos(a0), 0.5f - 0.5f * std::sin(a0)};
        const Vector2 u1{0.5f + 0.5f * std::cos(a1), 0.5f - 0.5f * std::sin(a1)};
        AddTriangle(m, {0, h, 0}, Ring(radius, a1, h), Ring(radius, a0, h), c, u1, u0);
        AddTriangle(m, {0, -h, 0}, Ring(radius, a0, -h), Ring(radius, a1, -h), c, u0, u1);
    }
    m.RecalculateBounds();
    return m;
}

Mesh Mesh::Coin(float radius, float thickness, int sides)
{
    Mesh m = Cylinder(radius, thickness, sides);
    // A quarter turn about x lays the cylinder's y axis along z, so the round faces look along z.
    m.Transform(Matrix4x4::Rotate(Quaternion::Euler(90.0f, 0.0f, 0.0f)));
    m.RecalculateBounds();
    return m;
}

Mesh Mesh::Sphere(float radius, int rings, int sides)
{
    rings = std::max(2, rings);
    sides = std::max(3, sides);
    Mesh m;
    for (int r = 0; r <= rings; ++r) {
        const float v = static_cast<float>(r) / static_cast<float>(rings);
        const float polar = v * std::numbers::pi_v<float>;  // 0 at the bottom pole
        // At a pole the whole ring meets in one point but each vertex keeps its own u, so one
        // triangle of each pole cell has practically no area. 8 rings and 12 sides give 9 * 13 =
        // 117 vertices and 192 triangles.
        for (int s = 0; s <= sides; ++s) {
            const float u = static_cast<float>(s) / static_cast<float>(sides);
            const float a = u * kTwoPi;
            // A unit vector, so it serves as the normal and, scaled by the radius, as the
            // position.
            const Vector3 n{std::sin(polar) * std::cos(a), -std::cos(polar), std::sin(polar) * std::sin(a)};
            m.vertices.push_back({n * radius, n, {u, 1.0f - v}});
        }
    }
    const auto row = static_cast<std::uint32_t>(sides + 1);
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < sides; ++s) {
            const std::uint32_t bl = static_cast<std::uint32_t>(r) * row + static_cast<std::uint32_t>(s);
            const std::uint32_t br = bl + 1;
            const std::uint32_t tl = bl + row;
            const std::uint32_t tr = tl + 1;
            m.indices.insert(m.indices.end(), {bl, tl, tr, bl, tr, br});
        }
    }
    m.RecalculateBounds();
    return m;
}

Mesh Mesh::Quad(float width, float length, int widthSegments, int lengthSegments)
{
    Mesh m;
    // With right = +x and up = +z the normal comes out as +y.
    AddFace(m, {-width * 0.5f, 0, -length * 0.5f}, {width, 0, 0}, {0, 0, length}, widthSegments, lengthSegments);
    m.RecalculateBounds();
    return m;
}

Mesh Mesh::UprightQuad(float width, float height)
{
    Mesh m;
    AddFace(m, {-width * 0.5f, -height * 0.5f, 0}, {width, 0, 0}, {0, height, 0}, 1, 1);
    m.RecalculateBounds();
    return m;
}

}  // namespace Engine
