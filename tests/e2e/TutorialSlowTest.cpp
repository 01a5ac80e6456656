// A new player's first launch through the real game headless at a phone's
// size: from the home's play button through the map to the first level,
// which runs as the tutorial. It stops at each lesson until the swipe it
// asks for, takes the board for its double tap, shows its end step, ends in
// the save, and the won level leads through its result to the map; a later
// launch plays without it. The won level's box, with the result replaying
// on its own as a player's does, opens once and pays only what it shows.
// Read from the game's log (each hint logs its step and frame), the
// interface's journal and the save file.

#include "e2e/SaveFiles.h"
#include "e2e/support/GameDriver.h"
#include "run/controller/GameAttribute.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// Times count from launch in real time, which runs on while a hint holds
// the game still. Places are window pixels from the top left, as measured
// on screenshots. Measured on the seeded tutorial track:
//  5 s    the home's play button (270, 705); 6.5 s level 1 on the map
//         (322, 525); 8 s Space skips the opening.
//  11.8 s the first lesson stops the game: swipe right past the train. A
//         swipe left first is the wrong gesture and must change nothing.
//  then each lesson a few seconds after the last swipe: left, up, down,
//         right, up (in the right lane), left, right for the coins; each
//         swipe comes about half a second after its hint.
//  36.8 s the double tap's finger: B, the board, takes its place at once,
//         and the end step follows.
//  52.2 s the won level's result: CLAIM (352, 850) opens the box popup; its
//         CONTINUE (270, 754) lifts the lid, and once the reward has counted
//         up, CONTINUE again goes home, to the map.
constexpr const char* kLessons =
    "clock launch\n"
    "5 tap 270 705\n"
    "6.5 tap 322 525\n"
    "6.9 tap 270 626\n"
    "8 key Space\n"
    "12 swipe left\n"
    "12.3 swipe right\n"
    "17.5 swipe left\n"
    "22.3 swipe up\n"
    "24.8 swipe down\n"
    "27.8 swipe right\n"
    "31 swipe up\n"
    "33.5 swipe left\n"
    "36.7 swipe right\n"
    "37.3 key B\n"
    "53.5 tap 352 850\n"
    "54.5 tap 270 754\n"
    "57.5 tap 270 754\n";
constexpr int kLessonFrames = 60 * 59;

struct Shown {
    int step = 0;
    int frame = 0;
};

// The hints the log shows, in order.
std::vector<Shown> ShownSteps(const std::string& log)
{
    std::vector<Shown> shown;
    const std::string mark = "[FTUEHandler] step ";
    const std::string frame = "(frame ";
    for (std::size_t at = log.find(mark); at != std::string::npos; at = log.find(mark, at + 1)) {
        const std::size_t f = log.find(frame, at);
        shown.push_back({std::stoi(log.substr(at + mark.size())),
                         f == std::string::npos ? -1 : std::stoi(log.substr(f + frame.size()))});
    }
    return shown;
}

std::vector<int> Steps(const std::vector<Shown>& shown)
{
    std::vector<int> steps;
    for (const Shown& s : shown) {
        steps.push_back(s.step);
    }
    return steps;
}

// The time of the first journal step named `e` (and `to`, when given); -1 for none.
double TimeOf(const GameReport& report, const std::string& e, const std::string& to = {})
{
    for (const Engine::Json& step : report.interfaceSteps.value_or(std::vector<Engine::Json>{})) {
        if (step.value("e", "") == e && (to.empty() || step.value("to", "") == to)) {
            return step.value("t", -1.0);
        }
    }
    return -1.0;
}

Engine::Json Save(const std::filesystem::path& home)
{
    return e2e::ReadSave(e2e::SavePath(home), e2e::DeviceId(home)).doc;
}

