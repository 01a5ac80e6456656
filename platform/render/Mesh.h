#pragma once
// Triangle meshes and the shapes the game draws, made in code: boxes, ramps,
// cylinders, coins, spheres, floor quads and upright quads (signs and
// billboards). Each shape is centred on its own origin and sized in world
// units; long sides are split into segments so the curved-world bend has
// vertices to move. Front faces wind clockwise as seen from outside.
// Plain values, any thread.

#include "platform/engine/Bounds.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

#include <cstdint>
#include <vector>

namespace Engine {

struct Matrix4x4;

struct MeshVertex {
    Vector3 position;
    Vector3 normal;
    Vector2 uv;  // 0..1 across the picture, v = 0 at its top
};

class Mesh {
public:
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;  // three per triangle

    std::size_t triangleCount() const { return indices.size() / 3; }
    // Kept up to date by the shape builders, Transform and Append; call
    // RecalculateBounds after editing the vertices by hand.
    const Bounds& bounds() const { return bounds_; }
    void RecalculateBounds();
    // Moves every vertex (and turns every normal) by `m`; used to build one
    // shape from another.
    void Transform(const Matrix4x4& m);
    // Appends another mesh's triangles.
    void Append(const Mesh& other);

    static Mesh Box(Vector3 size, int lengthSegments = 1);
    // A wedge that rises along +z: flat at its -z end, full height at +z.
    static Mesh Ramp(Vector3 size, int lengthSegments = 1);
    // Upright along y.
    static Mesh Cylinder(float radius, float height, int sides = 16);
    // A flat cylinder facing along z (towards a camera that looks along +z).
    static Mesh Coin(float radius, float thickness, int sides = 16);
    static Mesh Sphere(float radius, int rings = 8, int sides = 12);
    // Lies on the xz plane facing up: floors and lanes.
    static Mesh Quad(float width, float length, int widthSegments = 1, int lengthSegments = 1);
    // Stands on the xy plane facing -z: signs, pictures, billboards.
    static Mesh UprightQuad(float width, float height);

private:
    Bounds bounds_;
};

}  // namespace Engine
