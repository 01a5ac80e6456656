/*
 * Checks the shared Random and the separate SystemRandom generators for replay from a seed, for
 * the limits of their ranges and for spread. Random keeps one state for all callers, so its tests
 * call InitState before drawing and then give the same result on every run. Integer ranges leave
 * out their upper bound, while float ranges may reach it.
 */
#include "platform/engine/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

using Engine::Random;
using Engine::SystemRandom;

TEST(RandomTest, SameSeedReplaysTheSameStream)
{
    auto draw = [] {
        std::vector<float> out;
        for (int i = 0; i < 50; ++i) {
            out.push_back(static_cast<float>(Random::Range(0, 1000)));
            out.push_back(Random::Range(-5.0f, 5.0f));
            out.push_back(Random::value());
        }
        return out;
    };
    Random::InitState(42);
    const auto first = draw();
    Random::InitState(42);
    EXPECT_EQ(draw(), first);
    Random::InitState(43);
    EXPECT_NE(draw(), first);
    // The sign of the seed counts: -42 must not fall together with 42.
    Random::InitState(-42);
    EXPECT_NE(draw(), first);

    Random::InitState(7);
    // A snapshot taken before drawing; setting it again replays from that point without knowing
    // the seed.
    const auto saved = Random::state();
    const auto a = draw();
    Random::setState(saved);
    EXPECT_EQ(draw(), a);
}

TEST(RandomTest, IntRangeExcludesItsTopAndReachesBothEnds)
{
    Random::InitState(1);
    std::set<int> seen;
    // Five possible values in 2000 draws, so missing one of them by chance is out of the question.
    for (int i = 0; i < 2000; ++i) {
        const int v = Random::Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
    EXPECT_EQ(Random::Range(5, 5), 5);
    // Reversed bounds run downwards from min: (max, min].
    std::set<int> reversed;
    for (int i = 0; i < 500; ++i) {
        reversed.insert(Random::Range(3, 0));
    }
    EXPECT_EQ(reversed, (std::set<int>{1, 2, 3}));
    for (int i = 0; i < 100; ++i) {
        // The width of this range is 2^32 - 1, more than an int holds, so computing max - min as
        // int would overflow.
        const int v = Random::Range(INT_MIN, INT_MAX);
        EXPECT_LT(v, INT_MAX);
    }
}

TEST(RandomTest, FloatRangeIsInclusiveAndValueStaysInUnitRange)
{
    Random::InitState(2);
    for (int i = 0; i < 5000; ++i) {
        const float v = Random::Range(1.5f, 2.5f);
        ASSERT_GE(v, 1.5f);
        ASSERT_LE(v, 2.5f);
        const float u = Random::value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
        // Reversed float bounds cover the same interval as the ordered ones.
        const float r = Random::Range(2.5f, 1.5f);
        ASSERT_GE(r, 1.5f);
        ASSERT_LE(r, 2.5f);
    }
    EXPECT_EQ(Random::Range(3.0f, 3.0f), 3.0f);
}

TEST(SystemRandomTest, SeededGeneratorsReplayAndUnseededOnesDiffer)
{
    SystemRandom a(12345);
    SystemRandom b(12345);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(a.Next(), b.Next());
        EXPECT_EQ(a.Next(10, 20), b.Next(10, 20));
        EXPECT_EQ(a.NextDouble(), b.NextDouble());
    }
    SystemRandom c;
    SystemRandom d;
    std::vector<int> cs, ds;
    for (int i = 0; i < 8; ++i) {
        cs.push_back(c.Next());
        ds.push_back(d.Next());
    }
    EXPECT_NE(cs, ds);
}

TEST(SystemRandomTest, BoundsAndDegenerateArguments)
{
    SystemRandom r(9);
    std::set<int> seen;
    for (int i = 0; i < 3000; ++i) {
        const int n = r.Next();
        ASSERT_GE(n, 0);
        ASSERT_LT(n, INT_MAX);
        const int m = r.Next(4);
        ASSERT_GE(m, 0);
        ASSERT_LT(m, 4);
        seen.insert(r.Next(-3, 0));
        const double dd = r.NextDouble();
        ASSERT_GE(dd, 0.0);
        ASSERT_LT(dd, 1.0);
    }
    EXPECT_EQ(seen, (std::set<int>{-3, -2, -1}));
    EXPECT_EQ(r.Next(0), 0);
    EXPECT_EQ(r.Next(-5), 0);
    EXPECT_EQ(r.Next(7, 7), 7);
    // Empty and reversed ranges both return the lower argument, min, unlike Random::Range, which
    // runs downwards.
    EXPECT_EQ(r.Next(7, 2), 7);
    const int wide = r.Next(INT_MIN, INT_MAX);
    EXPECT_LT(wide, INT_MAX);
}

TEST(SystemRandomTest, DrawsAreRoughlyUniform)
{
    SystemRandom r(2024);
    constexpr int kBuckets = 10;
    constexpr int kDraws = 100000;
    int counts[kBuckets] = {};
    for (int i = 0; i < kDraws; ++i) {
        ++counts[r.Next(kBuckets)];
    }
    for (int c : counts) {
        // Each bucket expects 10000 draws and may be off by 500. The standard deviation is about
        // 95, so a uniform generator stays well inside.
        EXPECT_NEAR(c, kDraws / kBuckets, kDraws / kBuckets * 0.05);
    }
    std::uint8_t bytes[64] = {};
    r.NextBytes(bytes);
    // Random bytes give about 57 different values among 64, while a buffer left at zero gives one.
    EXPECT_GT(std::set<std::uint8_t>(std::begin(bytes), std::end(bytes)).size(), 32u);
}
