// The economy's loop through the real game at a phone's size, driven only
// by taps: coins earned in a run from the map pay in the store for a jetpack
// level, a head start and a mystery box, which opens at once; the next run
// starts on the head start. The save must show each purchase, the box and
// its reward exactly once, and the coins must add up to the penny.

#include "e2e/SaveFiles.h"
#include "e2e/support/EarningRun.h"
#include "e2e/support/GameDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Prices set so the purchases cost a little more than a new player's coins:
// only the run's earnings make them affordable.
constexpr int kJetpackLevelPrice = 255;
constexpr int kHeadStartPrice = 150;
constexpr int kBoxPrice = 100;
// Every bought box draws the 250-coin element.
constexpr int kBoxReward = 250;
constexpr const char* kJetpackLevel = "IGU-006-1";

using e2e::kEarningFrames;
using e2e::kEarningRun;
const std::vector<std::string>& kWindow = e2e::kPhoneWindow;

//  2 s    the home's STORE (435, 442), on its UPGRADES tab. A tap on a row
//         buys it: Jetpack (270, 890) under the single-use rows, Head Start
//         (270, 375), Mystery Box (270, 735).
//  5 s    the box bought opens its popup: CONTINUE (270, 747) lifts the
//         lid at 6.5 s; the reward has counted up by 9.5 s, when CONTINUE
//         closes it.
//  11 s   the store's HOME (107, 76); 12 s PLAY, 13.5 s level 1, 15.5 s
//         Space; the boosts panel is in from the run's start, its HEAD
//         START at the left edge (122, 480) for five seconds: 16.3 s.
//  18 s   the launch ends with the hero in the air.
constexpr const char* kShopAndFly =
    "clock launch\n"
    "2 tap 435 442\n"
    "3 tap 270 890\n"
    "4 tap 270 375\n"
    "5 tap 270 735\n"
    "6.5 tap 270 747\n"
    "9.5 tap 270 747\n"
    "11 tap 107 76\n"
    "12 tap 270 705\n"
    "13.5 tap 322 540\n"
    "13.9 tap 270 626\n"
    "15.5 key Space\n"
    "16.3 tap 122 480\n";
constexpr int kShopAndFlyFrames = 60 * 18;

// A counter the save may not hold yet, which then reads as none.
std::int64_t Held(const Engine::Json& save, const std::string& key)
{
    return std::max<std::int64_t>(0, e2e::Counter(save, key));
}

int Occurrences(const std::string& list, const std::string& id)
{
    std::stringstream in(list);
    int n = 0;
    for (std::string item; std::getline(in, item, ',');) {
        n += item == id ? 1 : 0;
    }
    return n;
}

bool Journalled(const GameReport& report, const std::string& e)
{
    for (const Engine::Json& step : report.interfaceSteps.value_or(std::vector<Engine::Json>{})) {
        if (step.value("e", "") == e) {
            return true;
        }
    }
    return false;
}

TEST(EconomyLoopSlowTest, RunCoinsBuyAnUpgradeAHeadStartAndABoxEachCountedOnce)
{
    const fs::path home = e2e::FreshHome("economy-loop");
    e2e::ResourcesWithPrices(home, {{kJetpackLevel, kJetpackLevelPrice},
                                    {"IGU-004", kHeadStartPrice},
                                    {"IGU-007", kBoxPrice}});
    const fs::path data = e2e::ResourcesWithOneReward(home, "paid", "IAC-004");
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
    ASSERT_LT(startCoins, kJetpackLevelPrice + kHeadStartPrice + kBoxPrice) << "the run must pay for them";

    const e2e::GameSession earning =
        e2e::PlayGame({.home = home, .frames = kEarningFrames, .input = kEarningRun, .extra = extra, .autoplay = false});
    ASSERT_TRUE(earning.exitedCleanly()) << earning.log;
    ASSERT_TRUE(earning.report && earning.report->runs) << earning.reportError;
    ASSERT_EQ(earning.report->runs->ended, 1) << "one run, over";
    const auto earned = static_cast<std::int64_t>(earning.report->runs->lastCoins);
    ASSERT_GT(earned, 0);
    const e2e::SaveFile afterRun = e2e::ReadSave(e2e::SavePath(home), id);
    ASSERT_TRUE(afterRun.good()) << afterRun.why;
    ASSERT_EQ(e2e::Counter(afterRun.doc, "coins"), startCoins + earned);

    const e2e::GameSession shop = e2e::PlayGame(
        {.home = home, .frames = kShopAndFlyFrames, .input = kShopAndFly, .extra = extra, .autoplay = false});
    ASSERT_TRUE(shop.exitedCleanly()) << shop.log;
    ASSERT_TRUE(shop.report) << shop.reportError;
    const GameReport& report = *shop.report;

    // The run started on the head start: offered, taken, and the hero flies
    // high over the track (he runs at half a unit).
    EXPECT_TRUE(Journalled(report, "boosts"));
    ASSERT_TRUE(report.player && report.run && report.runs);
    EXPECT_EQ(report.runs->started, 1);
    EXPECT_TRUE(report.player->running);
    EXPECT_GT(report.player->y, 5.0f) << "no flight";

    const e2e::SaveFile after = e2e::ReadSave(e2e::SavePath(home), id);
    ASSERT_TRUE(after.good()) << after.why;
    const Engine::Json& before = afterRun.doc;
    const Engine::Json& now = after.doc;
    // The second run's coins go to the wallet as they are picked up.
    const auto flown = static_cast<std::int64_t>(report.run->coins);
    EXPECT_EQ(e2e::Counter(now, "coins"),
              startCoins + earned + flown - kJetpackLevelPrice - kHeadStartPrice - kBoxPrice + kBoxReward);
    EXPECT_EQ(Held(now, "coins_spent") - Held(before, "coins_spent"), kJetpackLevelPrice + kHeadStartPrice + kBoxPrice);
    EXPECT_EQ(Occurrences(now.value("unlocked_items", ""), kJetpackLevel), 1) << now.value("unlocked_items", "");
    // One head start bought and one used.
    EXPECT_EQ(Held(now, "headstart"), Held(before, "headstart"));
    EXPECT_EQ(Held(now, "headstart_spent"), Held(before, "headstart_spent") + 1);
    // One box bought and opened at once: none left over, one draw.
    EXPECT_EQ(Held(now, "mysterybox"), Held(before, "mysterybox"));
    EXPECT_EQ(Held(now, "mysterybox_opened"), Held(before, "mysterybox_opened") + 1);
    EXPECT_EQ(Held(now, "SPIN_paid_COUNT"), Held(before, "SPIN_paid_COUNT") + 1);
}

}  // namespace
