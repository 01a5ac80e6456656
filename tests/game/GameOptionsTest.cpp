/*
 * Feeds hand-built command lines to GameOptions::Parse and checks the options and the error text
 * that come back. Parse reports a fault through the error field, where an empty text means the
 * line was accepted. Some values land in GameOptions itself, others in its backend part, and the
 * frame count in both. No game or window is started, so each test stands alone.
 */
#include "game/GameOptions.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

TEST(GameOptionsTest, ReadsTheReplayAndStatsFiles)
{
    const char* argv[] = {"kodran-run", "--headless", "--input", "run.txt", "--stats", "out.json"};
    const GameOptions o = GameOptions::Parse(6, argv);
    EXPECT_EQ(o.error, "");
    EXPECT_EQ(o.inputScript, "run.txt");
    EXPECT_EQ(o.statsFile, "out.json");

    // The flag is the last argument, so there is nothing after it to take as its value.
    const char* missing[] = {"kodran-run", "--input"};
    EXPECT_EQ(GameOptions::Parse(2, missing).error, "--input needs a value");
}

TEST(GameOptionsTest, ReadsTheTrackSeedAndRefusesOneThatIsNoNumber)
{
    const char* none[] = {"kodran-run"};
    EXPECT_FALSE(GameOptions::Parse(1, none).seed.has_value());
    // The leading dash does not make -42 a flag: the argument after --seed is taken as its value.
    // In the bad case the leading 4 is not enough, as the whole text must be a number.
    const char* argv[] = {"kodran-run", "--seed", "-42"};
    EXPECT_EQ(GameOptions::Parse(3, argv).seed, -42);
    const char* bad[] = {"kodran-run", "--seed", "4x"};
    EXPECT_EQ(GameOptions::Parse(3, bad).error, "--seed takes a whole number");
}

TEST(GameOptionsTest, FillsTheBackEndAndTheFoldersFromTheSameCommandLine)
{
    const char* argv[] = {"kodran-run", "--width",  "300",   "--height", "abc",    "--fullscreen", "--frames", "120",
                          "--screenshot", "a.png", "--headless", "--home", "/tmp/x", "--data", "/tmp/d", "--no-vsync",
                          "--font-dir", "fonts"};
    const GameOptions o = GameOptions::Parse(static_cast<int>(std::size(argv)), argv);
    ASSERT_EQ(o.error, "");
    EXPECT_EQ(o.backend.width, 300);
    EXPECT_EQ(o.backend.height, 0);  // not a number: the back end's default stands
    EXPECT_TRUE(o.backend.fullscreen);
    EXPECT_TRUE(o.backend.headless);
    EXPECT_FALSE(o.backend.vsync);
    EXPECT_EQ(o.frames, 120);
    // The one --frames value reaches both fields, and the screenshot frame follows it: 120 here,
    // against 1 when no count is given.
    EXPECT_EQ(o.backend.frames, 120);
    EXPECT_EQ(o.backend.screenshot, "a.png");
    EXPECT_EQ(o.backend.screenshotFrame(), 120);
    EXPECT_EQ(o.backend.fontFolder, "fonts");
    EXPECT_EQ(o.home, std::filesystem::path("/tmp/x"));
    EXPECT_EQ(o.data, std::filesystem::path("/tmp/d"));
}

TEST(GameOptionsTest, SizesOutsideTheBackEndsRangeLeaveItsDefaultAndBadFlagsAreErrors)
{
    struct Case {
        std::vector<const char*> args;
        std::string error;
        int width;
    };
    // An out-of-range width is no error but leaves 0, the mark for the back end's own default: 2
    // and 9000 both give 0, while 64 is kept. A bad frame count, a missing value or an unknown
    // flag does set the error.
    const Case cases[] = {
        {{"--width", "2"}, "", 0},
        {{"--width", "9000"}, "", 0},
        {{"--width", "64"}, "", 64},
        {{"--frames", "-1"}, "--frames takes a whole number of frames", 0},
        {{"--width"}, "--width needs a value", 0},
        {{"--home"}, "--home needs a value", 0},
        {{"--wdith", "300"}, "unknown option --wdith", 0},
    };
    for (const Case& c : cases) {
        std::vector<const char*> argv{"kodran-run"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        // The vector has no closing null pointer as a real argv has, so the count alone bounds
        // what Parse may read.
        const GameOptions o = GameOptions::Parse(static_cast<int>(argv.size()), argv.data());
        EXPECT_EQ(o.error, c.error) << c.args.front();
        EXPECT_EQ(o.backend.width, c.width) << c.args.front();
    }
    const char* none[] = {"kodran-run"};
    // Without --frames the two fields differ: -1 in the options, 0 in the back end.
    const GameOptions defaults = GameOptions::Parse(1, none);
    EXPECT_EQ(defaults.backend.screenshotFrame(), 1);
    EXPECT_EQ(defaults.frames, -1);
    EXPECT_EQ(defaults.backend.frames, 0);
}

TEST(GameOptionsTest, AutoplayImpliesAQuickStartAndALevelImpliesBothAndNoneIsOnByDefault)
{
    // A refused level switches nothing on: --level 0 leaves quickStart and autoplay false, where
    // --level 12 sets both.
    const struct {
        std::vector<const char*> argv;
        bool quickStart;
        bool autoplay;
        std::optional<int> level;
        std::string error;
    } cases[] = {
        {{"kodran-run"}, false, false, std::nullopt, ""},
        {{"kodran-run", "--quick-start"}, true, false, std::nullopt, ""},
        {{"kodran-run", "--autoplay"}, true, true, std::nullopt, ""},
        {{"kodran-run", "--level", "12"}, true, true, 12, ""},
        {{"kodran-run", "--level", "0"}, false, false, std::nullopt, "--level takes a level number from 1"},
        {{"kodran-run", "--level", "two"}, false, false, std::nullopt, "--level takes a level number from 1"},
    };
    for (const auto& c : cases) {
        const GameOptions o = GameOptions::Parse(static_cast<int>(c.argv.size()), c.argv.data());
        EXPECT_EQ(o.error, c.error) << c.argv.back();
        EXPECT_EQ(o.quickStart, c.quickStart) << c.argv.back();
        EXPECT_EQ(o.autoplay, c.autoplay) << c.argv.back();
        EXPECT_EQ(o.level, c.level) << c.argv.back();
    }
}

TEST(GameOptionsTest, ReadsTheSafeAreaInsetsAndRefusesAnyOtherShape)
{
    const char* argv[] = {"kodran-run", "--safe-area", "60,30,50,90"};
    const GameOptions o = GameOptions::Parse(3, argv);
    ASSERT_EQ(o.error, "");
    ASSERT_TRUE(o.safeInsets.has_value());
    // The order is left, right, bottom, top, so 60 is the left inset and 90 the top one. The extra
    // parentheses keep the commas in the braces from splitting the macro's arguments.
    EXPECT_EQ(*o.safeInsets, (std::array<int, 4>{60, 30, 50, 90}));

    // The refused shapes include too few numbers, too many, a gap between commas, a negative inset
    // and letters. A refusal leaves safeInsets unset, never partly filled.
    for (const char* bad : {"60,30,50", "60,30,50,90,1", "60,,50,90", "-1,0,0,0", "a,b,c,d", ""}) {
        const char* args[] = {"kodran-run", "--safe-area", bad};
        const GameOptions refused = GameOptions::Parse(3, args);
        EXPECT_EQ(refused.error, "--safe-area takes four insets in pixels: left,right,bottom,top") << bad;
        EXPECT_FALSE(refused.safeInsets.has_value()) << bad;
    }
}
