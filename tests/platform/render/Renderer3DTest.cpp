#include "platform/render/Renderer3D.h"

#include "platform/render/RenderTarget.h"
#include "platform/render/Textures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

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

namespace {

TextureRef Flat(Color32 c, int size = 4)
{
    return Textures::Create(size, size, std::vector<Color32>(static_cast<std::size_t>(size * size), c));
}

}  // namespace

TEST(Renderer3DTest, ThinFogTintsAPictureAndThickFogLayersIt)
{
    struct Case {
        const char* name;
        float distance;
        Color fogColor;
        bool layered;
    };
    // A mid-grey picture: a fog darker than it can be folded into the tint,
    // a brighter one would need a tint past white, and thick fog is layered.
    const Case cases[] = {
        {"thin dark fog", 10, {0.0f, 0.0f, 0.4f}, false},
        {"thick fog", 45, {0.0f, 0.0f, 0.4f}, true},
        {"fog brighter than the picture", 10, Color::white(), true},
    };
    const TextureRef grey = Flat({128, 128, 128, 255});
    const Mesh quad = Mesh::UprightQuad(1, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorldLook look = Plain();
        look.fog.enabled = true;
        look.fog.mode = FogMode::Linear;
        look.fog.endDistance = 100;
        look.fog.color = c.fogColor;
        MeshDraw d = At(quad, {0, 0, c.distance});
        d.texture = grey;
        const auto tris = Build({d}, Square(), look);
        ASSERT_EQ(tris.size(), c.layered ? 4u : 2u);
        if (c.layered) {
            continue;
        }
        // The tinted picture shows what fogging its pixels would have shown.
        const float f = look.fog.Factor(c.distance);
        const Color want = Color::Lerp(Color::FromColor32({128, 128, 128, 255}), c.fogColor, f);
        const Color32 tint = tris[0].v[0].color;
        EXPECT_NEAR(tint.r * 128 / 255.0f, want.r * 255.0f, 2.0f);
        EXPECT_NEAR(tint.b * 128 / 255.0f, want.b * 255.0f, 2.0f);
        EXPECT_EQ(tint.a, 255);
    }
    Textures::Release(grey);
}

