/*
 * Checks the formulas for fog, sky colour and world bending as plain calculations, with no
 * renderer involved. Settings are filled in by hand and evaluated at chosen distances, heights or
 * points. Fog gives a share from 0 for clear to 1 for full, the sky blends three colours by the
 * upward direction, and the bend gives an offset to add to a point.
 */
#include "platform/render/WorldLook.h"

#include <gtest/gtest.h>

using namespace Engine;

TEST(WorldLookTest, FogGrowsWithDistanceInEveryMode)
{
    struct Case {
        FogMode mode;
        float nearValue;  // expected at distance 0
    };
    for (const Case c : {Case{FogMode::Linear, 0.0f}, Case{FogMode::Exponential, 0.0f},
                         Case{FogMode::ExponentialSquared, 0.0f}}) {
        FogSettings f;
        f.enabled = true;
        f.mode = c.mode;
        f.startDistance = 10;
        f.endDistance = 110;
        f.density = 0.02f;
        EXPECT_NEAR(f.Factor(0), c.nearValue, 1e-6f);
        float last = -1.0f;
        for (float d : {5.0f, 20.0f, 60.0f, 100.0f}) {
            const float v = f.Factor(d);
            // Equality is allowed because 5 lies before the start at 10, where the fog is still 0.
            // The strict check after the loop then rules out a curve that stays flat.
            EXPECT_GE(v, last);
            EXPECT_LE(v, 1.0f);
            last = v;
        }
        EXPECT_GT(f.Factor(100.0f), f.Factor(20.0f));
    }
}

TEST(WorldLookTest, LinearFogIsClearBeforeStartAndFullAfterEnd)
{
    FogSettings f;
    f.enabled = true;
    f.mode = FogMode::Linear;
    f.startDistance = 10;
    f.endDistance = 30;
    EXPECT_FLOAT_EQ(f.Factor(5), 0.0f);
    // Halfway between the two distances: (20 - 10) / (30 - 10) = 0.5.
    EXPECT_FLOAT_EQ(f.Factor(20), 0.5f);
    EXPECT_FLOAT_EQ(f.Factor(50), 1.0f);
    f.enabled = false;
    EXPECT_FLOAT_EQ(f.Factor(50), 0.0f);
}

TEST(WorldLookTest, SkyIsSkyAboveGroundBelowHorizonBetween)
{
    SkyGradient s;
    s.skyColor = {0, 0, 1};
    s.horizonColor = {1, 1, 1};
    s.groundColor = {0, 1, 0};
    s.skyExponent = 1;
    s.groundExponent = 1;
    EXPECT_EQ(s.Evaluate(1.0f), (Color{0, 0, 1, 1}));
    EXPECT_EQ(s.Evaluate(0.0f), (Color{1, 1, 1, 1}));
    EXPECT_EQ(s.Evaluate(-1.0f), (Color{0, 1, 0, 1}));
    // Intensity scales the blended colour, so the horizon's red of 1 becomes 0.5.
    s.intensity = 0.5f;
    EXPECT_FLOAT_EQ(s.Evaluate(0.0f).r, 0.5f);
}

TEST(WorldLookTest, BendDropsWithTheSquareOfForwardDistanceFromThePivot)
{
    CurveBend b;
    b.enabled = true;
    b.pivot = {0, 0, 10};
    b.yBend = 1.0f;
    EXPECT_FLOAT_EQ(b.Offset({0, 0, 10}).y, 0.0f);
    // The point is 100 ahead of the pivot: 100 * 100 * 0.001 = 10 down. At 50 ahead the drop is a
    // quarter of that, 2.5.
    EXPECT_NEAR(b.Offset({0, 0, 110}).y, -10.0f, 1e-4f);
    EXPECT_NEAR(b.Offset({5, 3, 60}).y, -2.5f, 1e-4f);
    b.xBend = 2.0f;
    b.zBend = 1.0f;
    const Vector3 o = b.Offset({10, 0, 110});
    // Sideways shift is 2 * 100 * 100 * 0.001 = 20. The zBend part uses the sideways distance
    // instead, 10 * 10 * 0.001 = 0.1, and adds to the drop of 10.
    EXPECT_NEAR(o.x, 20.0f, 1e-4f);
    EXPECT_NEAR(o.y, -10.1f, 1e-4f);
    EXPECT_NEAR(b.TransformPoint({10, 0, 110}).x, 30.0f, 1e-4f);
    b.enabled = false;
    EXPECT_EQ(b.Offset({0, 0, 500}), Vector3::zero());
}

TEST(WorldLookTest, ExponentialFogsLeaveEverythingBeforeTheStartClear)
{
    for (FogMode mode : {FogMode::Exponential, FogMode::ExponentialSquared}) {
        FogSettings f;
        f.enabled = true;
        f.mode = mode;
        f.density = 0.21f;
        f.startDistance = 20;
        EXPECT_FLOAT_EQ(f.Factor(19.9f), 0.0f);
        EXPECT_GT(f.Factor(25.0f), 0.5f);
        // The same fog as one starting at the camera, moved out by the start.
        FogSettings atCamera = f;
        atCamera.startDistance = 0;
        // Distance counts from the start, so 27 - 20 must equal 7 from the camera.
        EXPECT_FLOAT_EQ(f.Factor(27.0f), atCamera.Factor(7.0f));
    }
}
