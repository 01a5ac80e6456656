// The in-run interface as a player uses it, through the real game headless at
// a phone's size: the back key pauses the run, the pause panel's resume
// button counts 3-2-1 on real time and play goes on, the board key starts a
// ride from the boards in stock, and the mission's progress shows as a toast.
// Read from the interface's journal in the session report and from the save.

#include "e2e/SaveFiles.h"
#include "e2e/support/GameDriver.h"
#include "platform/json/Json.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// A new profile is given ten boards.
constexpr int kFreshBoardStock = 10;

// Frames count from the first frame of the run, and keep counting while the
// game stands still; times in seconds would wait out the pause.
//  @60   one second into the run: the back key.
//  @150  a second and a half later: a tap on the pause panel's resume button,
//        at the middle of the screen's width and 40 units above its middle
//        (the panel spans -160..200 around the middle, the button 30 units
//        either side of 20 units above the panel's middle) = 270, 520 px at
//        540 x 960 (720 units high).
//  1.5 s of run time, after the countdown: the board key.
constexpr const char* kScript =
    "@60 key Escape\n"
    "@150 click 270 520\n"
    "1.5 key B\n";
// The opening cutscene (3 s), the run's first second, the pause, the
// countdown, then a few seconds more: ends before the first train.
constexpr int kFrames = 660;

std::optional<Engine::Json> Find(const std::vector<Engine::Json>& steps, const std::string& e, std::size_t from = 0,
                                 std::size_t* at = nullptr)
{
    for (std::size_t i = from; i < steps.size(); ++i) {
        if (steps[i].value("e", "") == e) {
            if (at) {
                *at = i;
            }
            return steps[i];
        }
    }
    return std::nullopt;
}

}  // namespace

TEST(RunInterfaceSlowTest, BackKeyPausesResumeCountsDownTheBoardRidesAndTheMissionToastShows)
{
    const auto home = e2e::FreshHome("run-interface");
    const e2e::GameSession session = e2e::PlayGame({.home = home,
                                                    .frames = kFrames,
                                                    .input = kScript,
                                                    .extra = {"--width", "540", "--height", "960"}});
    ASSERT_TRUE(session.exitedCleanly()) << session.log;
    ASSERT_TRUE(session.report) << session.reportError;
    const GameReport& out = *session.report;
    ASSERT_TRUE(out.interfaceSteps) << "the report has no interface journal";
    const std::vector<Engine::Json>& steps = *out.interfaceSteps;
    const std::string journal = out.ToJson()["interface"].dump();

    std::size_t at = 0;
    ASSERT_TRUE(Find(steps, "start_game", 0, &at)) << journal;

    // The back key during play pauses the run, and nothing moves while paused.
    const auto pause = Find(steps, "pause", at, &at);
    ASSERT_TRUE(pause) << "the back key did not pause the run: " << journal;
    const double pausedAt = pause->value("distance", -1.0);
    EXPECT_GT(pausedAt, 0.0) << "paused before the run moved: " << journal;

    // The tap on resume starts the countdown from 3, on real time, with the
    // run still standing.
    std::vector<Engine::Json> digits;
    for (std::size_t i = at; i < steps.size() && steps[i].value("e", "") != "resume"; ++i) {
        if (steps[i].value("e", "") == "countdown") {
            digits.push_back(steps[i]);
        }
    }
    ASSERT_EQ(digits.size(), 3u) << "the resume button did not count 3-2-1: " << journal;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        EXPECT_EQ(digits[i].value("digit", 0), 3 - static_cast<int>(i)) << journal;
        EXPECT_DOUBLE_EQ(digits[i].value("distance", -1.0), pausedAt) << "the run moved during the countdown";
    }
    EXPECT_NEAR(digits[0].value("t", 0.0) - pause->value("t", 0.0), 1.5, 0.1)
        << "the countdown did not wait for the tap: " << journal;

    const auto resume = Find(steps, "resume", at, &at);
    ASSERT_TRUE(resume) << "the countdown never resumed the run: " << journal;
    EXPECT_DOUBLE_EQ(resume->value("distance", -1.0), pausedAt) << "the run moved while paused";
    // Three digits of a real-time tween each; time scale 0 would stop a scaled one.
    EXPECT_GT(resume->value("t", 0.0) - digits[0].value("t", 0.0), 1.5) << journal;
    EXPECT_LT(resume->value("t", 0.0) - digits[0].value("t", 0.0), 4.0) << journal;

    // The board key after the countdown starts a ride from stock.
    const auto board = Find(steps, "board", at);
    ASSERT_TRUE(board) << "the board key started no ride: " << journal;
    EXPECT_TRUE(board->value("riding", false)) << journal;
    EXPECT_EQ(board->value("boards", -1), kFreshBoardStock - 1) << journal;

    // The mission's progress toast during play.
    const auto toast = Find(steps, "msg_toast", Find(steps, "start_game", 0, &at) ? at : 0);
    ASSERT_TRUE(toast) << "no mission progress toast: " << journal;
    EXPECT_FALSE(toast->value("text", "").empty()) << journal;

    // Play went on after the pause: the run is still under way and farther on.
    ASSERT_TRUE(out.run);
    EXPECT_TRUE(out.run->playing) << "the run ended before the frames did";
    EXPECT_GT(out.run->distance, pausedAt + 10.0) << "play did not go on after the countdown";
    ASSERT_TRUE(out.player);
    EXPECT_TRUE(out.player->running);
    EXPECT_GT(out.player->z, pausedAt + 10.0) << "the hero did not run on after the countdown";

    // The used board is gone from the save.
    const e2e::SaveFile save = e2e::ReadSave(e2e::SavePath(home), e2e::DeviceId(home));
    ASSERT_TRUE(save.good()) << save.why;
    EXPECT_EQ(e2e::Counter(save.doc, "frisbee"), kFreshBoardStock - 1);
    EXPECT_EQ(e2e::Counter(save.doc, "boards_spent"), 1);
}
