/*
 * Checks that a triangle whose picture coordinates run past the 0 to 1 range is cut into parts
 * that each stay inside one repeat. Triangles are built by hand, passed through Split, and the
 * parts are compared with the source by total area and by the texel the source gives at each
 * part's corners. Coordinates already in range, spanning too many repeats or not a number must
 * come back as one triangle. The last test covers the reduction of a single offset to its
 * fraction.
 */
#include "platform/render/TextureWrap.h"

#include "platform/render/Renderer3D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace Engine;

namespace {

ScreenVertex V(float x, float y, float u, float v)
{
    ScreenVertex q;
    q.x = x;
    q.y = y;
    q.u = u;
    q.v = v;
    q.color = {255, 255, 255, 255};
    return q;
}

ScreenTriangle Tri(ScreenVertex a, ScreenVertex b, ScreenVertex c)
{
    ScreenTriangle t;
    t.v = {a, b, c};
    t.texture = 3;
    return t;
}

float Area(const ScreenTriangle& t)
{
    const auto& v = t.v;
    return 0.5f * std::abs((v[1].x - v[0].x) * (v[2].y - v[0].y) - (v[1].y - v[0].y) * (v[2].x - v[0].x));
}

// The picture coordinate the whole triangle gives a screen point.
void Texel(const ScreenTriangle& t, float x, float y, float& u, float& v)
{
    // Solves for the three corner weights at the point, then blends the corners' coordinates with
    // them. The weights sum to 1, so c follows from a and b. A triangle of zero area makes d zero,
    // so t must have some area.
    const auto& p = t.v;
    const float d = (p[1].y - p[2].y) * (p[0].x - p[2].x) + (p[2].x - p[1].x) * (p[0].y - p[2].y);
    const float a = ((p[1].y - p[2].y) * (x - p[2].x) + (p[2].x - p[1].x) * (y - p[2].y)) / d;
    const float b = ((p[2].y - p[0].y) * (x - p[2].x) + (p[0].x - p[2].x) * (y - p[2].y)) / d;
    const float c = 1.0f - a - b;
    u = a * p[0].u + b * p[1].u + c * p[2].u;
    v = a * p[0].v + b * p[1].v + c * p[2].v;
}

// Equal as repeats of one picture: 1 and 0 are the same edge.
void ExpectSameTexel(float whole, float part)
{
    // The two extra comparisons handle the seam. A whole value of 1.0 has fraction 0 yet may meet
    // a part corner at 1, and 0.9999 may meet one at 0.
    const float f = whole - std::floor(whole);
    EXPECT_TRUE(std::abs(f - part) < 1e-3f || std::abs(f + 1.0f - part) < 1e-3f || std::abs(f - 1.0f - part) < 1e-3f)
        << "whole " << whole << " part " << part;
}

}  // namespace

TEST(TextureWrapTest, ATriangleInsideOnePictureIsLeftWhole)
{
    const ScreenTriangle t = Tri(V(0, 0, 0, 0), V(10, 0, 1, 0), V(0, 10, 0, 1));
    EXPECT_FALSE(TextureWrap::Wraps(t));
    std::vector<ScreenTriangle> out;
    TextureWrap::Split(t, out);
    ASSERT_EQ(out.size(), 1u);
    // A corner exactly at 1 keeps its 1; folding it to 0 would flatten the picture across the
    // triangle.
    EXPECT_EQ(out[0].v[1].u, 1.0f);
}

// Each case: corners' picture coordinates, shifted as a scroll leaves them.
struct WrapCase {
    const char* name;
    float u0, v0, u1, v1, u2, v2;
};

class TextureWrapCases : public ::testing::TestWithParam<WrapCase> {};

TEST_P(TextureWrapCases, PartsCoverTheTriangleWithTheSameTexelsInsideOnePicture)
{
    const WrapCase& c = GetParam();
    // The positions are fixed at an area of (80 * 70 - 10 * 20) / 2 = 2700, so the cases differ
    // just in their picture coordinates.
    const ScreenTriangle t = Tri(V(10, 10, c.u0, c.v0), V(90, 20, c.u1, c.v1), V(30, 80, c.u2, c.v2));
    ASSERT_TRUE(TextureWrap::Wraps(t));
    std::vector<ScreenTriangle> parts;
    TextureWrap::Split(t, parts);
    ASSERT_FALSE(parts.empty());
    float area = 0.0f;
    for (const ScreenTriangle& p : parts) {
        area += Area(p);
        EXPECT_EQ(p.texture, t.texture);
        for (const ScreenVertex& q : p.v) {
            EXPECT_GE(q.u, 0.0f);
            EXPECT_LE(q.u, 1.0f);
            EXPECT_GE(q.v, 0.0f);
            EXPECT_LE(q.v, 1.0f);
            float u = 0.0f;
            float v = 0.0f;
            Texel(t, q.x, q.y, u, v);
            ExpectSameTexel(u, q.u);
            ExpectSameTexel(v, q.v);
        }
    }
    // Matching corners alone would not reveal a lost or doubled piece; a sum away from 2700 does.
    EXPECT_NEAR(area, Area(t), 1e-2f);
}

// The names become test names, so they must be unique and hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Scrolls, TextureWrapCases,
    ::testing::Values(WrapCase{"PastTheRightEdge", 0.5f, 0.0f, 1.5f, 0.0f, 0.5f, 1.0f},
                      WrapCase{"BelowZero", -0.7f, 0.2f, 0.3f, 0.2f, -0.7f, 0.9f},
                      WrapCase{"BothWays", 0.6f, 0.6f, 1.6f, 0.6f, 0.6f, 1.6f},
                      WrapCase{"SeveralRepeats", 0.25f, 0.0f, 3.75f, 0.0f, 0.25f, 1.0f},
                      WrapCase{"WholeNumbersOnTheCorners", 1.0f, 0.0f, 2.0f, 0.0f, 1.0f, 1.0f}),
    [](const ::testing::TestParamInfo<WrapCase>& p) { return std::string(p.param.name); });

TEST(TextureWrapTest, TooManyRepeatsOrBrokenCoordinatesPassWholeForTheGuard)
{
    std::vector<ScreenTriangle> out;
    TextureWrap::Split(Tri(V(0, 0, 0, 0), V(10, 0, 40, 0), V(0, 10, 0, 1)), out);
    ASSERT_EQ(out.size(), 1u);
    // Emptied so that the second count does not depend on the first result.
    out.clear();
    TextureWrap::Split(Tri(V(0, 0, NAN, 0), V(10, 0, 1.5f, 0), V(0, 10, 0, 1)), out);
    EXPECT_EQ(out.size(), 1u);
}

TEST(TextureWrapTest, OnlyTheFractionOfAnOffsetMatters)
{
    EXPECT_FLOAT_EQ(TextureWrap::Repeat(2.25f), 0.25f);
    // The fraction is measured from the whole number below, so -0.25 lies 0.75 above -1. An
    // infinite offset has no fraction and gives 0.
    EXPECT_FLOAT_EQ(TextureWrap::Repeat(-0.25f), 0.75f);
    EXPECT_FLOAT_EQ(TextureWrap::Repeat(INFINITY), 0.0f);
}