TEST(Renderer3DTest, OnlyGradientsThatShowAreKept)
{
    struct Case {
        const char* name;
        float fogEnd;
        float width;
        bool even;
    };
    // A floor running away from the camera: fog gives its corners different
    // colours; a faint difference, or a triangle of a few pixels, is drawn in
    // one colour.
    const Case cases[] = {
        {"strong fog on a large floor", 40, 4, false},
        {"faint fog on a large floor", 4000, 4, true},
        {"strong fog on a sliver", 40, 0.01f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorldLook look = Plain();
        look.fog.enabled = true;
        look.fog.mode = FogMode::Linear;
        look.fog.endDistance = c.fogEnd;
        const Mesh floor = Mesh::Quad(c.width, 20, 1, 1);
        CameraView cam = Square();
        cam.position = {0, 2, 0};
        const auto tris = Build({At(floor, {0, 0, 12}, Color::red())}, cam, look);
        ASSERT_FALSE(tris.empty());
        for (const auto& t : tris) {
            const bool even = t.v[0].color == t.v[1].color && t.v[1].color == t.v[2].color;
            EXPECT_EQ(even, c.even);
        }
    }
}

TEST(Renderer3DTest, CornersFarOffScreenAreCutToABandAroundTheView)
{
    // A wide floor right under the camera: cut at the near plane alone its
    // corners land hundreds of thousands of pixels out, where the software
    // fill overflows.
    const Mesh floor = Mesh::Quad(400, 400, 1, 1);
    CameraView cam = Square();
    cam.position = {0, 0.05f, -190};
    cam.nearClipPlane = 0.01f;
    const auto tris = Build({At(floor, {0, 0, 0})}, cam);
    ASSERT_FALSE(tris.empty());
    for (const auto& t : tris) {
        for (const auto& v : t.v) {
            EXPECT_LE(std::abs(v.x - 100.0f), 100.0f * 3.0f + 1.0f);
            EXPECT_LE(std::abs(v.y - 100.0f), 100.0f * 3.0f + 1.0f);
        }
    }
}

TEST(Renderer3DTest, AMeshTheBendCarriesIntoViewIsDrawn)
{
    // Off to the left of a narrow view, but the sideways bend moves it
    // 20 units right at this distance.
    const Mesh quad = Mesh::UprightQuad(2, 2);
    CameraView cam = Square();
    cam.fieldOfView = 30;
    WorldLook look = Plain();
    look.bend.pivot = {0, 0, 0};
    look.bend.xBend = 12.5f;
    EXPECT_TRUE(Build({At(quad, {-20, 0, 40})}, cam, look).empty());
    look.bend.enabled = true;
    EXPECT_FALSE(Build({At(quad, {-20, 0, 40})}, cam, look).empty());
    // And one the bend carries out of view is not.
    EXPECT_TRUE(Build({At(quad, {0, 0, 40})}, cam, look).empty());
}

TEST(Renderer3DTest, OneColourRectanglesCoverTheSamePixelsAsTheirTriangles)
{
    // Pairs of triangles that make an upright rectangle are filled as one;
    // drawn a triangle at a time they must cover exactly the same pixels.
    struct Case {
        const char* name;
        float x0, y0, x1, y1;
    };
    const Case cases[] = {
        {"whole pixels", 10, 20, 50, 60},
        {"fractions", 10.3f, 20.7f, 49.6f, 60.2f},
        {"past the edges", -15.5f, -3.2f, 250.0f, 30.9f},
    };
    const Color32 red{255, 0, 0, 255};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ScreenVertex tl{c.x0, c.y0, 0, 0, red}, tr{c.x1, c.y0, 0, 0, red};
        const ScreenVertex bl{c.x0, c.y1, 0, 0, red}, br{c.x1, c.y1, 0, 0, red};
        const std::vector<ScreenTriangle> pair = {{{tl, tr, br}, 0, 0.0f, RenderQueue::kGeometry},
                                                  {{tl, br, bl}, 0, 0.0f, RenderQueue::kGeometry}};
        auto asPair = RenderTarget::CreateOffscreen(200, 100);
        auto apart = RenderTarget::CreateOffscreen(200, 100);
        ASSERT_TRUE(asPair && apart);
        asPair->BeginFrame(Color::black());
        apart->BeginFrame(Color::black());
        Renderer3D::Draw(*asPair, pair);
        Renderer3D::Draw(*apart, std::span(pair).first(1));
        Renderer3D::Draw(*apart, std::span(pair).last(1));
        const Image a = asPair->ReadPixels();
        const Image b = apart->ReadPixels();
        int covered = 0;
        int differ = 0;
        for (std::size_t i = 0; i < a.pixels.size(); ++i) {
            covered += a.pixels[i].r > 0 ? 1 : 0;
            differ += a.pixels[i] == b.pixels[i] ? 0 : 1;
        }
        EXPECT_GT(covered, 0);
        EXPECT_EQ(differ, 0);
    }
}

TEST(Renderer3DTest, ARecedingPictureIsCutSoItStaysStraight)
{
    // SDL spreads a picture linearly across each screen triangle. On a floor
    // running from 2 to 22 units ahead that puts the picture's middle far from
    // where perspective has it, unless the triangles are cut along the depth.
    const Mesh floor = Mesh::Quad(2, 20, 1, 1);
    CameraView cam = Square();
    cam.position = {0, 1, 0};
    MeshDraw d = At(floor, {0, 0, 12});
    d.texture = TextureRef{7, 4, 4};
    const auto tris = Build({d}, cam);
    ASSERT_GT(tris.size(), 2u);
    // Depth of a floor point from its screen row (eye 1 unit up, 100 pixels
    // a unit at depth 1), and the picture's v from depth, fitted on corners.
    const auto depthAt = [](float sy) { return 100.0f / (sy - 100.0f); };
    const ScreenVertex* nearest = &tris[0].v[0];
    const ScreenVertex* farthest = &tris[0].v[0];
    for (const auto& t : tris) {
        for (const auto& v : t.v) {
            nearest = v.y > nearest->y ? &v : nearest;
            farthest = v.y < farthest->y ? &v : farthest;
        }
    }
    const float z0 = depthAt(nearest->y), z1 = depthAt(farthest->y);
    ASSERT_GT(z1 - z0, 10.0f);
    // Where the picture point drawn at each triangle's centre belongs on
    // screen, in pixels from where it is drawn.
    const auto depthOfV = [&](float v) { return z0 + (z1 - z0) * (v - nearest->v) / (farthest->v - nearest->v); };
    float worst = 0.0f;
    for (const auto& t : tris) {
        const float cy = (t.v[0].y + t.v[1].y + t.v[2].y) / 3.0f;
        const float drawnV = (t.v[0].v + t.v[1].v + t.v[2].v) / 3.0f;
        worst = std::max(worst, std::abs(100.0f + 100.0f / depthOfV(drawnV) - cy));
    }
    EXPECT_LT(worst, 2.0f);
}

