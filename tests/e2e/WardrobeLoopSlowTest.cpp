// The wardrobe's loop through the real game at a phone's size, driven only
// by taps: coins earned in a run pay for an outfit found by walking the
// carousel from the home's WARDROBE button, a video outfit is claimed with
// two of the video stand-in's videos, and the next run's hero wears the
// outfit bought last. The save must own both, once, and the coins add up.

#include "e2e/SaveFiles.h"
#include "e2e/support/EarningRun.h"
#include "e2e/support/GameDriver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A little more than a new player's coins: only the run's earnings pay for it.
constexpr int kOutfitPrice = 501;
constexpr const char* kBought = "IGC-013";      // sold for coins
constexpr const char* kVideoOutfit = "IGC-016";  // claimed by two videos

using e2e::kEarningFrames;
using e2e::kEarningRun;
const std::vector<std::string>& kWindow = e2e::kPhoneWindow;

// Times from launch; places are window pixels of 540 x 960.
//  2 s     the home's WARDROBE (435, 528): the carousel centres the worn
//          outfit, its right neighbour at (445, 379); the buy button (270, 853).
//  3, 4 s  two taps walk right to the video outfit, the carousel's third by price.
//  5, 10 s BUY plays a video of four seconds each time; the second claims it.
//  15.5 s  ten taps walk right to the outfit priced in coins (the twelfth
//          by price; the first tap only settles the carousel back from the
//          video), bought at 24 s.
//  25 s    the store's HOME (107, 76); 26 s PLAY, 27.5 s level 1, 27.9 s its
//          mission card's PLAY, 29.5 s Space.
constexpr const char* kDressAndRun =
    "clock launch\n"
    "2 tap 435 528\n"
    "3 tap 445 379\n"
    "4 tap 445 379\n"
    "5 tap 270 853\n"
    "10.5 tap 270 853\n"
    "15.5 tap 445 379\n"
    "16.3 tap 445 379\n"
    "17.1 tap 445 379\n"
    "17.9 tap 445 379\n"
    "18.7 tap 445 379\n"
    "19.5 tap 445 379\n"
    "20.3 tap 445 379\n"
    "21.1 tap 445 379\n"
    "21.9 tap 445 379\n"
    "22.7 tap 445 379\n"
    "24 tap 270 853\n"
    "25 tap 107 76\n"
    "26 tap 270 705\n"
    "27.5 tap 322 540\n"
    "27.9 tap 270 626\n"
    "29.5 key Space\n";
constexpr int kDressAndRunFrames = 60 * 32;

using e2e::Occurrences;

TEST(WardrobeLoopSlowTest, RunCoinsBuyAnOutfitVideosClaimAnotherAndTheNextRunWearsIt)
{
    const fs::path home = e2e::FreshHome("wardrobe-loop");
    const fs::path data = e2e::ResourcesWithPrices(home, {{kBought, kOutfitPrice}});
    std::vector<std::string> extra = kWindow;
    extra.insert(extra.end(), {"--data", data.string()});

    // A first launch makes the profile; the tutorial is then behind the player.
    ASSERT_TRUE(e2e::PlayGame({.home = home, .frames = 5, .stats = false}).exitedCleanly());
    const std::string id = e2e::DeviceId(home);
    e2e::SaveFile start = e2e::ReadSave(e2e::SavePath(home), id);
    ASSERT_TRUE(start.good()) << start.why;
    start.doc["shw_tutorial"] = 0;
    start.doc["has_done_tutorial"] = 1;
    ASSERT_TRUE(e2e::WriteSignedSave(e2e::SavePath(home), start.doc, id));
    const std::int64_t startCoins = e2e::Counter(start.doc, "coins");
    ASSERT_LT(startCoins, kOutfitPrice) << "the run must pay for it";

    const e2e::GameSession earning =
        e2e::PlayGame({.home = home, .frames = kEarningFrames, .input = kEarningRun, .extra = extra, .autoplay = false});
    ASSERT_TRUE(earning.exitedCleanly()) << earning.log;
    ASSERT_TRUE(earning.report && earning.report->runs) << earning.reportError;
    const auto earned = static_cast<std::int64_t>(earning.report->runs->lastCoins);
    ASSERT_GE(startCoins + earned, kOutfitPrice) << "the run earned too little to go on";

    const e2e::GameSession dress = e2e::PlayGame(
        {.home = home, .frames = kDressAndRunFrames, .input = kDressAndRun, .extra = extra, .autoplay = false});
    ASSERT_TRUE(dress.exitedCleanly()) << dress.log;
    ASSERT_TRUE(dress.report) << dress.reportError;
    const GameReport& report = *dress.report;
    ASSERT_TRUE(report.player && report.run && report.runs);
    EXPECT_EQ(report.runs->started, 1);
    EXPECT_TRUE(report.player->running);
    EXPECT_EQ(report.player->outfit, kBought) << "the next run wears the outfit bought last";

    const e2e::SaveFile after = e2e::ReadSave(e2e::SavePath(home), id);
    ASSERT_TRUE(after.good()) << after.why;
    const std::string owned = after.doc.value("unlocked_items", "");
    EXPECT_EQ(Occurrences(owned, kBought), 1) << owned;
    EXPECT_EQ(Occurrences(owned, kVideoOutfit), 1) << owned;
    EXPECT_EQ(after.doc.value("current_outfit", ""), kBought);
    const auto ran = static_cast<std::int64_t>(report.run->coins);
    EXPECT_EQ(e2e::Counter(after.doc, "coins"), startCoins + earned + ran - kOutfitPrice)
        << "the videos cost nothing, the outfit its price";
}

}  // namespace
