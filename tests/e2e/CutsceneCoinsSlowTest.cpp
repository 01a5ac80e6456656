// A won level's closing cutscene pours coins into the cutscene HUD's
// counter: its signal markers publish the coin topics the interface turns
// into flights and a count-up, then the result follows as before.

#include "e2e/support/GameDriver.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

TEST(CutsceneCoinsSlowTest, TheWonLevelsCutscenePoursCoinsIntoItsCounter)
{
    const fs::path home = e2e::FreshHome("cutscene-coins");
    // The middle lane's coins complete the first mission within seconds.
    const fs::path data = e2e::ResourcesWithGoals(home, {{"40", "5"}});
    const fs::path shot = home / "cutscene.png";
    const e2e::GameSession session = e2e::PlayGame(
        {.home = home,
         .frames = 1300,
         .extra = {"--data", data.string(), "--hold-result", "--screenshot", shot.string()}});
    ASSERT_TRUE(session.exitedCleanly()) << session.log;
    ASSERT_TRUE(session.report) << session.reportError;
    const GameReport& out = *session.report;

    ASSERT_EQ(e2e::StepsNamed(out, "closing_cutscene").size(), 1u);
    EXPECT_EQ(e2e::StepsNamed(out, "coin_flow").size(), 5u);
    const auto counts = e2e::StepsNamed(out, "cutscene_coins");
    ASSERT_EQ(counts.size(), 1u);
    ASSERT_TRUE(out.runs);
    EXPECT_EQ(counts.back().value("value", -1), static_cast<int>(out.runs->lastCoins)) << "the run's own coins";
    EXPECT_GT(out.runs->lastCoins, 0.0f);
    ASSERT_TRUE(out.resultScreen);
    EXPECT_TRUE(out.resultScreen->showing);
}