TEST(TutorialSlowTest, AFirstLaunchTeachesEveryStepInTurnThenShowsTheMapAndNeverAgain)
{
    const auto home = e2e::FreshHome("tutorial");
    const e2e::GameSession first = e2e::PlayGame({.home = home,
                                                  .frames = kLessonFrames,
                                                  .input = kLessons,
                                                  .extra = {"--width", "540", "--height", "960", "--no-revive",
                                                            "--hold-result"},
                                                  .autoplay = false});
    ASSERT_TRUE(first.exitedCleanly()) << first.log;
    // Every step once, in order: the wrong swipe left at the first one
    // neither completed it nor skipped to the second, and the double tap
    // and the end step played before the run's own end of the tutorial.
    const std::vector<Shown> shown = ShownSteps(first.log);
    ASSERT_EQ(Steps(shown), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10})) << first.log;
    // The board ended the double tap well before its four seconds were up.
    EXPECT_LT(shown[9].frame - shown[8].frame, 60) << first.log;
    const Engine::Json save = Save(home);
    EXPECT_EQ(save.value("shw_tutorial", -1), 0);
    EXPECT_EQ(save.value("has_done_tutorial", -1), 1);
    EXPECT_EQ(save.value("frisbee", -1), 9) << "one board ridden";
    // With the lessons behind it the level went on to its end, and its
    // result led home to the map.
    ASSERT_TRUE(first.report && first.report->runs) << first.reportError;
    EXPECT_EQ(first.report->runs->ended, 1);
    EXPECT_EQ(first.report->runs->lastResult, GameAttribute::Result::Win);
    EXPECT_EQ(save.value("LEVEL", 0), 1);
    const double result = TimeOf(*first.report, "result");
    const double map = TimeOf(*first.report, "home", "map");
    ASSERT_GT(result, 0.0);
    EXPECT_GT(map, result);

    // The next launch's run, level 2 from the map, stops for no hint.
    const e2e::GameSession second =
        e2e::PlayGame({.home = home,
                       .frames = 60 * 18,
                       .input = "clock launch\n5 tap 270 705\n6.5 tap 383 405\n6.9 tap 270 626\n8 key Space\n",
                       .extra = {"--width", "540", "--height", "960"},
                       .autoplay = false});
    ASSERT_TRUE(second.exitedCleanly()) << second.log;
    ASSERT_TRUE(second.report && second.report->runs) << second.reportError;
    EXPECT_EQ(second.report->runs->started, 1);
    EXPECT_TRUE(ShownSteps(second.log).empty()) << second.log;
}

// The result's own wait (two seconds) would press continue for the player
// again and again while the box is up: the box must stay on the card until
// CONTINUE lifts its lid, and pay then, once.
TEST(TutorialSlowTest, TheWonLevelsBoxPaysOnceAndOnlyWhenItsLidLifts)
{
    const auto home = e2e::FreshHome("tutorial-box");
    ASSERT_TRUE(e2e::PlayGame({.home = home, .frames = 5, .stats = false, .autoplay = false}).exitedCleanly());
    const std::int64_t coinsBefore = e2e::Counter(Save(home), "coins");
    // Every mission box draws 50 coins, so the pay is known.
    const auto data = e2e::ResourcesWithOneReward(home, "mission", "IAC-002");
    const e2e::GameSession session =
        e2e::PlayGame({.home = home,
                       .frames = kLessonFrames,
                       .input = kLessons,
                       .extra = {"--width", "540", "--height", "960", "--no-revive", "--data", data.string()},
                       .autoplay = false});
    ASSERT_TRUE(session.exitedCleanly()) << session.log;
    EXPECT_EQ(session.log.find("none held"), std::string::npos) << session.log;
    ASSERT_TRUE(session.report && session.report->runs) << session.reportError;
    EXPECT_EQ(session.report->runs->lastResult, GameAttribute::Result::Win);
    const double result = TimeOf(*session.report, "result");
    ASSERT_GT(result, 0.0);
    EXPECT_GT(TimeOf(*session.report, "home", "map"), result);

    const Engine::Json save = Save(home);
    EXPECT_EQ(e2e::Counter(save, "mysterybox"), 0);
    EXPECT_EQ(e2e::Counter(save, "mysterybox_opened"), 1);
    EXPECT_EQ(e2e::Counter(save, "SPIN_mission_COUNT"), 1);
    const auto earned = static_cast<std::int64_t>(session.report->runs->lastCoins);
    EXPECT_EQ(e2e::Counter(save, "coins"), coinsBefore + earned + 50);
}

}  // namespace
