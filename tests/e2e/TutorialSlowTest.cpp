// A new player's first launch through the real game headless at a phone's
// size: the tutorial level stops at each lesson until the swipe it asks
// for, ends in the save once the runner is past it, and a later launch
// plays without it. Read from the game's log (each hint logs its step) and
// from the save file.

#include "e2e/SaveFiles.h"
#include "e2e/support/GameDriver.h"
#include "run/controller/GameAttribute.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Times count from launch in real time, which runs on while a hint holds
// the game still. Measured on the seeded tutorial track:
//  5 s   the home's play button (270, 705); 7 s Space skips the opening.
//  10.8 s the first lesson stops the game: swipe right past the train. A
//        swipe left first is the wrong gesture and must change nothing.
//  then each lesson about five seconds after the last swipe: left, up,
//        down, right, up (in the right lane), left.
// Past 500 m the tutorial is over; the level's coins complete it soon after.
constexpr const char* kLessons =
    "clock launch\n"
    "5 tap 270 705\n"
    "7 key Space\n"
    "11.2 swipe left\n"
    "11.5 swipe right\n"
    "16.7 swipe left\n"
    "22 swipe up\n"
    "27.5 swipe down\n"
    "32.4 swipe right\n"
    "37.7 swipe up\n"
    "42.9 swipe left\n";
constexpr int kLessonFrames = 60 * 75;

// The steps whose hints the log shows, in order.
std::vector<int> ShownSteps(const std::string& log)
{
    std::vector<int> steps;
    const std::string mark = "[FTUEHandler] step ";
    for (std::size_t at = log.find(mark); at != std::string::npos; at = log.find(mark, at + 1)) {
        steps.push_back(std::stoi(log.substr(at + mark.size())));
    }
    return steps;
}

Engine::Json Save(const std::filesystem::path& home)
{
    return e2e::ReadSave(e2e::SavePath(home), e2e::DeviceId(home)).doc;
}

TEST(TutorialSlowTest, AFirstLaunchTeachesEachSwipeInTurnAndNeverAgain)
{
    const auto home = e2e::FreshHome("tutorial");
    const e2e::GameSession first = e2e::PlayGame({.home = home,
                                                  .frames = kLessonFrames,
                                                  .input = kLessons,
                                                  .extra = {"--width", "540", "--height", "960", "--no-revive",
                                                            "--hold-result"},
                                                  .autoplay = false});
    ASSERT_TRUE(first.exitedCleanly()) << first.log;
    // Every lesson once, in order: the wrong swipe left at the first one
    // neither completed it nor skipped to the second.
    EXPECT_EQ(ShownSteps(first.log), (std::vector<int>{1, 2, 3, 4, 5, 6, 7})) << first.log;
    const Engine::Json save = Save(home);
    EXPECT_EQ(save.value("shw_tutorial", -1), 0);
    EXPECT_EQ(save.value("has_done_tutorial", -1), 1);
    // With the lessons behind it the level went on to its end.
    ASSERT_TRUE(first.report && first.report->run) << first.reportError;
    EXPECT_EQ(first.report->run->result, GameAttribute::Result::Win);
    EXPECT_EQ(save.value("LEVEL", 0), 1);

    // The next launch's run stops for no hint.
    const e2e::GameSession second = e2e::PlayGame({.home = home,
                                                   .frames = 60 * 16,
                                                   .input = "clock launch\n5 tap 270 705\n7 key Space\n",
                                                   .extra = {"--width", "540", "--height", "960"},
                                                   .autoplay = false});
    ASSERT_TRUE(second.exitedCleanly()) << second.log;
    EXPECT_TRUE(ShownSteps(second.log).empty()) << second.log;
}

}  // namespace
