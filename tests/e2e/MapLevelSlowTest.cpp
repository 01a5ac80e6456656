// The level map through the real game: after the first level is won, a later
// launch goes home, opens the map with PLAY and taps level 2, whose mission
// then runs. Driven by taps in window pixels from launch, read back from the
// session report.

#include "e2e/support/GameDriver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

}  // namespace

TEST(MapLevelSlowTest, ALaterLaunchGoesHomeToTheMapAndPlaysTheTappedSecondLevel)
{
    const fs::path home = e2e::FreshHome("map-level-two");
    const fs::path data = e2e::ResourcesWithGoals(home, {{"40", "5"}});
    const e2e::GameSession first = e2e::PlayGame(
        {.home = home, .frames = 1300, .input = "# no input\n", .extra = {"--data", data.string(), "--no-revive"}});
    ASSERT_TRUE(first.exitedCleanly()) << first.log;
    ASSERT_TRUE(first.report && first.report->progress) << first.reportError;
    ASSERT_EQ(first.report->progress->completed.count("MIS1"), 1u) << "the first level is won first";

    // 540x960: PLAY at the bottom of the home, then level 2 where the map
    // centres the next level (its node, just above level 1's).
    const e2e::GameSession later = e2e::PlayGame({.home = home,
                                                  .frames = 1500,
                                                  .input = "clock launch\n"
                                                           "7 tap 270 790\n"
                                                           "9.5 tap 383 410\n",
                                                  .extra = {"--data", data.string(), "--no-revive", "--width",
                                                            "540", "--height", "960"},
                                                  .autoplay = false});
    ASSERT_TRUE(later.exitedCleanly()) << later.log;
    ASSERT_TRUE(later.report && later.report->progress) << later.reportError;
    EXPECT_EQ(later.report->progress->mission, "M-001") << later.report->ToJson()["progress"].dump();
    // Its run was played: the hero left the start line.
    ASSERT_TRUE(later.report->run) << later.report->ToJson().dump();
    EXPECT_GT(later.report->run->distance, 0.0f);
}
