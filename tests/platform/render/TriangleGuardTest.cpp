/*
 * Checks the step that makes triangle lists fit for SDL to draw. Apply edits a vertex list in
 * place, three vertices to a triangle, and returns whether anything is left to draw. The main test
 * feeds it one triangle per case, then asks Fits about every resulting triangle, compares picture
 * coordinates with those of the input, and samples target pixels for lost coverage. Two smaller
 * tests cover coordinates a rounding error outside the picture and a vertex count that is not a
 * multiple of three.
 */
#include "platform/render/TriangleGuard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using Engine::TriangleGuard;

namespace {

SDL_Vertex V(float x, float y, float u = 0.0f, float v = 0.0f)
{
    return {{x, y}, {255, 255, 255, 255}, {u, v}};
}

// The picture coordinate the original triangle gives a point, by its barycentric weights.
SDL_FPoint UvAt(const std::vector<SDL_Vertex>& tri, SDL_FPoint p)
{
    const auto& a = tri[0].position;
    const auto& b = tri[1].position;
    const auto& c = tri[2].position;
    // Worked in double because corners here reach 1e7. Products near 1e14 would swamp the small
    // differences in float and give wrong weights. The triangle must have some area, or d is zero.
    const double d = (double(b.y) - c.y) * (double(a.x) - c.x) + (double(c.x) - b.x) * (double(a.y) - c.y);
    const double wa = ((double(b.y) - c.y) * (p.x - c.x) + (double(c.x) - b.x) * (p.y - c.y)) / d;
    const double wb = ((double(c.y) - a.y) * (p.x - c.x) + (double(a.x) - c.x) * (p.y - c.y)) / d;
    const double wc = 1.0 - wa - wb;
    return {float(wa * tri[0].tex_coord.x + wb * tri[1].tex_coord.x + wc * tri[2].tex_coord.x),
            float(wa * tri[0].tex_coord.y + wb * tri[1].tex_coord.y + wc * tri[2].tex_coord.y)};
}

bool Covers(const std::vector<SDL_Vertex>& tris, SDL_FPoint p)
{
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
        // The sign tells on which side of the edge from a to b the point lies, and zero means on
        // the line.
        const auto side = [&](const SDL_FPoint& a, const SDL_FPoint& b) {
            return (double(b.x) - a.x) * (double(p.y) - a.y) - (double(b.y) - a.y) * (double(p.x) - a.x);
        };
        const double s0 = side(tris[i].position, tris[i + 1].position);
        const double s1 = side(tris[i + 1].position, tris[i + 2].position);
        const double s2 = side(tris[i + 2].position, tris[i].position);
        // Both signs are accepted, so winding does not matter, and a point on an edge counts as
        // covered. A corner that is not a number fails every comparison, so such a triangle covers
        // nothing.
        if ((s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0)) {
            return true;
        }
    }
    return false;
}

// One input triangle with its target and picture sizes; a picture size of 0 by 0 is used for the
// untextured case. A false keptAsIs makes no demand that the triangle change, it just skips the
// comparison of positions.
struct GuardCase {
    std::string name;
    int targetW, targetH, textureW, textureH;
    std::vector<SDL_Vertex> triangle;
    bool keptAsIs;  // the one triangle comes back untouched
    bool anyLeft;   // something is left to draw
};

class TriangleGuardTest : public ::testing::TestWithParam<GuardCase> {};

constexpr float kHuge = 1.0e7f;
const float kNaN = std::numeric_limits<float>::quiet_NaN();

}  // namespace

