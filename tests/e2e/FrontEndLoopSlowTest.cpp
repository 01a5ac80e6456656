// The game's whole front end as a player goes through it, through the real
// game headless at a phone's size with nothing pressed for them: the splash
// with its full waits, the home screen, a tap on play, the opening cutscene
// skipped, a run that ends on the first train, the result screen, a tap on
// its home button, the home screen again, and a second tap on play. The
// player has done the tutorial already, so the first level runs as itself.
// Read from the interface's journal in the session report.

#include "e2e/SaveFiles.h"
#include "e2e/support/GameDriver.h"
#include "framework/storage/ROTSecuredLocalStorage.h"
#include "platform/json/Json.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

// Times count from launch, in real time, so they run on through the result
// screen, which stops the game's clock. Places are window pixels from the
// top left of a 540 x 960 window, as measured on its screenshots:
//  5 s   the home is up (the splash loads from 3 s): its play button, 270, 705.
//  6.5 s the level map is up: level 1, the next to play, 322, 540; its
//        mission card's PLAY, 270, 626, once the card is in.
//  8.5 s the opening cutscene is on: Space skips it.
//  21 s  the run has ended on the first train and the result waits (it ends
//        at about 19 s): its home button, 103, 848, which leads to the map.
//  23 s  the map again: level 1 and its card's PLAY once more.
constexpr const char* kScript =
    "clock launch\n"
    "5 tap 270 705\n"
    "6.5 tap 322 540\n"
    "6.9 tap 270 626\n"
    "8.5 key Space\n"
    "21 tap 103 848\n"
    "23 tap 322 540\n"
    "23.4 tap 270 626\n";
constexpr int kFrames = 60 * 29;

// The times of the journal's steps named `e` (and `to`, when given), in order.
std::vector<double> TimesOf(const std::vector<Engine::Json>& steps, const std::string& e, const std::string& to = {})
{
    std::vector<double> times;
    for (const Engine::Json& step : steps) {
        if (step.value("e", "") == e && (to.empty() || step.value("to", "") == to)) {
            times.push_back(step.value("t", -1.0));
        }
    }
    return times;
}

TEST(FrontEndLoopSlowTest, SplashHomePlayResultHomeAndPlayAgain)
{
    const auto home = e2e::FreshHome("front-end-loop");
    // A first launch makes the profile; its tutorial is then behind the player.
    ASSERT_TRUE(e2e::PlayGame({.home = home, .frames = 5, .stats = false}).exitedCleanly());
    const std::string id = e2e::DeviceId(home);
    e2e::SaveFile save = e2e::ReadSave(e2e::SavePath(home), id);
    ASSERT_TRUE(save.good()) << save.why;
    save.doc["shw_tutorial"] = 0;
    save.doc["has_done_tutorial"] = 1;
    ASSERT_TRUE(e2e::WriteSignedSave(e2e::SavePath(home), save.doc, id));

    const e2e::GameSession session = e2e::PlayGame({.home = home,
                                                    .frames = kFrames,
                                                    .input = kScript,
                                                    .extra = {"--width", "540", "--height", "960", "--no-revive",
                                                              "--hold-result"},
                                                    .autoplay = false});
    ASSERT_TRUE(session.exitedCleanly()) << session.log;
    ASSERT_TRUE(session.report) << session.reportError;
    ASSERT_TRUE(session.report->interfaceSteps);
    const std::vector<Engine::Json>& steps = *session.report->interfaceSteps;

    // Nothing plays by itself: the first run starts after the tap on play.
    const std::vector<double> starts = TimesOf(steps, "start_game");
    const std::vector<double> openings = TimesOf(steps, "cutscene");
    ASSERT_FALSE(openings.empty());
    EXPECT_GE(openings.front(), 5.0);
    ASSERT_EQ(starts.size(), 2u) << "one run from each tap on play";
    EXPECT_LT(starts[0], 9.5) << "Space skipped the opening";
    EXPECT_EQ(session.log.find("[FTUEHandler]"), std::string::npos) << "no tutorial hint";

    // The result, then its home button: the home route, not a replay.
    const std::vector<double> results = TimesOf(steps, "result");
    const std::vector<double> homes = TimesOf(steps, "home", "map");
    ASSERT_EQ(results.size(), 1u);
    ASSERT_EQ(homes.size(), 1u);
    EXPECT_GT(homes[0], results[0]);
    EXPECT_GE(homes[0], 19.0);
    EXPECT_TRUE(TimesOf(steps, "restart").empty()) << "the home button is no replay";
    EXPECT_GT(starts[1], homes[0]);

    ASSERT_TRUE(session.report->runs);
    EXPECT_EQ(session.report->runs->started, 2);
    EXPECT_EQ(session.report->runs->ended, 1);
    ASSERT_TRUE(session.report->resultScreen);
    EXPECT_FALSE(session.report->resultScreen->showing);
}

// A save that fails its check and has no backup left is not lost in
// silence: the launch says so.
TEST(FrontEndLoopSlowTest, ATamperedSaveIsReportedAtTheSplash)
{
    const auto home = e2e::FreshHome("front-end-tampered");
    ASSERT_TRUE(e2e::PlayGame({.home = home, .frames = 30, .stats = false}).exitedCleanly());
    // More coins than the digest was made for, and no backup to fall back on.
    const std::optional<std::string> bytes = e2e::ReadBytes(e2e::SavePath(home));
    ASSERT_TRUE(bytes);
    auto doc = Engine::Json::parse(ROTSecuredLocalStorage::ROT47(*bytes));
    doc["coins"] = 999999;
    ASSERT_TRUE(e2e::WriteBytes(e2e::SavePath(home), ROTSecuredLocalStorage::ROT47(doc.dump())));
    std::filesystem::remove(e2e::BackupPath(home));

    const e2e::GameSession session = e2e::PlayGame({.home = home, .frames = 30, .stats = false, .autoplay = false});
    ASSERT_TRUE(session.exitedCleanly()) << session.log;
    EXPECT_NE(session.log.find("[SplashScript] the save could not be trusted"), std::string::npos) << session.log;
}

}  // namespace
