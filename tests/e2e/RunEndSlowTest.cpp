// How runs end in the real game, headless on the seeded track: a completed
// level slows to a stop and ends won, and a caught run bought back with
// mirsels runs on until it is caught again and reaches one result.

#include "e2e/SaveFiles.h"
#include "e2e/support/GameDriver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

}  // namespace

TEST(RunEndSlowTest, ACompletedMissionSlowsToAStopAndEndsInLevelSuccessful)
{
    const fs::path home = e2e::FreshHome("mission-won");
    const fs::path data = e2e::ResourcesWithGoals(home, {{"40", "5"}});
    const e2e::GameSession session =
        e2e::PlayGame({.home = home,
                       .frames = 1300,
                       .input = "# no input: the coins of the middle lane complete the mission\n",
                       .extra = {"--data", data.string(), "--hold-result"}});
    ASSERT_TRUE(session.exitedCleanly()) << session.log;
    ASSERT_TRUE(session.report) << session.reportError;
    const GameReport& out = *session.report;

    EXPECT_EQ(e2e::StepsNamed(out, "slow_down").size(), 1u);
    EXPECT_TRUE(e2e::StepsNamed(out, "revive_offer").empty()) << "a won level offers no revive";
    const auto status = e2e::StepsNamed(out, "status");
    ASSERT_EQ(status.size(), 1u);
    EXPECT_EQ(status[0].value("text", ""), "LEVEL SUCCESSFUL");
    const auto cutscene = e2e::StepsNamed(out, "closing_cutscene");
    ASSERT_EQ(cutscene.size(), 1u);
    EXPECT_EQ(cutscene[0].value("name", ""), "CutScene_A_Win");
    ASSERT_TRUE(out.runs);
    EXPECT_EQ(out.runs->ended, 1);
    EXPECT_EQ(out.runs->lastResult, GameAttribute::Result::Win);
    ASSERT_TRUE(out.resultScreen);
    EXPECT_TRUE(out.resultScreen->showing);
    EXPECT_EQ(out.resultScreen->status, "Level 1 Complete");
    EXPECT_GT(out.resultScreen->score, out.runs->lastDistance);
}

TEST(RunEndSlowTest, ACaughtRunRevivedForMirselsRunsOnAndReachesOneResult)
{
    const fs::path home = e2e::FreshHome("mirsel-revive");
    // A first launch makes the profile; the day's free revive is then used.
    ASSERT_TRUE(e2e::PlayGame({.home = home, .frames = 5, .stats = false}).exitedCleanly());
    const std::string id = e2e::DeviceId(home);
    e2e::SaveFile save = e2e::ReadSave(e2e::SavePath(home), id);
    ASSERT_TRUE(save.good()) << save.why;
    save.doc["did_free_revive"] = 1;
    save.doc["freerevive_timestamp"] = save.doc.value("installed_date", std::int64_t{0});
    ASSERT_TRUE(e2e::WriteSignedSave(e2e::SavePath(home), save.doc, id));

    // Frames count from the run's start; the hero, never swerving, is caught
    // about 5.4 s in and, revived, again 8 s later. At 540x960 the revive
    // popup's pay button sits at (270, 360) from the bottom left, its
    // decline at (270, 108).
    const e2e::GameSession session = e2e::PlayGame({.home = home,
                                                    .frames = 1500,
                                                    .input = "@360 click 270 360\n@850 click 270 108\n",
                                                    .extra = {"--width", "540", "--height", "960", "--hold-result"}});
    ASSERT_TRUE(session.exitedCleanly()) << session.log;
    ASSERT_TRUE(session.report) << session.reportError;
    const GameReport& out = *session.report;

    const auto offers = e2e::StepsNamed(out, "revive_offer");
    ASSERT_EQ(offers.size(), 2u);
    EXPECT_EQ(offers[0].value("kind", ""), "paid");
    EXPECT_EQ(offers[0].value("price", 0), 1);
    EXPECT_EQ(offers[1].value("price", 0), 2) << "the second revive costs one more";
    const auto ends = e2e::StepsNamed(out, "game_over");
    ASSERT_EQ(ends.size(), 1u) << "one game over for the run that really ended";
    const float firstPart = offers[0].value("distance", 0.0f);
    EXPECT_GT(firstPart, 30.0f);
    EXPECT_GT(offers[1].value("distance", 0.0f), firstPart + 50.0f) << "the revived run ran on";
    ASSERT_TRUE(out.runs);
    EXPECT_EQ(out.runs->ended, 1);
    EXPECT_EQ(out.runs->started, 1);
    EXPECT_FLOAT_EQ(out.runs->lastDistance, ends[0].value("distance", 0.0f));
    EXPECT_FLOAT_EQ(out.runs->lastDistance, offers[1].value("distance", 0.0f)) << "both parts in one distance";
    ASSERT_TRUE(out.resultScreen);
    EXPECT_TRUE(out.resultScreen->showing);
    EXPECT_EQ(out.resultScreen->status, "Level 1 Failed");
    EXPECT_EQ(out.resultScreen->deaths, 1);
}
