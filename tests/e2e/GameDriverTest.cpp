// The shared driver of the game process: what a launch hands back when it
// ends well, when it fails before its first frame, and when it hangs.

#include "e2e/support/GameDriver.h"

#include <gtest/gtest.h>

#include <csignal>

namespace {

TEST(GameDriverTest, ALaunchThatWritesNoReportHandsBackNoneNotTheOneBefore)
{
    const auto home = e2e::FreshHome("driver-stale");
    const e2e::GameSession first = e2e::PlayGame({.home = home, .frames = 5});
    ASSERT_TRUE(first.exitedCleanly()) << first.log;
    ASSERT_TRUE(first.report) << first.reportError;
    EXPECT_EQ(first.report->save.firstRun, true);

    // Refused before its first frame: no report, and the reason in the log.
    const e2e::GameSession refused = e2e::PlayGame({.home = home, .frames = 5, .extra = {"--no-such-flag"}});
    EXPECT_TRUE(refused.end.exited);
    EXPECT_EQ(refused.end.code, 2);
    EXPECT_FALSE(refused.report);
    EXPECT_FALSE(refused.reportError.empty());
    EXPECT_NE(refused.log.find("--no-such-flag"), std::string::npos) << refused.log;

    // The log is this launch's alone.
    const e2e::GameSession again = e2e::PlayGame({.home = home, .frames = 5});
    ASSERT_TRUE(again.report) << again.reportError;
    EXPECT_EQ(again.report->save.firstRun, false);
    EXPECT_EQ(again.log.find("--no-such-flag"), std::string::npos) << again.log;
}

TEST(GameDriverTest, AGameThatOutlivesTheTimeoutIsKilledAndSaysSo)
{
    const auto home = e2e::FreshHome("driver-hang");
    const e2e::GameSession hung = e2e::PlayGame({.home = home, .frames = -1, .timeoutSeconds = 1.5});
    EXPECT_TRUE(hung.timedOut);
    EXPECT_FALSE(hung.exitedCleanly());
    EXPECT_EQ(hung.end.signal, SIGKILL);
    EXPECT_FALSE(hung.report);
}

TEST(GameDriverTest, TheInputScriptReachesTheGame)
{
    const auto home = e2e::FreshHome("driver-input");
    const e2e::GameSession bad = e2e::PlayGame({.home = home, .frames = 5, .input = "0.5 dance wildly\n"});
    EXPECT_EQ(bad.end.code, 2);
    EXPECT_NE(bad.log.find("--input"), std::string::npos) << bad.log;

    const e2e::GameSession good = e2e::PlayGame({.home = home, .frames = 5, .input = "0.5 key Up\n"});
    EXPECT_TRUE(good.exitedCleanly()) << good.log;
    EXPECT_TRUE(good.report) << good.reportError;
}

}  // namespace
