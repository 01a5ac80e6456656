#include "game/GameOptions.h"

#include <gtest/gtest.h>

TEST(GameOptionsTest, ReadsTheReplayAndStatsFiles)
{
    const char* argv[] = {"kodran-run", "--headless", "--input", "run.txt", "--stats", "out.json"};
    const GameOptions o = GameOptions::Parse(6, argv);
    EXPECT_EQ(o.error, "");
    EXPECT_EQ(o.inputScript, "run.txt");
    EXPECT_EQ(o.statsFile, "out.json");

    const char* missing[] = {"kodran-run", "--input"};
    EXPECT_EQ(GameOptions::Parse(2, missing).error, "--input needs a value");
}
