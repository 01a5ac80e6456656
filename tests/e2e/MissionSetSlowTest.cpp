// The level missions through the real game, headless on the seeded track:
// a won level is recorded in the profile, and a set whose
// missions are all done is claimed by an endless run, which raises the score
// multiplier. Read from the session report's mission progress.

#include "e2e/support/GameDriver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

}  // namespace

TEST(MissionSetSlowTest, AWonLevelIsRecordedAndALevelRunClaimsNoSet)
{
    const fs::path home = e2e::FreshHome("level-won");
    // The first run's 40 coins become 5: the coins of the middle lane bring
    // them with no input.
    const fs::path data = e2e::ResourcesWithGoals(home, {{"40", "5"}});
    const e2e::GameSession session = e2e::PlayGame(
        {.home = home, .frames = 1300, .input = "# no input\n", .extra = {"--data", data.string(), "--no-revive"}});
    ASSERT_TRUE(session.exitedCleanly()) << session.log;
    ASSERT_TRUE(session.report) << session.reportError;
    const GameReport& out = *session.report;
    ASSERT_TRUE(out.progress) << out.ToJson().dump();
    const GameReport::Progress& progress = *out.progress;

    EXPECT_EQ(progress.completed.count("MIS1"), 1u) << out.ToJson()["progress"].dump();
    EXPECT_EQ(progress.completed.count("MIS1") ? progress.completed.at("MIS1") : "", "c");
    EXPECT_EQ(progress.completed.count("M-001"), 0u) << "the next level is not played yet";
    EXPECT_EQ(progress.mission, "MIS1");
    // Levels are the map's: only an endless run claims a set.
    EXPECT_EQ(progress.multiplier, 1);
    EXPECT_EQ(progress.setNumber, 1);
    EXPECT_EQ(progress.setId, "MS-000");
}

TEST(MissionSetSlowTest, AnEndlessRunThatCompletesTheSetClaimsItAndRaisesTheMultiplier)
{
    const fs::path home = e2e::FreshHome("set-claimed");
    const fs::path data = e2e::ResourcesWithGoals(home, {{"40", "5"}});
    const e2e::GameSession session = e2e::PlayGame({.home = home,
                                                    .frames = 1300,
                                                    .input = "# no input\n",
                                                    .extra = {"--data", data.string(), "--endless", "--no-revive"}});
    ASSERT_TRUE(session.exitedCleanly()) << session.log;
    ASSERT_TRUE(session.report) << session.reportError;
    const GameReport& out = *session.report;
    ASSERT_TRUE(out.progress) << out.ToJson().dump();
    const GameReport::Progress& progress = *out.progress;
    // The tutorial's set holds only the first run: done, it is claimed at once.
    EXPECT_EQ(progress.completed.count("MIS1"), 1u);
    EXPECT_EQ(progress.multiplier, 2);
    EXPECT_EQ(progress.setNumber, 2);
    EXPECT_EQ(progress.setId, "MS-001");
    // The box that claims give from multiplier 30 on is the mission manager's
    // tests' business: an endless run may pick boxes up on the track.
}
