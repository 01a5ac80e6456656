// Each developer-build prototype scene runs headless for a few hundred
// frames and draws something of its own: a clean exit and a screenshot
// that is not one flat colour. A name without a prototype is refused.

#include "e2e/SaveFiles.h"
#include "e2e/support/GameDriver.h"
#include "e2e/support/ShotPixels.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace {

// Runs prototype scenes by name through the real game and judges each from outside the process: by
// exit code, log, screenshot, stored preferences or session report. The fixture holds no state; it
// only carries the scene name that the instantiation list feeds to the parameterised test. Each
// play gets a home folder of its own, so no scene sees what another stored. The tests exist only
// in a developer build, while the fixture compiles in both.
class PrototypeScenesTest : public ::testing::TestWithParam<const char*> {};

}  // namespace

#if defined(KODRAN_DEVELOPER_BUILD)

TEST_P(PrototypeScenesTest, RunsHeadlessAndDrawsItsScene)
{
    const std::string name = GetParam();
    const fs::path home = e2e::FreshHome("prototype-" + name);
    // The shot goes inside the fresh home, apart from those of the other scenes.
    const fs::path shot = home / "shot.png";
    const e2e::GameSession session = e2e::PlayGame({.home = home,
                                                    .frames = 300,
                                                    .stats = false,
                                                    .extra = {"--prototype", name, "--width", "540", "--height",
                                                              "960", "--screenshot", shot.string()},
                                                    .autoplay = false,
                                                    .timeoutSeconds = 120});
    ASSERT_TRUE(session.exitedCleanly()) << session.log;
    const e2e::ShotPixels pixels = e2e::ReadShot(shot);
    ASSERT_TRUE(pixels) << "no screenshot";
    std::set<std::uint32_t> colours;
    for (const Engine::Color32& c : pixels.pixels) {
        // Packs red, green and blue into one key, so 255, 128, 0 becomes 0xFF8000 and equal
        // colours collapse in the set. The scan stops at the third distinct colour, which is all
        // the check below needs; a frame of only two colours fails.
        colours.insert(c.r << 16 | c.g << 8 | c.b);
        if (colours.size() > 2) {
            break;
        }
    }
    EXPECT_GT(colours.size(), 2u) << "the screen is one flat fill";
}

// A new prototype is covered once its name is added here; the name goes unchanged to --prototype
// and into the home folder's name.
INSTANTIATE_TEST_SUITE_P(Each, PrototypeScenesTest, ::testing::Values("navigation", "coinflight", "pagers", "followrig",
                                                                     "swipegrid", "earlierplayer", "oldestplayer",
                                                                     "earlierchaser", "flatmap", "scrollview",
                                                                     "earlierrevive", "conversation", "assetdownload"));

// The scene's layout puts the toggle and the try button at these window
// pixels in a 540 x 960 window; the script has ended on its buttons by 11 s.
TEST(PrototypeScenesConversationTest, TheToggleIsRememberedAndTryLeadsIntoARun)
{
    const fs::path home = e2e::FreshHome("prototype-conversation-try");
    // The taps come before any run starts, so their times count from launch. At 60 frames a second
    // 1500 frames last 25 s, leaving about 13 s after the second tap for the run to start.
    const e2e::GameSession session = e2e::PlayGame({.home = home,
                                                    .frames = 1500,
                                                    .input = "clock launch\n11 tap 270 909\n12 tap 157 813\n",
                                                    .extra = {"--prototype", "conversation", "--width", "540",
                                                              "--height", "960"},
                                                    .timeoutSeconds = 180});
    ASSERT_TRUE(session.exitedCleanly()) << session.log;
    std::ifstream prefs(e2e::DataDir(home) / "prefs.json");
    // A missing file reads as empty text, so the search below fails. The extra parentheses keep
    // this from being parsed as a function declaration.
    const std::string stored((std::istreambuf_iterator<char>(prefs)), std::istreambuf_iterator<char>());
    EXPECT_NE(stored.find("\"PlayerSelection\":1"), std::string::npos) << stored;
    ASSERT_TRUE(session.report) << session.reportError;
    ASSERT_TRUE(session.report->runs);
    EXPECT_GE(session.report->runs->started, 1) << "the run scene took over and its play started a run";
}

TEST(PrototypeScenesNameTest, ANameWithoutAPrototypeIsRefused)
{
    const fs::path home = e2e::FreshHome("prototype-unknown");
    const e2e::GameSession session = e2e::PlayGame(
        {.home = home, .frames = 5, .stats = false, .extra = {"--prototype", "nowhere"}, .autoplay = false});
    EXPECT_TRUE(session.end.exited);
    // The exit code alone could come from another failure, so the log must also name the refused
    // scene.
    EXPECT_EQ(session.end.code, 2);
    EXPECT_NE(session.log.find("no prototype named nowhere"), std::string::npos) << session.log;
}

#endif
