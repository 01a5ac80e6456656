// The level map through the real game: once the first two levels are won, a
// later launch opens on the third, the street's with the evader ahead; the
// player goes home, opens the map with PLAY and taps level 2, and that
// level's run plays in its own place, the house, with its own enemy, a
// chaser at the hero's heels. Driven by taps in window pixels from launch, read back
// from the session report.

#include "e2e/support/GameDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

}  // namespace

TEST(MapLevelSlowTest, ALevelTappedOnTheMapPlaysInItsOwnPlaceWithItsOwnEnemy)
{
    const fs::path home = e2e::FreshHome("map-level-two");
    // The first two levels' coin goals, lowered so that a run wins each.
    const fs::path data = e2e::ResourcesWithGoals(home, {{"40", "5"}, {"60", "5"}});
    for (const char* won : {"MIS1", "M-001"}) {
        const e2e::GameSession session = e2e::PlayGame(
            {.home = home, .frames = 1300, .input = "# no input\n", .extra = {"--data", data.string(), "--no-revive"}});
        ASSERT_TRUE(session.exitedCleanly()) << session.log;
        ASSERT_TRUE(session.report && session.report->progress) << session.reportError;
        ASSERT_EQ(session.report->progress->completed.count(won), 1u) << won << " is won first";
    }
    // From here on the goals are the game's own: the replay of level 2 goes
    // on past a few coins instead of being won at once and going home.
    const std::vector<std::string> size{"--no-revive", "--width", "540", "--height", "960"};

    // Left alone, the game is on the next level to play: the street, the evader.
    const e2e::GameSession opening =
        e2e::PlayGame({.home = home, .frames = 300, .input = "# no input\n", .extra = size, .autoplay = false});
    ASSERT_TRUE(opening.exitedCleanly()) << opening.log;
    ASSERT_TRUE(opening.report && opening.report->progress && opening.report->level) << opening.reportError;
    EXPECT_EQ(opening.report->progress->mission, "M-002");
    EXPECT_EQ(opening.report->level->environment, "OutsideEnv");
    EXPECT_EQ(opening.report->level->enemy, "evader");

    // 540x960: PLAY at the bottom of the home, then level 2 just below
    // level 3, where the map centres, and its mission card's PLAY once it is in.
    const e2e::GameSession later = e2e::PlayGame({.home = home,
                                                  .frames = 1500,
                                                  .input = "clock launch\n"
                                                           "7 tap 270 790\n"
                                                           "9.5 tap 383 405\n"
                                                           "10.8 tap 270 626\n",
                                                  .extra = size,
                                                  .autoplay = false});
    ASSERT_TRUE(later.exitedCleanly()) << later.log;
    ASSERT_TRUE(later.report && later.report->progress && later.report->level) << later.reportError;
    const std::string seen = later.report->ToJson()["level"].dump();
    EXPECT_EQ(later.report->progress->mission, "M-001") << later.report->ToJson()["progress"].dump();
    const GameReport::Level& level = *later.report->level;
    EXPECT_EQ(level.number, 2) << seen;
    EXPECT_EQ(level.environment, "HouseEnv") << seen;
    EXPECT_EQ(level.poolEnvironment, "HouseEnv") << seen;
    EXPECT_GT(level.floorPlaces.count("HouseEnv") ? level.floorPlaces.at("HouseEnv") : 0, 0) << seen;
    EXPECT_EQ(level.floorPlaces.count("OutsideEnv"), 0u) << seen;
    EXPECT_EQ(level.enemy, "chaser") << seen;
    // Level 2 is played by a team: its next member follows, not the evader's figure.
    EXPECT_NE(level.enemyOutfit, opening.report->level->enemyOutfit) << seen;
    // Its run was played: the hero left the start line.
    ASSERT_TRUE(later.report->run && later.report->runs) << later.report->ToJson().dump();
    EXPECT_GT(std::max(later.report->run->distance, later.report->runs->lastDistance), 0.0f)
        << later.report->ToJson().dump();
}
