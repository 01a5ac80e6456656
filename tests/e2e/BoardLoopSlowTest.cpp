// The board screen's loop through the real game at a phone's size, driven
// only by taps: the wardrobe's BOARDS tab, the carousel walked to a board
// priced in coins, bought and ridden; in the next run the hero takes a ride
// and the bought board is the one under it. The save owns it once and the
// coins add up.

#include "e2e/SaveFiles.h"
#include "e2e/support/EarningRun.h"
#include "e2e/support/GameDriver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr const char* kBought = "IGF-001";  // 1500 coins, the sixth board by price
constexpr int kPrice = 1500;
constexpr int kStartCoins = 2000;

const std::vector<std::string>& kWindow = e2e::kPhoneWindow;

// Times from launch; places are window pixels of 540 x 960.
//  2 s     the home's WARDROBE (435, 528); 3 s its BOARDS tab (400, 224):
//          the carousel centres the ridden board, its right neighbour at (445, 379).
//  4 to 7.2 s  five taps walk right to the board bought at 8.5 s (270, 853).
//  9.5 s   the store's HOME (107, 76); 10.5 s PLAY, 12 s level 1, 12.4 s its
//          mission card's PLAY, 14 s Space; 15.5 s the run's BOARD (76, 875),
//          a ride of some ten seconds that is still on when the game ends.
constexpr const char* kBuyAndRide =
    "clock launch\n"
    "2 tap 435 528\n"
    "3 tap 400 224\n"
    "4 tap 445 379\n"
    "4.8 tap 445 379\n"
    "5.6 tap 445 379\n"
    "6.4 tap 445 379\n"
    "7.2 tap 445 379\n"
    "8.5 tap 270 853\n"
    "9.5 tap 107 76\n"
    "10.5 tap 270 705\n"
    "12 tap 322 540\n"
    "12.4 tap 270 626\n"
    "14 key Space\n"
    "15.5 tap 76 875\n";
constexpr int kBuyAndRideFrames = 60 * 17;

using e2e::Occurrences;

TEST(BoardLoopSlowTest, ABoardBoughtOnTheBoardScreenIsTheOneUnderTheHerosNextRide)
{
    const fs::path home = e2e::FreshHome("board-loop");
    ASSERT_TRUE(e2e::PlayGame({.home = home, .frames = 5, .stats = false}).exitedCleanly());
    const std::string id = e2e::DeviceId(home);
    e2e::SaveFile start = e2e::ReadSave(e2e::SavePath(home), id);
    ASSERT_TRUE(start.good()) << start.why;
    start.doc["shw_tutorial"] = 0;
    start.doc["has_done_tutorial"] = 1;
    start.doc["coins"] = kStartCoins;
    ASSERT_TRUE(e2e::WriteSignedSave(e2e::SavePath(home), start.doc, id));
    const std::int64_t rides = e2e::Counter(start.doc, "frisbee");
    ASSERT_GT(rides, 0) << "a new player has board rides to spend";

    const e2e::GameSession session = e2e::PlayGame(
        {.home = home, .frames = kBuyAndRideFrames, .input = kBuyAndRide, .extra = kWindow, .autoplay = false});
    ASSERT_TRUE(session.exitedCleanly()) << session.log;
    ASSERT_TRUE(session.report) << session.reportError;
    const GameReport& report = *session.report;
    ASSERT_TRUE(report.player && report.run && report.runs);
    EXPECT_EQ(report.runs->started, 1);
    EXPECT_TRUE(report.player->running);
    EXPECT_EQ(report.player->board, kBought) << "the hero carries the board bought last";
    EXPECT_TRUE(report.player->boardShown) << "and rides it";

    const e2e::SaveFile after = e2e::ReadSave(e2e::SavePath(home), id);
    ASSERT_TRUE(after.good()) << after.why;
    const std::string owned = after.doc.value("unlocked_items", "");
    EXPECT_EQ(Occurrences(owned, kBought), 1) << owned;
    EXPECT_EQ(after.doc.value("current_board", ""), kBought);
    EXPECT_EQ(e2e::Counter(after.doc, "frisbee"), rides - 1) << "one ride spent";
    const auto ran = static_cast<std::int64_t>(report.run->coins);
    EXPECT_EQ(e2e::Counter(after.doc, "coins"), kStartCoins + ran - kPrice) << "the board cost its price";
}

}  // namespace
