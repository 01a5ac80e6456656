/*
 * Builds meshes from the Mesh factories and checks their winding, normals, sizes and indices. The
 * closed shapes share one table and one loop over their triangles, while the floor quad and Append
 * have tests of their own.
 */
#include "platform/render/Mesh.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace Engine;

namespace {

// A factory call with what it should give; make is a function, so the mesh is built inside the
// test.
struct Shape {
    std::string name;
    std::function<Mesh()> make;
    Vector3 expectedSize;
    Vector3 inside;  // any point inside; the shapes are convex
};

// The ramp needs its own inside point because the middle of its box lies on the slope, where the
// outward test would give 0. Sizes follow from the arguments: a cylinder of radius 0.5 and height
// 2 measures 1 x 2 x 1.
const Shape kShapes[] = {
    {"box", [] { return Mesh::Box({2, 1, 6}, 4); }, {2, 1, 6}, {}},
    {"ramp", [] { return Mesh::Ramp({1, 2, 4}, 3); }, {1, 2, 4}, {0, -0.5f, 1}},
    {"cylinder", [] { return Mesh::Cylinder(0.5f, 2.0f, 12); }, {1, 2, 1}, {}},
    {"coin", [] { return Mesh::Coin(0.5f, 0.1f, 12); }, {1, 1, 0.1f}, {}},
    {"sphere", [] { return Mesh::Sphere(1.0f, 6, 12); }, {2, 2, 2}, {}},
};

}  // namespace

// Every triangle of a closed shape must wind clockwise seen from outside
// (its geometric normal points away from the centre) and agree with its
// vertex normals; the renderer culls the other side.
TEST(MeshTest, ClosedShapesFaceOutwards)
{
    for (const Shape& s : kShapes) {
        SCOPED_TRACE(s.name);
        const Mesh m = s.make();
        ASSERT_GT(m.triangleCount(), 0u);
        const Vector3 centre = s.inside;
        for (std::size_t t = 0; t < m.indices.size(); t += 3) {
            const auto& a = m.vertices[m.indices[t]];
            const auto& b = m.vertices[m.indices[t + 1]];
            const auto& c = m.vertices[m.indices[t + 2]];
            // Its length is twice the triangle's area, so a triangle with no area has no direction
            // to test.
            const Vector3 n = Vector3::Cross(b.position - a.position, c.position - a.position);
            if (n.sqrMagnitude() < 1e-12f) {
                continue;  // the sphere's poles
            }
            // In a convex shape the line from an inside point to a face's middle leaves through
            // that face, so its dot product with an outward normal is positive.
            const Vector3 mid = (a.position + b.position + c.position) / 3.0f;
            EXPECT_GT(Vector3::Dot(n, mid - centre), 0.0f) << "triangle " << t / 3;
            EXPECT_GT(Vector3::Dot(n, a.normal + b.normal + c.normal), 0.0f) << "triangle " << t / 3;
        }
        const Vector3 size = m.bounds().size();
        EXPECT_NEAR(size.x, s.expectedSize.x, 1e-3f);
        EXPECT_NEAR(size.y, s.expectedSize.y, 1e-3f);
        EXPECT_NEAR(size.z, s.expectedSize.z, 1e-3f);
    }
}

TEST(MeshTest, FloorQuadFacesUpAndIsSplitAlongItsLength)
{
    const Mesh m = Mesh::Quad(3, 100, 1, 20);
    // 1 x 20 cells of two triangles each.
    EXPECT_EQ(m.triangleCount(), 40u);
    for (const auto& v : m.vertices) {
        EXPECT_EQ(v.normal, Vector3::up());
    }
    const auto& a = m.vertices[m.indices[0]].position;
    const auto& b = m.vertices[m.indices[1]].position;
    const auto& c = m.vertices[m.indices[2]].position;
    EXPECT_GT(Vector3::Cross(b - a, c - a).y, 0.0f);
}

TEST(MeshTest, AppendKeepsIndicesPointingAtTheirOwnVertices)
{
    Mesh m = Mesh::UprightQuad(1, 1);
    const Mesh other = Mesh::Box({1, 1, 1});
    const std::size_t before = m.vertices.size();
    m.Append(other);
    // The quad's two triangles take indices 0 to 5, so 6 is the box's first, moved up by the
    // vertices already there.
    EXPECT_EQ(m.indices[6], other.indices[0] + before);
    EXPECT_EQ(m.triangleCount(), 2u + other.triangleCount());
    // The box reaches to z = -0.5, so the bounds must take in the appended vertices.
    EXPECT_NEAR(m.bounds().min().z, -0.5f, 1e-6f);
}
