#include "platform/render/Renderer3D.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Engine;

namespace {

CameraView Square()
{
    CameraView c;
    c.targetWidth = 200;
    c.targetHeight = 200;
    c.fieldOfView = 90;
    c.nearClipPlane = 1.0f;
    c.farClipPlane = 50.0f;
    return c;
}

WorldLook Plain()
{
    WorldLook l;
    l.fog.enabled = false;
    l.bend.enabled = false;
    return l;
}

MeshDraw At(const Mesh& mesh, Vector3 position, Color color = Color::white())
{
    MeshDraw d;
    d.mesh = &mesh;
    d.localToWorld = Matrix4x4::Translate(position);
    d.color = color;
    d.lit = false;
    return d;
}

std::vector<ScreenTriangle> Build(const std::vector<MeshDraw>& draws, const CameraView& cam = Square(),
                                  const WorldLook& look = Plain())
{
    std::vector<ScreenTriangle> out;
    Renderer3D::BuildTriangles(cam, look, draws, out);
    return out;
}

}  // namespace

TEST(Renderer3DTest, FacingQuadProjectsToItsScreenRectangle)
{
    const Mesh quad = Mesh::UprightQuad(2, 2);
    const auto tris = Build({At(quad, {0, 0, 10})});
    ASSERT_EQ(tris.size(), 2u);
    // 90 degrees: at depth 10 the screen spans 20 units, 10 pixels each.
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const auto& t : tris) {
        for (const auto& v : t.v) {
            minX = std::min(minX, v.x);
            maxX = std::max(maxX, v.x);
            minY = std::min(minY, v.y);
            maxY = std::max(maxY, v.y);
        }
    }
    EXPECT_NEAR(minX, 90.0f, 1e-3f);
    EXPECT_NEAR(maxX, 110.0f, 1e-3f);
    EXPECT_NEAR(minY, 90.0f, 1e-3f);
    EXPECT_NEAR(maxY, 110.0f, 1e-3f);
}

TEST(Renderer3DTest, BackFacesAreCulledUnlessDoubleSided)
{
    const Mesh quad = Mesh::UprightQuad(2, 2);
    MeshDraw turned = At(quad, {0, 0, 10});
    turned.localToWorld = turned.localToWorld * Matrix4x4::Rotate(Quaternion::Euler(0, 180, 0));
    EXPECT_TRUE(Build({turned}).empty());
    turned.doubleSided = true;
    EXPECT_EQ(Build({turned}).size(), 2u);
    // A closed box shows only the faces turned to the camera.
    const Mesh box = Mesh::Box({1, 1, 1});
    EXPECT_EQ(Build({At(box, {0, 0, 10})}).size(), 2u);
}

TEST(Renderer3DTest, BehindTheCameraAndPastTheFarPlaneDrawNothing)
{
    const Mesh quad = Mesh::UprightQuad(2, 2);
    EXPECT_TRUE(Build({At(quad, {0, 0, -5})}).empty());
    EXPECT_TRUE(Build({At(quad, {0, 0, 60})}).empty());
    EXPECT_TRUE(Build({At(quad, {40, 0, 10})}).empty());  // far off to the side
}

TEST(Renderer3DTest, TrianglesCrossingTheNearPlaneAreCutNotDropped)
{
    // A floor running from behind the camera to ahead of it: without the
    // cut, vertices behind would project mirrored across the screen.
    const Mesh floor = Mesh::Quad(2, 20, 1, 1);
    CameraView cam = Square();
    cam.position = {0, 1, 0};
    const auto tris = Build({At(floor, {0, 0, 0})}, cam);
    ASSERT_FALSE(tris.empty());
    for (const auto& t : tris) {
        for (const auto& v : t.v) {
            EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
            // The floor is below the eye: everything in the lower half.
            EXPECT_GE(v.y, 100.0f - 1e-3f);
            EXPECT_LE(v.y, 200.0f + 1e-2f);  // the cut edge sits at depth 1: the bottom row
        }
    }
}

TEST(Renderer3DTest, FarTrianglesComeFirstAndLowerQueuesBeforeHigher)
{
    const Mesh quad = Mesh::UprightQuad(1, 1);
    MeshDraw nearQuad = At(quad, {0, 0, 5}, Color::red());
    MeshDraw farQuad = At(quad, {0, 0, 20}, Color::blue());
    auto tris = Build({nearQuad, farQuad});
    ASSERT_EQ(tris.size(), 4u);
    EXPECT_EQ(tris.front().v[0].color, Color::blue().ToColor32());
    EXPECT_EQ(tris.back().v[0].color, Color::red().ToColor32());
    // The ground band goes under everything however near it is.
    nearQuad.queue = RenderQueue::kGround;
    tris = Build({nearQuad, farQuad});
    EXPECT_EQ(tris.front().v[0].color, Color::red().ToColor32());
}

