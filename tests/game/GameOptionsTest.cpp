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

TEST(GameOptionsTest, ReadsTheTrackSeedAndRefusesOneThatIsNoNumber)
{
    const char* none[] = {"kodran-run"};
    EXPECT_FALSE(GameOptions::Parse(1, none).seed.has_value());
    const char* argv[] = {"kodran-run", "--seed", "-42"};
    EXPECT_EQ(GameOptions::Parse(3, argv).seed, -42);
    const char* bad[] = {"kodran-run", "--seed", "4x"};
    EXPECT_EQ(GameOptions::Parse(3, bad).error, "--seed takes a whole number");
}
