/*
 * Checks the Mathf helpers against values worked out by hand, with most weight on edges: ties,
 * NaN, infinity, zero lengths, negative input and numbers too large for int. The calls are pure
 * apart from SmoothDamp, which carries its velocity from frame to frame in a variable the caller
 * owns.
 */
#include "platform/engine/Mathf.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

using Engine::Mathf;

TEST(MathfTest, RoundTakesHalvesToEven)
{
    // At 8388609 floats are 1 apart, so adding 0.5 and flooring would give 8388610. The -0.5 case
    // passes for either sign of zero, since -0 equals 0.
    const std::pair<float, float> cases[] = {
        {0.5f, 0.0f},   {1.5f, 2.0f},   {2.5f, 2.0f},   {3.5f, 4.0f},  {-0.5f, 0.0f}, {-1.5f, -2.0f},
        {-2.5f, -2.0f}, {2.49f, 2.0f},  {2.51f, 3.0f},  {-2.51f, -3.0f}, {7.0f, 7.0f}, {8388609.0f, 8388609.0f},
    };
    for (const auto& [in, out] : cases) {
        EXPECT_EQ(Mathf::Round(in), out) << in;
        EXPECT_EQ(Mathf::RoundToInt(in), static_cast<int>(out)) << in;
    }
    // Kept out of the table because 1e10 doesn't fit in an int and the cast there would be
    // undefined.
    EXPECT_EQ(Mathf::Round(1e10f), 1e10f);
}

TEST(MathfTest, IntConversionsSaturateInsteadOfOverflowing)
{
    EXPECT_EQ(Mathf::FloorToInt(-0.1f), -1);
    EXPECT_EQ(Mathf::CeilToInt(-0.9f), 0);
    EXPECT_EQ(Mathf::CeilToInt(0.1f), 1);
    // Casting an out-of-range float to int is undefined in C++, so the limits must be applied
    // before the cast. NaN has no nearer limit and becomes 0.
    EXPECT_EQ(Mathf::FloorToInt(1e20f), INT_MAX);
    EXPECT_EQ(Mathf::CeilToInt(-1e20f), INT_MIN);
    EXPECT_EQ(Mathf::RoundToInt(Mathf::Infinity), INT_MAX);
    EXPECT_EQ(Mathf::RoundToInt(std::nanf("")), 0);
}

TEST(MathfTest, SignCountsZeroAsPositive)
{
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-3.0f), -1.0f);
    EXPECT_EQ(Mathf::Sign(2.0f), 1.0f);
}

TEST(MathfTest, InterpolationClampsOnlyWhereItSays)
{
    EXPECT_EQ(Mathf::Lerp(10.0f, 20.0f, 1.5f), 20.0f);
    EXPECT_EQ(Mathf::Lerp(10.0f, 20.0f, -1.0f), 10.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(10.0f, 20.0f, 1.5f), 25.0f);
    EXPECT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 15.0f), 0.5f);
    EXPECT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 30.0f), 1.0f);
    // A descending range works too: (12 - 20) / (10 - 20) = 0.8. With equal ends the same division
    // would be 0 / 0, so the next case expects a plain 0.
    EXPECT_EQ(Mathf::InverseLerp(20.0f, 10.0f, 12.0f), 0.8f);
    EXPECT_EQ(Mathf::InverseLerp(5.0f, 5.0f, 5.0f), 0.0f);
    EXPECT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.5f), 5.0f);
    EXPECT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 2.0f), 10.0f);
    EXPECT_LT(Mathf::SmoothStep(0.0f, 10.0f, 0.1f), 1.0f);  // eases in
    EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
    EXPECT_EQ(Mathf::Clamp01(-2.0f), 0.0f);
}

TEST(MathfTest, RepeatAndPingPongWrapNegativesToo)
{
    // Repeat takes -1 to -1 + 3 = 2. PingPong has a period of twice the length: 4 is past the turn
    // at 3 and comes back to 2, while 7 is 1 into the next period. Length 0 must give 0, not NaN.
    const struct {
        float t, length, repeat, pingPong;
    } cases[] = {
        {0.0f, 3.0f, 0.0f, 0.0f}, {1.0f, 3.0f, 1.0f, 1.0f}, {4.0f, 3.0f, 1.0f, 2.0f},
        {7.0f, 3.0f, 1.0f, 1.0f}, {-1.0f, 3.0f, 2.0f, 1.0f}, {6.0f, 3.0f, 0.0f, 0.0f},
        {5.0f, 0.0f, 0.0f, 0.0f},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(Mathf::Repeat(c.t, c.length), c.repeat) << c.t << " " << c.length;
        EXPECT_FLOAT_EQ(Mathf::PingPong(c.t, c.length), c.pingPong) << c.t << " " << c.length;
    }
}

TEST(MathfTest, MoveTowardsLandsExactlyWithoutOvershoot)
{
    EXPECT_EQ(Mathf::MoveTowards(0.0f, 1.0f, 0.3f), 0.3f);
    // Only 0.1 is left, less than the step, so the target itself comes back and exact equality
    // holds.
    EXPECT_EQ(Mathf::MoveTowards(0.9f, 1.0f, 0.3f), 1.0f);
    EXPECT_EQ(Mathf::MoveTowards(0.0f, -1.0f, 0.25f), -0.25f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350.0f, 10.0f), 20.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10.0f, 350.0f), -20.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0.0f, 540.0f), 180.0f);
    // Takes the short way, 350 + 20 * 0.5, and doesn't wrap the result back to 0.
    // MoveTowardsAngle, once within reach, returns the target as given: 10, not 370.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 30.0f), 10.0f);
}

