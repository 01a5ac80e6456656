/*
 * Draws with Renderer2D into offscreen targets and reads the pixels back to check placement,
 * blending, textures, nine-slices, clips and text. The usual path is BeginFrame to clear, one or
 * more draws, then ReadPixels. Screen positions count from the bottom left, while texture rows and
 * source rects count from the top, so many checks exist to catch a flip. Textures live in a store
 * shared by the process, which the tests empty when done.
 */
#include "platform/engine/Application.h"
#include "platform/render/Fonts.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Renderer2D.h"
#include "platform/render/Textures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace Engine;

namespace {

constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kGreen{0, 255, 0, 255};
constexpr Color32 kBlue{0, 0, 255, 255};
constexpr Color32 kBlack{0, 0, 0, 255};

// Gives each test a cleared 64x48 target and a renderer on it.
class Renderer2DTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        target_ = RenderTarget::CreateOffscreen(64, 48);
        ASSERT_NE(target_, nullptr);
        r_ = std::make_unique<Renderer2D>(*target_);
        target_->BeginFrame(Color::black());
    }
    void TearDown() override
    {
        // The renderer was built on a reference to the target, so it goes first.
        r_.reset();
        target_.reset();
        Textures::Clear();
    }
    Image Pixels() { return target_->ReadPixels(); }

    // Counts pixels that are not the clear colour inside and outside a rect.
    static std::pair<int, int> LitInside(const Image& img, const Rect& r)
    {
        // Tests each pixel by its centre, x + 0.5 and y + 0.5, so a pixel beside the rect's edge
        // falls clearly on one side. Anything drawn in pure black goes uncounted.
        int in = 0;
        int out = 0;
        for (int y = 0; y < img.height; ++y) {
            for (int x = 0; x < img.width; ++x) {
                if (img.GetPixel(x, y) == kBlack) {
                    continue;
                }
                (r.Contains({x + 0.5f, y + 0.5f}) ? in : out) += 1;
            }
        }
        return {in, out};
    }

    std::unique_ptr<RenderTarget> target_;
    std::unique_ptr<Renderer2D> r_;
};

// Four quadrants: red top-left, green top-right, blue bottom-left, white bottom-right.
TextureRef Quadrants(int size)
{
    // Filled from the top row down, as Textures::Create takes it; size must be even for four equal
    // quarters.
    std::vector<Color32> px;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const bool top = y < size / 2;
            const bool left = x < size / 2;
            px.push_back(top ? (left ? kRed : kGreen) : (left ? kBlue : Color32{255, 255, 255, 255}));
        }
    }
    return Textures::Create(size, size, px);
}

}  // namespace

TEST_F(Renderer2DTest, QuadsUseBottomLeftOriginAndBlendAlpha)
{
    r_->DrawQuad({0, 0, 10, 5}, Color::red());
    r_->DrawQuad({20, 20, 10, 10}, Color::red());
    r_->DrawQuad({20, 20, 10, 10}, Color{0, 0, 1, 0.5f});
    const Image img = Pixels();
    // The quad spans x 0 to 10 and y 0 to 5, so (9, 4) is its last pixel and (9, 5) and (10, 0)
    // are just outside.
    EXPECT_EQ(img.GetPixel(0, 0), kRed);
    EXPECT_EQ(img.GetPixel(9, 4), kRed);
    EXPECT_EQ(img.GetPixel(9, 5), kBlack);
    EXPECT_EQ(img.GetPixel(10, 0), kBlack);
    // Half of blue over full red leaves about 255 * 0.5 = 128 of each; the tolerance allows for
    // rounding.
    const Color32 mixed = img.GetPixel(25, 25);
    EXPECT_NEAR(mixed.r, 128, 3);
    EXPECT_NEAR(mixed.b, 128, 3);
}

