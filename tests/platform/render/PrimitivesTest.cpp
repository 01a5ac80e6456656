#include "platform/render/Primitives.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using Engine::Mesh;
using Engine::PrimitiveType;
using Engine::Vector3;

}  // namespace

// Front faces wind so that cross(b - a, c - a) points out of the shape; a
// wrongly wound roof is culled and shows the sky through the house.
TEST(PrimitivesTest, NewShapesFaceOutwardsAndFitTheUnitBox)
{
    struct Case {
        std::string name;
        PrimitiveType type;
        int segments;
        Vector3 inside;
        std::size_t triangles;
    };
    for (const Case& c : {Case{"prism", PrimitiveType::Prism, 1, {0.0f, -0.25f, 0.0f}, 6},
                          Case{"long prism", PrimitiveType::Prism, 4, {0.0f, -0.25f, 0.0f}, 18},
                          Case{"pyramid", PrimitiveType::Pyramid, 1, {0.0f, -0.25f, 0.0f}, 4},
                          Case{"rungs", PrimitiveType::Rungs, 35, {0.0f, -1.0f, 0.0f}, 70}}) {
        const auto mesh = Engine::Primitives::Get(c.type, c.segments);
        ASSERT_NE(mesh, nullptr) << c.name;
        EXPECT_EQ(mesh->triangleCount(), c.triangles) << c.name;
        for (std::size_t t = 0; t < mesh->indices.size(); t += 3) {
            const Vector3 a = mesh->vertices[mesh->indices[t]].position;
            const Vector3 b = mesh->vertices[mesh->indices[t + 1]].position;
            const Vector3 cc = mesh->vertices[mesh->indices[t + 2]].position;
            const Vector3 n = Vector3::Cross(b - a, cc - a);
            const Vector3 out = (a + b + cc) * (1.0f / 3.0f) - c.inside;
            EXPECT_GT(Vector3::Dot(n, out), 0.0f) << c.name << " triangle " << t / 3;
            EXPECT_GT(Vector3::Dot(mesh->vertices[mesh->indices[t]].normal, n), 0.0f) << c.name;
        }
        const Engine::Bounds& box = mesh->bounds();
        EXPECT_LE(box.size().x, 1.0001f) << c.name;
        EXPECT_LE(box.size().z, 1.0001f) << c.name;
    }
}

TEST(PrimitivesTest, RungsKeepAnEvenPitchAcrossTheJoin)
{
    // Two strips laid end to end must space their last and first bars as
    // evenly as the bars within a strip, or the sleepers stutter at each join.
    const auto mesh = Engine::Primitives::Get(PrimitiveType::Rungs, 10);
    float first = 1e9f;
    float last = -1e9f;
    for (const Engine::MeshVertex& v : mesh->vertices) {
        first = std::min(first, v.position.z);
        last = std::max(last, v.position.z);
    }
    // Ten bars a third of a cell deep: two thirds of a cell between any two.
    const float gapAtJoin = (first + 1.0f) - last;
    EXPECT_NEAR(gapAtJoin, 0.1f * 2.0f / 3.0f, 1e-4f);
}