TEST(MathfTest, ApproximatelyIsRelativeAndWorksAtZero)
{
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_TRUE(Mathf::Approximately(0.1f + 0.2f, 0.3f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    // The gap of 0.5 is large in itself but only 5e-7 of the value. Next to zero there is nothing
    // to scale by, so even 1e-30 counts as different.
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f));
    EXPECT_EQ(Mathf::Min({3.0f, -1.0f, 2.0f}), -1.0f);
    EXPECT_EQ(Mathf::Max({3.0f, -1.0f, 2.0f}), 3.0f);
    EXPECT_EQ(Mathf::Max({}), 0.0f);
}

TEST(MathfTest, SmoothDampFollowsTheCriticallyDampedCurve)
{
    // From 0 towards 10 over smoothTime T the exact spring is
    // x(t) = 10 - 10 (1 + w t) e^(-w t) with w = 2 / T.
    const float T = 0.5f;
    const float dt = 1.0f / 60.0f;
    float x = 0.0f;
    float v = 0.0f;
    float previous = x;
    for (int frame = 1; frame <= 90; ++frame) {
        x = Mathf::SmoothDamp(x, 10.0f, v, T, dt);
        EXPECT_GE(x, previous) << frame;
        EXPECT_LE(x, 10.0f) << frame;
        previous = x;
        // Half a second in, w t is 2 and the exact curve stands at about 5.94.
        if (frame == 30) {
            const float wt = 2.0f / T * (frame * dt);
            EXPECT_NEAR(x, 10.0f - 10.0f * (1.0f + wt) * std::exp(-wt), 0.05f);
        }
    }
    // After 1.5 s w t is 6, which leaves 10 * 7 * e^-6, about 0.17, still to go.
    EXPECT_NEAR(x, 10.0f, 0.2f);
}

TEST(MathfTest, SmoothDampCapsSpeedAndIgnoresEmptyFrames)
{
    float x = 0.0f;
    float v = 0.0f;
    const float dt = 0.02f;
    for (int i = 0; i < 200; ++i) {
        const float before = x;
        // With six arguments the speed cap comes before dt; the five-argument calls below end in
        // dt and pass no cap.
        x = Mathf::SmoothDamp(x, 1000.0f, v, 0.3f, 5.0f, dt);
        EXPECT_LE(x - before, 5.0f * dt * 1.01f) << i;
    }
    // The spring settles just under the cap.
    EXPECT_NEAR(v, 5.0f, 0.25f);

    float v2 = 3.0f;
    // A frame of zero length must leave position and velocity alone; dividing by dt would spoil
    // the velocity.
    EXPECT_EQ(Mathf::SmoothDamp(2.0f, 7.0f, v2, 0.3f, 0.0f), 2.0f);
    EXPECT_EQ(v2, 3.0f);
    float v3 = 0.0f;
    EXPECT_EQ(Mathf::SmoothDamp(7.0f, 7.0f, v3, 0.3f, dt), 7.0f);
    EXPECT_EQ(v3, 0.0f);
}

TEST(MathfTest, PerlinNoiseIsBoundedSmoothAndRepeatable)
{
    float lo = 1.0f;
    float hi = 0.0f;
    for (int i = 0; i < 200; ++i) {
        for (int j = 0; j < 200; ++j) {
            const float x = i * 0.137f - 7.0f;
            const float y = j * 0.071f + 1000.0f;
            const float n = Mathf::PerlinNoise(x, y);
            // ASSERT stops at the first bad sample instead of reporting up to 40000 of them.
            ASSERT_GE(n, 0.0f);
            ASSERT_LE(n, 1.0f);
            lo = std::min(lo, n);
            hi = std::max(hi, n);
            EXPECT_EQ(n, Mathf::PerlinNoise(x, y));
            EXPECT_LT(std::fabs(Mathf::PerlinNoise(x + 1e-3f, y) - n), 0.01f);
        }
    }
    // Not flat: the field uses most of its range.
    EXPECT_LT(lo, 0.2f);
    EXPECT_GT(hi, 0.8f);
    // Gradient noise is zero at whole coordinates, which maps to the middle of 0 .. 1. The last
    // check uses coordinates far beyond int range; a NaN result would fail it as well.
    EXPECT_EQ(Mathf::PerlinNoise(3.0f, -4.0f), 0.5f);
    EXPECT_EQ(Mathf::PerlinNoise(std::nanf(""), 1.0f), 0.5f);
    EXPECT_GE(Mathf::PerlinNoise(1e30f, -1e30f), 0.0f);
}

TEST(MathfTest, FractalNoiseStaysInRangeAndOneOctaveIsPlainNoise)
{
    for (int i = 0; i < 500; ++i) {
        const float x = i * 0.31f;
        const float n = Mathf::FractalNoise(x, x * 0.5f, 5);
        EXPECT_GE(n, 0.0f);
        EXPECT_LE(n, 1.0f);
        EXPECT_EQ(Mathf::FractalNoise(x, 2.0f, 1), Mathf::PerlinNoise(x, 2.0f));
        // Zero octaves count as one.
        EXPECT_EQ(Mathf::FractalNoise(x, 2.0f, 0), Mathf::PerlinNoise(x, 2.0f));
    }
    EXPECT_NE(Mathf::FractalNoise(0.3f, 0.7f, 4), Mathf::PerlinNoise(0.3f, 0.7f));
}