TEST_F(Renderer2DTest, TextureKeepsItsPictureUprightAndSourceRectsCountFromTheTop)
{
    const TextureRef tex = Quadrants(4);
    r_->DrawTexture(tex, {0, 0, 32, 32});
    // The source rect is in texture pixels: from x = 2, two wide, in the top two rows of the 4x4
    // picture.
    r_->DrawTexture(tex, {40, 0, 16, 16}, Rect{2, 0, 2, 2}, Color::white());  // the green corner
    const Image img = Pixels();
    // Each texture pixel covers 8 x 8 screen pixels, so (4, 28) falls in the first column of the
    // top row.
    EXPECT_EQ(img.GetPixel(4, 28), kRed);    // top-left of the picture at the top-left
    EXPECT_EQ(img.GetPixel(28, 28), kGreen);
    EXPECT_EQ(img.GetPixel(4, 4), kBlue);
    EXPECT_EQ(img.GetPixel(48, 8), kGreen);
}

TEST_F(Renderer2DTest, AMirroredQuadShowsItsPictureMirrored)
{
    // Corners listed right to left and top to bottom: a widget scaled by -1 on both axes.
    const TextureRef tex = Quadrants(4);
    // In texture coordinates v = 0 is the picture's top edge. The corner at (32, 0) carries (0,
    // 0), which puts the picture's red top-left at the bottom right of the screen.
    r_->DrawTextureQuad(tex, {Vector2{32, 32}, Vector2{32, 0}, Vector2{0, 0}, Vector2{0, 32}},
                        {Vector2{0, 1}, Vector2{0, 0}, Vector2{1, 0}, Vector2{1, 1}}, Color::white());
    const Image img = Pixels();
    EXPECT_EQ(img.GetPixel(28, 4), kRed);  // the picture's top-left, now at the bottom-right
    EXPECT_EQ(img.GetPixel(4, 4), kGreen);
    EXPECT_EQ(img.GetPixel(28, 28), kBlue);
}

TEST_F(Renderer2DTest, NineSliceKeepsCornersAndStretchesTheMiddle)
{
    // A 6x6 picture: a 2-pixel red frame around a green middle.
    std::vector<Color32> px;
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 6; ++x) {
            const bool edge = x < 2 || x >= 4 || y < 2 || y >= 4;
            px.push_back(edge ? kRed : kGreen);
        }
    }
    const TextureRef tex = Textures::Create(6, 6, px);
    // The insets of 2 keep the frame at its own size, so the 2x2 middle is stretched to 56x36.
    r_->DrawNineSlice(tex, {0, 0, 60, 40}, {2, 2, 2, 2}, Color::white());
    Image img = Pixels();
    EXPECT_EQ(img.GetPixel(0, 0), kRed);
    EXPECT_EQ(img.GetPixel(1, 38), kRed);
    EXPECT_EQ(img.GetPixel(30, 1), kRed);   // the frame stays 2 pixels thick
    EXPECT_EQ(img.GetPixel(30, 3), kGreen);
    EXPECT_EQ(img.GetPixel(58, 20), kRed);
    EXPECT_EQ(img.GetPixel(55, 20), kGreen);

    // Clears the first result, or its green middle would still show through the hollow frame.
    target_->BeginFrame(Color::black());
    r_->DrawNineSlice(tex, {0, 0, 60, 40}, {2, 2, 2, 2}, Color::white(), std::nullopt, false);
    img = Pixels();
    EXPECT_EQ(img.GetPixel(30, 20), kBlack);  // hollow frame
    EXPECT_EQ(img.GetPixel(30, 1), kRed);
}

TEST_F(Renderer2DTest, NestedClipsOnlyEverShrink)
{
    r_->PushClip({10, 10, 30, 30});
    r_->PushClip({0, 0, 20, 20});  // cut to 10..20
    r_->DrawQuad({0, 0, 64, 48}, Color::red());
    // The first clip covers 10 to 40 and the second 0 to 20, so 10 to 20 is left on both axes.
    EXPECT_EQ(r_->clip(), (Rect{10, 10, 10, 10}));
    r_->PopClip();
    r_->DrawQuad({35, 35, 20, 20}, Color::green());  // cut by the outer clip to 35..40
    r_->PopClip();
    r_->PopClip();  // one too many: ignored
    EXPECT_FALSE(r_->clip().has_value());
    const Image img = Pixels();
    // Of the green quad, 35 to 40 on both axes survives the outer clip: 5 * 5 = 25 pixels.
    EXPECT_EQ(LitInside(img, {10, 10, 10, 10}).second, 25);  // only the 5x5 green corner is outside it
    EXPECT_EQ(img.GetPixel(15, 15), kRed);
    EXPECT_EQ(img.GetPixel(38, 38), kGreen);
    EXPECT_EQ(img.GetPixel(41, 41), kBlack);

    // Clips that do not meet hide everything.
    target_->BeginFrame(Color::black());
    r_->PushClip({0, 0, 5, 5});
    // An empty overlap must stay a clip that hides everything and not be taken for no clip at all.
    r_->PushClip({30, 30, 5, 5});
    r_->DrawQuad({0, 0, 64, 48}, Color::red());
    r_->ResetClip();
    EXPECT_EQ(LitInside(Pixels(), {0, 0, 64, 48}).first, 0);
}

