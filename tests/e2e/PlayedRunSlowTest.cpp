// A run played through the real game from a script of swipes, headless, with
// the track's draws seeded so the same track comes every time. The first
// mission opens with a 3 s cutscene; script times count from the run's start.

#include "e2e/support/GameDriver.h"

#include <gtest/gtest.h>

#include <string>

namespace {

GameReport Play(const std::string& name, int frames, const std::string& script)
{
    // Each end goes straight on to its result: no revive is offered.
    const e2e::GameSession session = e2e::PlayGame({.home = e2e::FreshHome(name),
                                                    .frames = frames + e2e::kAutoplayLeadFrames,
                                                    .input = script,
                                                    .extra = {"--no-revive"}});
    EXPECT_TRUE(session.exitedCleanly()) << session.log;
    EXPECT_TRUE(session.report) << session.reportError;
    return session.report.value_or(GameReport{});
}

}  // namespace

TEST(PlayedRunSlowTest, AScriptedRunJumpsChangesLaneRollsBumpsATrainsSideAndEndsInACatch)
{
    // With seed 5 a train stands in the middle lane from z 65 to 85: the
    // swipe right at 5 s meets its side while the hero runs alongside in
    // the left lane, and the bump throws the hero back there. The left lane
    // then runs into the front of the next train, at z 195.
    const GameReport out =
        Play("swipes", 1300, "0.3 key Up\n1.8 swipe left\n4.1 swipe down\n5.0 swipe right\n");
    ASSERT_TRUE(out.stats);
    EXPECT_EQ(out.stats->jumpsInRun, 1);
    EXPECT_EQ(out.stats->laneChange, 2);
    EXPECT_EQ(out.stats->rollsInRun, 1);
    EXPECT_EQ(out.stats->stumblesInRun, 1);
    EXPECT_EQ(out.stats->bumpTrainsInRun, 1);
    // The bump did not end the run: it went on well past the train.
    EXPECT_GT(out.stats->runEndTime, 6.0f);
    ASSERT_TRUE(out.player);
    EXPECT_EQ(out.player->lane, -1);
    EXPECT_GT(out.player->z, 150.0f);
    EXPECT_FALSE(out.player->running);
    ASSERT_TRUE(out.run);
    EXPECT_EQ(out.run->result, GameAttribute::Result::Caught);
    EXPECT_GT(out.run->distance, 0.0f);
    EXPECT_GT(out.run->coins, 0.0f);
    // Still the first run: the next one has not started yet.
    ASSERT_TRUE(out.runs);
    EXPECT_EQ(out.runs->started, 1);
    EXPECT_EQ(out.runs->ended, 1);
}

TEST(PlayedRunSlowTest, AHeroThatNeverSwervesIsCaughtAndTheNextRunStarts)
{
    const GameReport out = Play("caught", 1050, "# no input: straight into the first obstacle\n");
    ASSERT_TRUE(out.runs);
    EXPECT_GE(out.runs->ended, 1);
    EXPECT_GE(out.runs->started, 2);
    EXPECT_GT(out.runs->lastDistance, 0.0f);
}

TEST(PlayedRunSlowTest, ALaneChangeKeepsTheHeroOnTheGroundAndRunningDownTheTrack)
{
    // Three seconds into the run, well after the change to the left lane.
    const GameReport out = Play("lane", 380, "1.4 swipe left\n");
    ASSERT_TRUE(out.player);
    EXPECT_EQ(out.player->lane, -1);
    EXPECT_NEAR(out.player->x, -4.0f, 0.01f);
    EXPECT_LT(out.player->y, 0.1f);
    EXPECT_GT(out.player->z, 40.0f);
}
