// A small run scene drawn off-screen by the software renderer, checked
// pixel by pixel against what the camera's projection says.

#include "platform/engine/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/CurvedWorldController.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Renderer2D.h"
#include "platform/render/WorldLook.h"
#include "support/EngineFixture.h"

#include <cmath>

using namespace Engine;

namespace {

// Screen and the off-screen target both get this size, so a point from WorldToScreenPoint can be
// truncated and used directly as a pixel index.
constexpr int kW = 180;
constexpr int kH = 320;

// The box colour {0.9, 0.1, 0.1} comes to about (230, 26, 26) and passes. The grey lanes at 140
// per channel fail on green and blue, and the black clear colour fails on red.
bool IsBoxRed(Color32 c) { return c.r > 120 && c.g < 60 && c.b < 60; }

// Distance is in 0 to 1 channel units and ignores alpha, so the largest result for two ordinary
// colours is the square root of 3, about 1.73.
float ColourDistance(Color32 a, Color c)
{
    const Color ca = Color::FromColor32(a);
    return std::sqrt((ca.r - c.r) * (ca.r - c.r) + (ca.g - c.g) * (ca.g - c.g) + (ca.b - c.b) * (ca.b - c.b));
}

class SceneRenderTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // Screen's size is static and outlives the test, so it is kept here for TearDown to put
        // back.
        savedW_ = Screen::width;
        savedH_ = Screen::height;
        Screen::width = kW;
        Screen::height = kH;
        WorldLook::Current() = WorldLook{};
        WorldLook::Current().light.intensity = 0.0f;  // flat colours: easy to recognise
        // With no directional light and white ambient, a mesh shows its own colour, which lets the
        // tests predict pixel values such as 0.55 * 255 = 140.
        WorldLook::Current().light.ambient = Color::white();

        auto* camObj = GameObject::Create("Main Camera");
        camObj->SetTag("MainCamera");
        camObj->transform().SetPosition({0, 3, -5});
        camObj->transform().SetRotation(Quaternion::Euler(12, 0, 0));
        cam_ = camObj->AddComponent<Camera>();
        cam_->clearFlags = CameraClearFlags::SolidColor;
        cam_->backgroundColor = Color::black();
        cam_->farClipPlane = 300;

        // Lane centres are 2 apart but the width scale is 1.9, which leaves a thin uncovered strip
        // around x = -1 and x = 1. The box test reads the clear colour in the left one.
        const float lanes[3] = {-2.0f, 0.0f, 2.0f};
        for (float x : lanes) {
            GameObject* lane = CreatePrimitive(PrimitiveType::Plane, "Lane", nullptr, 40);
            lane->transform().SetPosition({x, 0, 100});
            lane->transform().SetLocalScale({1.9f, 1, 200});
            lane->GetComponent<MeshRenderer>()->color = Color{0.55f, 0.55f, 0.55f};
        }
        box_ = CreatePrimitive(PrimitiveType::Cube, "Box");
        // Centre and scale put the box at x from -0.8 to 0.8, y from 0 to 1.5 and z from 11.5 to
        // 12.5. The edge points projected in the box test are these numbers, so change them
        // together.
        box_->transform().SetPosition({0, 0.75f, 12});
        box_->transform().SetLocalScale({1.6f, 1.5f, 1.0f});
        box_->GetComponent<MeshRenderer>()->color = Color{0.9f, 0.1f, 0.1f};
        Frames(1);  // enables and starts everything