TEST(Renderer3DTest, AnOffsetPictureRepeatsWhereItWrapsAndStaysInOnePicture)
{
    const Mesh quad = Mesh::UprightQuad(2, 2);
    MeshDraw d = At(quad, {0, 0, 10});
    d.texture = TextureRef{7, 4, 4};
    ASSERT_EQ(Build({d}).size(), 2u);
    // Whole turns of the picture change nothing.
    d.textureOffset = {3.0f, 0.0f};
    ASSERT_EQ(Build({d}).size(), 2u);
    d.textureOffset = {2.5f, 0.0f};
    const auto tris = Build({d});
    EXPECT_GT(tris.size(), 2u);
    bool fromStart = false;
    for (const auto& t : tris) {
        EXPECT_EQ(t.texture, 7u);
        for (const auto& v : t.v) {
            EXPECT_GE(v.u, 0.0f);
            EXPECT_LE(v.u, 1.0f);
            fromStart = fromStart || v.u < 1e-4f;
        }
    }
    // The half that passed the edge starts the picture again.
    EXPECT_TRUE(fromStart);
}

TEST(Renderer3DTest, ALaterSortingLayerDrawsOverANearerMeshInTheSameQueue)
{
    const Mesh quad = Mesh::UprightQuad(1, 1);
    MeshDraw nearQuad = At(quad, {0, 0, 5}, Color::red());
    MeshDraw farBurst = At(quad, {0, 0, 20}, Color::blue());
    farBurst.sortingLayer = 1;
    auto tris = Build({nearQuad, farBurst});
    ASSERT_EQ(tris.size(), 4u);
    EXPECT_EQ(tris.back().v[0].color, Color::blue().ToColor32());
    // On one layer the order decides, before depth.
    farBurst.sortingLayer = 0;
    farBurst.sortingOrder = 2;
    tris = Build({nearQuad, farBurst});
    EXPECT_EQ(tris.back().v[0].color, Color::blue().ToColor32());
}

TEST(Renderer3DTest, NothingOfTheLastFrameShowsWhereTheSkyDoesNotReach)
{
    // The frame's clear is skipped only when the sky paints every pixel; a
    // sky over part of the target, or under a clip, must leave it cleared.
    struct Case {
        const char* name;
        Rect viewport;
        bool clip;
    };
    const Case cases[] = {
        {"whole target", {0, 0, 1, 1}, false},
        {"lower half", {0, 0, 1, 0.5f}, false},
        {"a column short", {0, 0, 0.995f, 1}, false},
        {"a row short at the top", {0, 0, 1, 0.995f}, false},
        {"whole target under a clip of its lower half", {0, 0, 1, 1}, true},
    };
    WorldLook look = Plain();
    look.sky.skyColor = Color::blue();
    look.sky.groundColor = Color::green();
    const Color32 white{255, 255, 255, 255};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto target = RenderTarget::CreateOffscreen(200, 200);
        ASSERT_TRUE(target);
        target->BeginFrame(Color::white());
        target->Present();
        target->BeginFrame(Color::black());
        const Rect clip{0, 100, 200, 100};
        if (c.clip) {
            target->SetClip(&clip);
        }
        CameraView cam = Square();
        cam.rect = c.viewport;
        Renderer3D renderer;
        renderer.Render(*target, cam, look);
        target->Present();
        const Image img = target->ReadPixels();
        int leftOver = 0;
        int black = 0;
        for (const Color32& p : img.pixels) {
            leftOver += p == white ? 1 : 0;
            black += p == Color32{0, 0, 0, 255} ? 1 : 0;
        }
        EXPECT_EQ(leftOver, 0);
        EXPECT_EQ(black > 0, c.clip || c.viewport.width < 1 || c.viewport.height < 1);
    }
}
