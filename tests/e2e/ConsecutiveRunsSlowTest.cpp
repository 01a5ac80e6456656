// Fifty runs in one session of the real game, headless: the hero never
// swerves, so each run ends at the first obstacle and the result replays
// itself. What the process holds at each run's start must not grow once the
// first run has filled the pools.

#include "e2e/support/GameDriver.h"

#include <gtest/gtest.h>

TEST(ConsecutiveRunsSlowTest, FiftyRunsLeaveTheLiveObjectsAndSubscriptionsFlat)
{
    constexpr int kRuns = 50;
    // About twelve seconds a run (the level status toast comes before the
    // closing cutscene), with room to spare.
    const e2e::GameSession session =
        e2e::PlayGame({.home = e2e::FreshHome("fifty-runs"),
                       .frames = kRuns * 800,
                       .input = "# no input: every run ends at the first obstacle\n",
                       .extra = {"--no-revive"}});
    ASSERT_TRUE(session.exitedCleanly()) << session.log;
    ASSERT_TRUE(session.report) << session.reportError;
    const std::vector<RunCensus::Sample>& census = session.report->census;
    ASSERT_GE(census.size(), static_cast<std::size_t>(kRuns));
    const int objects = census[1].objects;
    const int subscriptions = census[1].subscriptions;
    EXPECT_GT(objects, 0);
    for (std::size_t i = 1; i < census.size(); ++i) {
        SCOPED_TRACE(census[i].run);
        EXPECT_EQ(census[i].objects, objects);
        EXPECT_EQ(census[i].subscriptions, subscriptions);
    }
}
