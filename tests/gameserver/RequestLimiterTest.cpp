#include "gameserver/RequestLimiter.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

TEST(RequestLimiterTest, APlayerGetsAMinutesWorthAtOnceAndTheRestAsItRefills)
{
    auto now = std::chrono::steady_clock::time_point{} + 1h;
    GameServer::RequestLimiter limiter(3, 100, [&] { return now; });
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(limiter.Allow("p1")) << i;
    }
    EXPECT_FALSE(limiter.Allow("p1"));
    EXPECT_TRUE(limiter.Allow("p2"));  // each player has their own
    now += 20s;                        // a third of a minute: one request
    EXPECT_TRUE(limiter.Allow("p1"));
    EXPECT_FALSE(limiter.Allow("p1"));
    now += 10min;  // a long pause refills no more than a minute's worth
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(limiter.Allow("p1")) << i;
    }
    EXPECT_FALSE(limiter.Allow("p1"));
}

TEST(RequestLimiterTest, ForgettingFullBucketsNeverFreesAnEmptyOne)
{
    auto now = std::chrono::steady_clock::time_point{} + 1h;
    GameServer::RequestLimiter limiter(2, 3, [&] { return now; });
    EXPECT_TRUE(limiter.Allow("busy"));
    EXPECT_TRUE(limiter.Allow("busy"));
    now += 1min;
    for (const char* key : {"a", "b"}) {
        EXPECT_TRUE(limiter.Allow(key));
    }
    now += 1min;  // "a" and "b" are full again, "busy" soon empty
    EXPECT_TRUE(limiter.Allow("busy"));
    EXPECT_TRUE(limiter.Allow("busy"));
    EXPECT_TRUE(limiter.Allow("c"));  // room made from the full ones
    EXPECT_FALSE(limiter.Allow("busy"));
}

}  // namespace