        target_ = RenderTarget::CreateOffscreen(kW, kH);
        // A fatal failure here makes gtest skip the test body, so no test reaches a null target;
        // TearDown still runs.
        ASSERT_NE(target_, nullptr);
        r2d_ = std::make_unique<Renderer2D>(*target_);
    }
    void TearDown() override
    {
        // The 2D renderer was built on *target_, so it has to go before the target does.
        r2d_.reset();
        target_.reset();
        WorldLook::Current() = WorldLook{};
        Screen::width = savedW_;
        Screen::height = savedH_;
        EngineFixture::TearDown();
    }

    // Each call clears to black and draws the scene as it stands, without running a frame. Tests
    // can therefore change the scene and call it again to compare two pictures.
    Image Render()
    {
        target_->BeginFrame(Color::black());
        RenderSystem::Get().RenderTo(*target_, *r2d_);
        return target_->ReadPixels();
    }

    // Rows (y up) of the box's red pixels in one column.
    static std::pair<int, int> RedSpan(const Image& img, int x)
    {
        // Stays -1 for both ends when the column has no red. Otherwise lo keeps the first red row
        // and hi is overwritten by each later one: red rows 100, 101 and 102 give {100, 102}.
        int lo = -1;
        int hi = -1;
        for (int y = 0; y < img.height; ++y) {
            if (IsBoxRed(img.GetPixel(x, y))) {
                lo = lo < 0 ? y : lo;
                hi = y;
            }
        }
        return {lo, hi};
    }

    static Vector2 RedCentroid(const Image& img)
    {
        double sx = 0;
        double sy = 0;
        int n = 0;
        for (int y = 0; y < img.height; ++y) {
            for (int x = 0; x < img.width; ++x) {
                if (IsBoxRed(img.GetPixel(x, y))) {
                    sx += x;
                    sy += y;
                    ++n;
                }
            }
        }
        // No red pixel gives (-1, -1). A real centroid is never negative, so callers test the sign
        // to tell whether the box was drawn at all.
        return n ? Vector2{static_cast<float>(sx / n), static_cast<float>(sy / n)} : Vector2{-1, -1};
    }

    Camera* cam_ = nullptr;
    GameObject* box_ = nullptr;
    std::unique_ptr<RenderTarget> target_;
    std::unique_ptr<Renderer2D> r2d_;
    int savedW_ = 0;
    int savedH_ = 0;
};

}  // namespace

TEST_F(SceneRenderTest, BoxIsDrawnWhereTheCameraProjectsIt)
{
    const Image img = Render();
    const Vector3 centre = cam_->WorldToScreenPoint(box_->transform().position());
    const int cx = static_cast<int>(centre.x);
    EXPECT_TRUE(IsBoxRed(img.GetPixel(cx, static_cast<int>(centre.y))));

    // In the middle column the box runs from its near bottom edge up to its
    // far top edge (the camera looks down on it).
    const Vector3 nearBottom = cam_->WorldToScreenPoint({0, 0.0f, 11.5f});
    const Vector3 farTop = cam_->WorldToScreenPoint({0, 1.5f, 12.5f});
    const auto [lo, hi] = RedSpan(img, cx);
    EXPECT_NEAR(lo, nearBottom.y, 2.0f);
    EXPECT_NEAR(hi, farTop.y, 2.0f);

    // Its sides stop where its side faces project; the lanes beside it are floor.
    const Vector3 rightEdge = cam_->WorldToScreenPoint({0.8f, 0.75f, 11.5f});
    const int cy = static_cast<int>(centre.y);
    // The near face's right edge is at 1.6 / 2 = 0.8. Sampling 2 pixels to each side of its
    // projection leaves room for rounding while still pinning the edge down.
    EXPECT_TRUE(IsBoxRed(img.GetPixel(static_cast<int>(rightEdge.x) - 2, cy)));
    EXPECT_FALSE(IsBoxRed(img.GetPixel(static_cast<int>(rightEdge.x) + 2, cy)));
    const Vector3 leftLane = cam_->WorldToScreenPoint({-2.0f, 0, 12});
    const Color32 floor = img.GetPixel(static_cast<int>(leftLane.x), static_cast<int>(leftLane.y));
    EXPECT_NEAR(floor.r, 140, 3);
    EXPECT_EQ(floor.r, floor.b);
    // The gap between lanes shows the camera's clear colour.
    const Vector3 gap = cam_->WorldToScreenPoint({-1.0f, 0, 12});
    EXPECT_EQ(img.GetPixel(static_cast<int>(gap.x), static_cast<int>(gap.y)).r, 0);
}