// Whatever comes in, what goes out fits SDL's integers, keeps the picture
// where the original put it, and still covers every pixel the original did.
TEST_P(TriangleGuardTest, EveryTriangleLeftFitsAndKeepsThePictureInPlace)
{
    const GuardCase& c = GetParam();
    const TriangleGuard guard(c.targetW, c.targetH, c.textureW, c.textureH);
    // Apply changes its argument, so the case's own triangle stays behind as the reference for the
    // checks below.
    std::vector<SDL_Vertex> tris = c.triangle;
    EXPECT_EQ(guard.Apply(tris), c.anyLeft);
    if (c.keptAsIs) {
        ASSERT_EQ(tris.size(), 3u);
        // Positions must match exactly here, without a tolerance, since a triangle that already
        // fits must not be recomputed.
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(tris[i].position.x, c.triangle[i].position.x);
            EXPECT_EQ(tris[i].position.y, c.triangle[i].position.y);
        }
    }
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
        EXPECT_TRUE(guard.Fits(tris[i], tris[i + 1], tris[i + 2])) << "triangle " << i / 3;
        for (std::size_t k = i; k < i + 3; ++k) {
            // New corners made by cutting have to carry the coordinate the uncut triangle had at
            // that spot, or the picture would shift or bend. The expected value is clamped because
            // the output is held to the 0 to 1 range.
            const SDL_FPoint want = UvAt(c.triangle, tris[k].position);
            EXPECT_NEAR(tris[k].tex_coord.x, std::clamp(want.x, 0.0f, 1.0f), 2e-3f);
            EXPECT_NEAR(tris[k].tex_coord.y, std::clamp(want.y, 0.0f, 1.0f), 2e-3f);
        }
    }
    // With no output there is no coverage to compare, and the count below would stay at zero and
    // fail.
    if (!c.anyLeft) {
        return;
    }
    // Pixel centres of the target inside the original are still covered.
    int checked = 0;
    // Samples a coarse grid of at most 7 rows by 5 columns, which keeps big targets quick. For
    // 1440x2560 the steps are 289 and 366, giving 35 points. The added 1 keeps a step from being
    // zero on a tiny target.
    for (int y = 0; y < c.targetH; y += c.targetH / 7 + 1) {
        for (int x = 0; x < c.targetW; x += c.targetW / 5 + 1) {
            const SDL_FPoint p{x + 0.5f, y + 0.5f};
            if (Covers(c.triangle, p)) {
                ++checked;
                EXPECT_TRUE(Covers(tris, p)) << "pixel " << x << "," << y;
            }
        }
    }
    // Guards against a case whose triangle misses every sample, which would pass without testing
    // coverage.
    EXPECT_GT(checked, 0);
}

// The cases run from a triangle left alone, through ones that must be cut, to two that must
// vanish: one lies at x 9000 and beyond on a target 720 wide, the other has a corner with no
// usable position.
INSTANTIATE_TEST_SUITE_P(
    Cases, TriangleGuardTest,
    ::testing::Values(
        GuardCase{"SmallPictureTriangle", 540, 960, 64, 64, {V(10, 10, 0, 0), V(200, 10, 1, 0), V(10, 300, 0, 1)}, true,
                  true},
        // Half of a 540x960 picture stretched over 1440x2560: the splash's crash.
        GuardCase{"StretchedOverATallScreen", 1440, 2560, 540, 960,
                  {V(0, 2560, 0, 1), V(0, 0, 0, 0), V(1440, 2560, 1, 1)}, false, true},
        GuardCase{"CornersFarOffTheTarget", 720, 1280, 128, 128,
                  {V(-kHuge, -kHuge, 0, 0), V(kHuge, 100, 1, 0), V(300, kHuge, 0.5f, 1)}, false, true},
        GuardCase{"UntexturedAndHuge", 720, 1280, 0, 0, {V(-kHuge, 0), V(kHuge, 0), V(360, kHuge)}, false, true},
        GuardCase{"WhollyOffTheTarget", 720, 1280, 128, 128,
                  {V(9000, 10, 0, 0), V(9900, 10, 1, 0), V(9500, 90, 0, 1)}, false, false},
        GuardCase{"ACornerNotANumber", 720, 1280, 128, 128, {V(kNaN, 10, 0, 0), V(90, 10, 1, 0), V(50, 90, 0, 1)},
                  false, false}),
    [](const ::testing::TestParamInfo<GuardCase>& p) { return p.param.name; });

TEST(TriangleGuard, APictureCoordinateAHairPastItsEdgeIsTheEdge)
{
    // SDL would refuse the whole batch for the 1.0000001.
    std::vector<SDL_Vertex> tris{V(0, 0, 0, 0), V(50, 0, 1.0000001f, 0), V(0, 50, 0, -1e-7f)};
    // The first literal lands on the nearest float above 1, and the other is just below 0. Both
    // must be pulled to the edge exactly, hence the plain equality checks.
    ASSERT_TRUE(TriangleGuard(64, 64, 32, 32).Apply(tris));
    ASSERT_EQ(tris.size(), 3u);
    EXPECT_EQ(tris[1].tex_coord.x, 1.0f);
    EXPECT_EQ(tris[2].tex_coord.y, 0.0f);
}

TEST(TriangleGuard, APartialTriangleAtTheEndIsDropped)
{
    // The fourth vertex starts a triangle that has no second or third corner.
    std::vector<SDL_Vertex> tris{V(0, 0), V(50, 0), V(0, 50), V(10, 10)};
    EXPECT_TRUE(TriangleGuard(64, 64).Apply(tris));
    EXPECT_EQ(tris.size(), 3u);
}