TEST_F(Renderer2DTest, TextDrawsInsideItsBoxInItsColour)
{
    ASSERT_TRUE(Fonts::Available()) << "fonts-dejavu-core is part of the build machine";
    TextStyle style;
    style.size = 14;
    style.color = Color::green();
    style.alignment = TextAlignment::Center;
    style.anchor = TextAnchor::Middle;
    const Rect box{4, 10, 56, 24};
    r_->DrawText("Run!", box, style);
    const Image img = Pixels();
    const auto [in, out] = LitInside(img, box);
    // A low bound, as the exact count depends on how the font is rasterised.
    EXPECT_GT(in, 20);
    EXPECT_EQ(out, 0);
    int greenish = 0;
    for (int y = 0; y < img.height; ++y) {
        for (int x = 0; x < img.width; ++x) {
            const Color32 c = img.GetPixel(x, y);
            // Smoothed glyph edges blend into the black background, so just the nearly pure green
            // pixels are counted.
            greenish += (c.g > 200 && c.r < 30 && c.b < 30) ? 1 : 0;
        }
    }
    EXPECT_GT(greenish, 5);
}

TEST_F(Renderer2DTest, MeasureTextWrapsAtWordsAndCountsLines)
{
    TextStyle style;
    style.size = 20;
    const Vector2 one = Renderer2D::MeasureText("coins", style);
    const Vector2 two = Renderer2D::MeasureText("coins coins", style);
    EXPECT_GT(one.x, 0.0f);
    // Two words and a space should be a little over twice as wide; 1.8 leaves room for spacing.
    EXPECT_GT(two.x, one.x * 1.8f);
    EXPECT_FLOAT_EQ(two.y, one.y);
    // Room for one and a half words: the second moves to a new line, and the space at the break
    // adds nothing to the width.
    const Vector2 wrapped = Renderer2D::MeasureText("coins coins", style, one.x * 1.5f);
    EXPECT_FLOAT_EQ(wrapped.y, one.y * 2);
    EXPECT_FLOAT_EQ(wrapped.x, one.x);
    EXPECT_FLOAT_EQ(Renderer2D::MeasureText("a\nb\nc", style).y, one.y * 3);
    // Bold is wider than regular.
    style.bold = true;
    EXPECT_GT(Renderer2D::MeasureText("coins", style).x, one.x);
}

TEST_F(Renderer2DTest, PicturesLoadFromTheDataRootByNameAndMissingOnesAreEmpty)
{
    const auto root = std::filesystem::temp_directory_path() / ("kodran-render-data-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "ui");
    // A picture written by our own PNG path, read back through the resources.
    const TextureRef made = Quadrants(8);
    {
        // Drawn at its own size, 8x8 on 8x8, so the saved file holds the quarters unscaled.
        auto t = RenderTarget::CreateOffscreen(8, 8);
        Renderer2D r(*t);
        t->BeginFrame(Color::black());
        r.DrawTexture(made, {0, 0, 8, 8});
        ASSERT_TRUE(t->ReadPixels().SavePNG(root / "ui" / "quads.png"));
    }
    ::setenv("KODRAN_DATA", root.c_str(), 1);
    // Has to follow the change of KODRAN_DATA so that the data root is worked out anew; the end of
    // the test does the same after unsetting it.
    Application::ResetFolders();

    // Names are relative to the data root and carry no extension.
    const TextureRef loaded = Textures::Load("ui/quads");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded.width, 8);
    EXPECT_EQ(Textures::Load("ui/quads"), loaded);  // cached by name
    EXPECT_FALSE(Textures::Load("ui/none"));
    // A name that climbs out of the data root gives an empty reference, as a missing picture does.
    EXPECT_FALSE(Textures::Load("../etc/passwd"));
    EXPECT_FALSE(Textures::LoadFromMemory("not a picture"));

    r_->DrawTexture(loaded, {0, 0, 16, 16});
    // The 8x8 picture fills 16x16, so its red top-left quarter covers x 0 to 8 and y 8 to 16,
    // which includes (2, 14).
    EXPECT_EQ(Pixels().GetPixel(2, 14), kRed);
    Textures::Release(loaded);
    // The local copy of the reference still has its old values after Release, so liveness has to
    // be asked of Textures.
    EXPECT_FALSE(Textures::IsAlive(loaded));
    target_->BeginFrame(Color::black());
    r_->DrawTexture(loaded, {0, 0, 16, 16});  // released: draws nothing, no crash
    EXPECT_EQ(Pixels().GetPixel(2, 14), kBlack);

    ::unsetenv("KODRAN_DATA");
    // Without this, later tests in the process would look for their data in the folder deleted
    // next.
    Application::ResetFolders();
    std::filesystem::remove_all(root);
}