TEST_F(SceneRenderTest, FogColourGrowsWithDistance)
{
    const Color fogColour{0.2f, 0.45f, 0.95f};
    FogSettings& fog = WorldLook::Current().fog;
    fog.enabled = true;
    fog.mode = FogMode::Linear;
    fog.startDistance = 0;
    // With the start at 0, the fog share grows linearly from nothing at the camera to full at 120.
    fog.endDistance = 120;
    fog.color = fogColour;
    const Image img = Render();

    // Larger than any colour distance, so the first sample passes; each later one must be strictly
    // closer to the fog colour than the one before.
    float last = 1e9f;
    for (float z : {4.0f, 20.0f, 45.0f, 80.0f}) {
        const Vector3 p = cam_->WorldToScreenPoint({-2.0f, 0, z});
        const Color32 c = img.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
        const float d = ColourDistance(c, fogColour);
        EXPECT_LT(d, last) << "at z " << z;
        last = d;
    }
    // The box is fogged too, a little.
    const Vector3 centre = cam_->WorldToScreenPoint(box_->transform().position());
    const Color32 boxPixel = img.GetPixel(static_cast<int>(centre.x), static_cast<int>(centre.y));
    // The box lies about 17 units ahead, a fog share near 0.14. That lifts its blue from 0.1
    // towards 0.95, to about 0.22, or 56 of 255.
    EXPECT_GT(boxPixel.b, 25);
}

TEST_F(SceneRenderTest, CurvedBendMovesAFarObjectDown)
{
    box_->transform().SetPosition({0, 0.75f, 60});
    // Enlarged because at this distance a small box would cover few pixels and give a coarse
    // centroid.
    box_->transform().SetLocalScale({3, 3, 1});
    const Vector2 straight = RedCentroid(Render());
    ASSERT_GE(straight.y, 0.0f);

    auto* curve = GameObject::Create("Curve")->AddComponent<CurvedWorldController>();
    // The camera is the pivot, so the bend is measured from the viewer. No frame runs between
    // adding the controller and rendering, so the bend must take effect without waiting for an
    // Update.
    curve->SetPivot(cam_->gameObject());
    curve->SetBend(0, 1.0f, 0);
    const Vector2 bent = RedCentroid(Render());
    ASSERT_GE(bent.y, 0.0f);
    EXPECT_LT(bent.y, straight.y - 10.0f);
    // Only the vertical bend is set, so the column must stay put within rounding.
    EXPECT_NEAR(bent.x, straight.x, 1.5f);

    // It lands where the bent position projects.
    const Vector3 expected = cam_->WorldToScreenPoint(curve->TransformPoint(box_->transform().position()));
    EXPECT_NEAR(bent.y, expected.y, 3.0f);

    // Without a controller the world is straight again.
    curve->gameObject()->SetActive(false);
    EXPECT_NEAR(RedCentroid(Render()).y, straight.y, 0.5f);
}

TEST_F(SceneRenderTest, HiddenObjectsAndOtherLayersAreNotDrawn)
{
    box_->SetActive(false);
    EXPECT_LT(RedCentroid(Render()).x, 0.0f);
    // Shown again before the layer check, which would otherwise pass merely because the box is
    // still inactive.
    box_->SetActive(true);
    box_->SetLayer(5);
    // Every bit but the box's layer 5 stays set. Widening the mask again below brings the box
    // back, which shows the mask was what hid it.
    cam_->cullingMask = ~(1u << 5);
    EXPECT_LT(RedCentroid(Render()).x, 0.0f);
    cam_->cullingMask = LayerMask::kEverything;
    EXPECT_GE(RedCentroid(Render()).x, 0.0f);
}

TEST_F(SceneRenderTest, OverlaysDrawOverTheWorldInTheirOrder)
{
    // Registered in reverse, so the order number and not the time of registration must decide.
    // Blue (10) is drawn first and green (20) over it: (5, 5) lies in both quads and reads green,
    // (15, 15) only in the larger one and reads blue.
    const int second = RenderSystem::Get().AddOverlay(20, [](Renderer2D& r) { r.DrawQuad({0, 0, 10, 10}, Color::green()); });
    const int first = RenderSystem::Get().AddOverlay(10, [](Renderer2D& r) { r.DrawQuad({0, 0, 20, 20}, Color::blue()); });
    const Image img = Render();
    // RenderSystem is shared between tests, so overlays left registered would carry on past this
    // one.
    RenderSystem::Get().RemoveOverlay(first);
    RenderSystem::Get().RemoveOverlay(second);
    EXPECT_EQ(img.GetPixel(5, 5), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(img.GetPixel(15, 15), (Color32{0, 0, 255, 255}));
}