TEST(Renderer3DTest, FogPullsColoursTowardsTheFogColourWithDistance)
{
    WorldLook look = Plain();
    look.fog.enabled = true;
    look.fog.mode = FogMode::Linear;
    look.fog.startDistance = 0;
    look.fog.endDistance = 40;
    look.fog.color = Color::blue();
    const Mesh quad = Mesh::UprightQuad(1, 1);
    const auto nearTris = Build({At(quad, {0, 0, 4}, Color::red())}, Square(), look);
    const auto farTris = Build({At(quad, {0, 0, 30}, Color::red())}, Square(), look);
    ASSERT_FALSE(nearTris.empty());
    ASSERT_FALSE(farTris.empty());
    EXPECT_GT(nearTris[0].v[0].color.r, farTris[0].v[0].color.r);
    EXPECT_LT(nearTris[0].v[0].color.b, farTris[0].v[0].color.b);
    // Unfogged meshes (the sky dome, effects) keep their colour.
    MeshDraw clear = At(quad, {0, 0, 30}, Color::red());
    clear.fogged = false;
    EXPECT_EQ(Build({clear}, Square(), look)[0].v[0].color, Color::red().ToColor32());
}

TEST(Renderer3DTest, TexturedMeshesGetAFogLayerOnTop)
{
    WorldLook look = Plain();
    look.fog.enabled = true;
    look.fog.mode = FogMode::Linear;
    look.fog.endDistance = 40;
    const Mesh quad = Mesh::UprightQuad(1, 1);
    MeshDraw d = At(quad, {0, 0, 20});
    d.texture = TextureRef{7, 4, 4};
    const auto tris = Build({d}, Square(), look);
    ASSERT_EQ(tris.size(), 4u);
    EXPECT_EQ(tris[0].texture, 7u);
    EXPECT_EQ(tris[1].texture, 0u);  // right after its textured triangle
    EXPECT_NEAR(tris[1].v[0].color.a, 128, 8);
}

TEST(Renderer3DTest, BendMovesFarGeometryDownOnScreen)
{
    WorldLook look = Plain();
    look.bend.pivot = {0, 0, 0};
    look.bend.yBend = 5.0f;
    const Mesh quad = Mesh::UprightQuad(1, 1);
    const auto straight = Build({At(quad, {0, 0, 20})}, Square(), look);
    look.bend.enabled = true;
    const auto bent = Build({At(quad, {0, 0, 20})}, Square(), look);
    ASSERT_FALSE(straight.empty());
    ASSERT_FALSE(bent.empty());
    // 5/1000 * 20^2 = 2 units down at depth 20, 5 pixels a unit; screen y
    // grows downwards in the triangles.
    EXPECT_NEAR(bent[0].v[0].y - straight[0].v[0].y, 10.0f, 1e-2f);
    MeshDraw flat = At(quad, {0, 0, 20});
    flat.curved = false;
    EXPECT_NEAR(Build({flat}, Square(), look)[0].v[0].y, straight[0].v[0].y, 1e-3f);
}

TEST(Renderer3DTest, BillboardsTurnToTheCamera)
{
    const Mesh quad = Mesh::UprightQuad(2, 2);
    MeshDraw d = At(quad, {0, 0, 10});
    d.localToWorld = d.localToWorld * Matrix4x4::Rotate(Quaternion::Euler(0, 180, 0));
    d.billboard = true;
    CameraView cam = Square();
    cam.rotation = Quaternion::Euler(0, 20, 0);
    cam.position = Vector3{0, 0, 10} - cam.rotation * Vector3{0, 0, 10};
    const auto tris = Build({d}, cam);
    ASSERT_EQ(tris.size(), 2u);
    EXPECT_NEAR(tris[0].depth, 10.0f, 1e-3f);
}

TEST(Renderer3DTest, SkyFillsTheViewportFromSkyToGround)
{
    WorldLook look = Plain();
    look.sky.skyColor = Color::blue();
    look.sky.groundColor = Color::green();
    std::vector<ScreenTriangle> bg;
    Renderer3D::BuildBackground(Square(), look, bg);
    ASSERT_FALSE(bg.empty());
    const ScreenTriangle& topStrip = bg.front();
    const ScreenTriangle& bottomStrip = bg.back();
    EXPECT_GT(topStrip.v[0].color.b, topStrip.v[0].color.g);
    EXPECT_GT(bottomStrip.v[2].color.g, bottomStrip.v[2].color.b);
    CameraView solid = Square();
    solid.clearFlags = CameraClearFlags::SolidColor;
    solid.backgroundColor = Color::red();
    bg.clear();
    Renderer3D::BuildBackground(solid, look, bg);
    ASSERT_EQ(bg.size(), 2u);
    EXPECT_EQ(bg[0].v[0].color, Color::red().ToColor32());
}