// SDL's software renderer crashed on a picture stretched over most of a tall
// screen (the splash's town at 720x1280 and up); each way of drawing one
// must cover the screen with the picture instead.
TEST(Renderer2DLargeTarget, StretchedPicturesDrawOnTallScreens)
{
    for (const auto& [w, h] : {std::pair{720, 1280}, std::pair{1080, 1920}, std::pair{1440, 2560}}) {
        auto target = RenderTarget::CreateOffscreen(w, h);
        ASSERT_NE(target, nullptr);
        Renderer2D r(*target);
        const TextureRef tex = Quadrants(960);
        const float fw = static_cast<float>(w);
        const float fh = static_cast<float>(h);
        // Goes with corners listed bottom left, top left, top right, bottom right, and shows the
        // picture upright because v = 0 is its top.
        const std::array<Vector2, 4> uvs{Vector2{0, 1}, Vector2{0, 0}, Vector2{1, 0}, Vector2{1, 1}};
        // Samples the middle of three quarters; at 720x1280 red is read at (180, 960). A flipped,
        // shifted or missing picture fails at least one of them.
        const auto expectQuadrants = [&](const char* how) {
            const Image img = target->ReadPixels();
            EXPECT_EQ(img.GetPixel(w / 4, h * 3 / 4), kRed) << how << " at " << w << "x" << h;
            EXPECT_EQ(img.GetPixel(w * 3 / 4, h * 3 / 4), kGreen) << how << " at " << w << "x" << h;
            EXPECT_EQ(img.GetPixel(w / 4, h / 4), kBlue) << how << " at " << w << "x" << h;
        };
        target->BeginFrame(Color::black());
        // Slightly off whole pixels on every side, so the edges do not line up with the screen's.
        r.DrawTexture(tex, {0.0014f, 0.0024f, fw - 0.003f, fh - 0.003f});
        expectQuadrants("upright");
        target->BeginFrame(Color::black());
        // A hair of skew takes the triangle path.
        r.DrawTextureQuad(tex, {Vector2{0, 0}, Vector2{0.5f, fh}, Vector2{fw, fh}, Vector2{fw - 0.5f, 0}}, uvs,
                          Color::white());
        expectQuadrants("skewed");
        target->BeginFrame(Color::black());
        // Corners far past the screen, as a zoom tween's first frames give.
        r.DrawTextureQuad(tex, {Vector2{-1e6f, -1e6f}, Vector2{-1e6f + 1, fh + 1e6f}, Vector2{fw + 1e6f, fh + 1e6f},
                                Vector2{fw + 1e6f, -1e6f}},
                          uvs, Color::white());
        const Image zoomed = target->ReadPixels();
        // The four quarters meet near the middle, so just black, meaning nothing was drawn, is
        // ruled out.
        EXPECT_NE(zoomed.GetPixel(w / 2, h / 2), kBlack) << "zoomed at " << w << "x" << h;
        // Each size makes its own 960x960 texture, so it is dropped before the next round.
        Textures::Clear();
    }
}
