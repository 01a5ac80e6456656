#include "world/PickupConfigManager.h"
#include "world/PickupLocationManager.h"
#include "world/SpinRewardBucket.h"

#include "framework/support/FrameworkFixtures.h"
#include "profile/GameElement.h"
#include "profile/support/ProfileFixture.h"
#include "world/ItemScript.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using TestSupport::LogCapture;

// Each test hands the two managers its own tables, as a server sync would
// leave them in the persistent folder, and seeds the draws.
class PickupConfigManagerTest : public TestSupport::ProfileTest {
protected:
    PickupConfigManagerTest()
    {
        Reload();
        PickupLocation::SeedRandom(11);
        PickupConfig::SeedRandom(23);
    }
    ~PickupConfigManagerTest() override
    {
        std::error_code ec;
        std::filesystem::remove(Copy("pickups"), ec);
        std::filesystem::remove(Copy("pickuplocs"), ec);
        Reload();
    }

    static std::filesystem::path Copy(std::string_view name)
    {
        return TestSupport::Persistent() / "jsons" / std::string(name);
    }
    static void Reload()
    {
        PickupConfigManager::Instance()->Clear();
        PickupLocationManager::Instance()->Clear();
    }
    static void Use(const std::string& locations, const std::string& pickups)
    {
        TestSupport::WriteFile(Copy("pickuplocs"), locations);
        TestSupport::WriteFile(Copy("pickups"), pickups);
        Reload();
    }
    // One reward table per type, each a single bucket of one item.
    static std::string Tables(std::initializer_list<std::pair<std::string, std::string>> typeToItem)
    {
        std::string out = R"({"pickups":[)";
        bool first = true;
        for (const auto& [type, item] : typeToItem) {
            out += (first ? "" : ",");
            out += R"({"_id":"C-)" + type + R"(","tp":")" + type + R"(","bkts":[{"pr":1,"it":[{"ge":")" + item +
                   R"(","qt":1}]}]})";
            first = false;
        }
        return out + "]}";
    }
    static std::string Id(const PickupConfigManager::Item& item) { return item ? item->Id().value_or("") : "none"; }
    // A collectible stops being a reward once everything it buys is owned.
    static void OwnEverythingTheHatBuys()
    {
        for (const auto& element : GameElementManager::GetGameElementWithCollectibleCurrency("IRP-001")) {
            PlayerProfile::AddFeatureToInventory(element->Id().value_or(""));
        }
    }
};

TEST_F(PickupConfigManagerTest, TheShippedTablesGiveEverySlotAShowablePowerUpMostlyTimedOnes)
{
    const std::set<std::string> templates = {"MagnetPrefab",  "2xMultiplierPrefab", "JetPackPrefab",
                                             "FrisbeePrefab", "MysteryBoxPrefab",   "HeadStartPrefab",
                                             "ScoreBoosterPrefab"};
    const std::set<std::string> timed = {"MagnetPrefab", "2xMultiplierPrefab", "JetPackPrefab"};
    for (const char* difficulty : {"easy", "medium", "hard"}) {
        SCOPED_TRACE(difficulty);
        std::map<std::string, int> seen;
        int timedCount = 0;
        constexpr int kDraws = 400;
        for (int i = 0; i < kDraws; ++i) {
            const auto reward = PickupConfigManager::GetPickupForLocation(difficulty);
            ASSERT_TRUE(reward);
            const auto element = reward->Element();
            ASSERT_TRUE(element) << Id(reward) << " is not in the catalogue";
            const std::string name = ItemScript::PickupTemplateFor(*element);
            ASSERT_TRUE(templates.count(name)) << Id(reward) << " shows as " << name;
            ++seen[name];
            timedCount += timed.count(name) ? 1 : 0;
        }
        EXPECT_EQ(seen.size(), templates.size()) << "every kind turns up now and then";
        EXPECT_GT(timedCount, kDraws / 2);
    }
    EXPECT_FALSE(PickupConfigManager::GetPickupForLocation("extreme"));
}

TEST_F(PickupConfigManagerTest, LocationBucketsAreChosenInProportionToTheirWeights)
{
    Use(R"({"pickuplocs":[{"_id":"L","tp":"easy","bkts":[{"pr":50,"tp":"a"},{"pr":30,"tp":"b"},{"pr":20,"tp":"c"}]}]})",
        Tables({{"a", "IGU-012-0"}, {"b", "IGU-018-0"}, {"c", "IGU-006-0"}}));
    const auto location = PickupLocationManager::GetPickupLocation("easy");
    ASSERT_TRUE(location);
    EXPECT_EQ(location->TotalProbability(), 100);
    EXPECT_EQ(location->MaxProbability(), 50);
    std::map<std::string, int> counts;
    constexpr int kDraws = 10000;
    for (int i = 0; i < kDraws; ++i) {
        const auto config = location->CalculatedPickupConfig();
        ASSERT_TRUE(config);
        ++counts[config->Type().value_or("")];
    }
    EXPECT_NEAR(counts["a"] / double(kDraws), 0.5, 0.03);
    EXPECT_NEAR(counts["b"] / double(kDraws), 0.3, 0.03);
    EXPECT_NEAR(counts["c"] / double(kDraws), 0.2, 0.03);
}

TEST_F(PickupConfigManagerTest, AWeightOfNothingIsNeverDrawnButIsTheFallbackWhenAllWeighNothing)
{
    struct Case {
        const char* buckets;
        const char* expected;  // the table drawn every time, "" for none
    };
    const Case cases[] = {
        {R"([{"pr":0,"tp":"a"},{"pr":10,"tp":"b"}])", "b"},
        {R"([{"pr":0,"tp":"a"},{"pr":0,"tp":"b"}])", "a"},
        {R"([{"pr":-5,"tp":"a"},{"pr":3,"tp":"b"}])", "b"},  // a negative weight weighs nothing
        {R"([{"pr":0,"tp":"a"},{"pr":5,"tp":""}])", ""},     // the drawn bucket, and the heaviest, name no table
        {R"([{"pr":2,"tp":"a"},{"pr":5,"tp":"gone"}])", ""},  // a table no document has
        {R"([])", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.buckets);
        Use(std::string(R"({"pickuplocs":[{"_id":"L","tp":"easy","bkts":)") + c.buckets + "}]}",
            Tables({{"a", "IGU-012-0"}, {"b", "IGU-018-0"}}));
        const auto location = PickupLocationManager::GetPickupLocation("easy");
        ASSERT_TRUE(location);
        int matches = 0;
        for (int i = 0; i < 50; ++i) {
            const auto config = location->CalculatedPickupConfig();
            matches += (config ? config->Type().value_or("?") : "") == c.expected ? 1 : 0;
        }
        if (std::string(c.buckets).find("gone") != std::string::npos) {
            EXPECT_GT(matches, 0);  // "a" when drawn, nothing otherwise
            EXPECT_LT(matches, 50);
        } else {
            EXPECT_EQ(matches, 50);
        }
    }
}

TEST_F(PickupConfigManagerTest, EachRequestReturnsTheRewardPreparedAtThePreviousOne)
{
    // The hat is the heavier reward until the player owns what it buys; the magnet
    // weighs nothing and so only comes as the fallback of the valid buckets.
    Use(R"({"pickuplocs":[{"_id":"L","tp":"easy","bkts":[{"pr":1,"tp":"a"}]},
                          {"_id":"M","tp":"medium","bkts":[{"pr":1,"tp":"a"}]}]})",
        R"({"pickups":[{"_id":"C","tp":"a","bkts":[{"pr":1,"it":[{"ge":"IRP-001","qt":1}]},
                                                  {"pr":0,"it":[{"ge":"IGU-012-0","qt":1}]}]}]})");
    const auto manager = PickupConfigManager::Instance();
    EXPECT_FALSE(manager->EasyRewardItem);

    // The first request draws twice: one for this slot, one for the next.
    EXPECT_EQ(Id(PickupConfigManager::GetPickupForLocation("easy")), "IRP-001");
    EXPECT_EQ(Id(manager->EasyRewardItem), "IRP-001");
    EXPECT_FALSE(manager->MediumRewardItem) << "difficulties are prepared apart";

    // Drawn before the hat was used up, the prepared hat still comes.
    OwnEverythingTheHatBuys();
    const auto prepared = manager->EasyRewardItem;
    EXPECT_EQ(PickupConfigManager::GetPickupForLocation("easy"), prepared);
    EXPECT_EQ(Id(manager->EasyRewardItem), "IGU-012-0");
    EXPECT_EQ(Id(PickupConfigManager::GetPickupForLocation("easy")), "IGU-012-0");

    // Medium's first draw happens now, after the hat is used up.
    EXPECT_EQ(Id(PickupConfigManager::GetPickupForLocation("medium")), "IGU-012-0");

    EXPECT_FALSE(PickupConfigManager::GetPickupForLocation("Easy"));
    EXPECT_FALSE(manager->HardRewardItem);
}

TEST_F(PickupConfigManagerTest, ATableWithNothingToGiveFallsBackToTheFallbackReward)
{
    // "b" holds only the hat, which buys nothing the player lacks; "x" carries the fallback.
    const std::string pickups = R"({"pickups":[
        {"_id":"B","tp":"b","bkts":[{"pr":5,"it":[{"ge":"IRP-001","qt":1}]}]},
        {"_id":"X","tp":"x","bkts":[{"pr":1,"it":[{"ge":"IPL-002","qt":1}]}]}]})";
    OwnEverythingTheHatBuys();
    const auto cases = {
        R"([{"pr":1,"tp":"b"}])",        // no valid bucket: no draw, the fallback
        R"([{"pr":1,"tp":"missing"}])",  // no such table
    };
    for (const char* buckets : cases) {
        SCOPED_TRACE(buckets);
        Use(std::string(R"({"pickuplocs":[{"_id":"L","tp":"hard","bkts":)") + buckets + "}]}", pickups);
        EXPECT_EQ(PickupConfigManager::GetConfigByType("b")->CalculateReward(), "");
        EXPECT_EQ(PickupConfigManager::GetConfigByType("b")->TotalProbability(), 0.0f);
        EXPECT_EQ(Id(PickupConfigManager::GetPickupForLocation("hard")), "IPL-002");
        EXPECT_EQ(Id(PickupConfigManager::GetPickupForLocation("easy")), "IPL-002") << "no easy location at all";
    }
}

TEST_F(PickupConfigManagerTest, BrokenOrEmptyTablesLeaveTheSlotEmptyWithAnError)
{
    struct Case {
        const char* locations;
        const char* pickups;
    };
    const char* goodLocations = R"({"pickuplocs":[{"_id":"L","tp":"easy","bkts":[{"pr":1,"tp":"a"}]}]})";
    const Case cases[] = {
        {goodLocations, R"({"pickups":[]})"},
        {goodLocations, R"({"pickups":{"tp":"a"}})"},
        {goodLocations, R"({"pickups":[{"_id":"C","tp":"a","bkts":"none"}]})"},
        {goodLocations, R"({"pickups":[{"_id":"C","tp":"a","bkts":[{"pr":1,"it":[{"qt":1}]}]}]})"},
        {"[1,2]", R"({"pickups":[{"_id":"C","tp":"a","bkts":[{"pr":1,"it":[{"ge":"IGU-012-0"}]}]}]})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.locations) + " / " + c.pickups);
        Use(c.locations, c.pickups);
        LogCapture log;
        EXPECT_FALSE(PickupConfigManager::GetPickupForLocation("easy"));
        EXPECT_TRUE(log.Contains("[PickupConfigManager]")) << log.All();
    }
}

TEST_F(PickupConfigManagerTest, BrokenCopiesGiveWayToTheShippedTablesWithAnError)
{
    LogCapture log;
    Use("{", "");
    TestSupport::WriteFile(Copy("pickups"), R"({"pickups":[{"_id":)");
    Reload();
    for (int i = 0; i < 20; ++i) {
        const auto reward = PickupConfigManager::GetPickupForLocation("medium");
        ASSERT_TRUE(reward);
        EXPECT_TRUE(reward->Element());
    }
    EXPECT_TRUE(log.Contains("jsons/pickuplocs")) << log.All();
    EXPECT_TRUE(log.Contains("jsons/pickups")) << log.All();
}

TEST_F(PickupConfigManagerTest, ATableDescribesItselfForTheLog)
{
    Use(R"({"pickuplocs":[]})", Tables({{"a", "IGU-012-0"}}));
    EXPECT_EQ(PickupConfigManager::GetConfigByType("a")->ToString(),
              "[PickupConfig: Id=C-a, Type=a, Buckets=1, ValidBuckets=1, RewardItems=1]");
}

TEST_F(PickupConfigManagerTest, RewardBucketsAreDrawnInProportionToTheirDecimalWeights)
{
    Use(R"({"pickuplocs":[]})", R"({"pickups":[{"_id":"C","tp":"a","bkts":[
        {"pr":0.75,"it":[{"ge":"IGU-012-0"}]},{"pr":0.25,"it":[{"ge":"IGU-018-0"},{"ge":"IGU-006-0"}]}]}]})");
    const auto config = PickupConfigManager::GetConfigByType("a");
    std::map<std::string, int> counts;
    constexpr int kDraws = 8000;
    for (int i = 0; i < kDraws; ++i) {
        ++counts[config->CalculateReward()];
    }
    EXPECT_NEAR(counts["IGU-012-0"] / double(kDraws), 0.75, 0.03);
    // Within a bucket the items share alike.
    EXPECT_NEAR(counts["IGU-018-0"] / double(kDraws), 0.125, 0.02);
    EXPECT_NEAR(counts["IGU-006-0"] / double(kDraws), 0.125, 0.02);
}

TEST_F(PickupConfigManagerTest, SlotDrawsKeepTheirOwnGeneratorApartFromTheBoxes)
{
    // A box opened between two runs must not change the pickups of the next:
    // seeding or drawing the boxes' generator leaves the slots' numbers be.
    PickupConfig::SeedRandom(5);
    const float first = PickupConfig::GetRandomNumber(0.0f, 1.0f);
    const std::int32_t second = PickupConfig::GetRandomNumber(0, 1000);
    PickupConfig::SeedRandom(5);
    SpinRandom::Seed(5);
    SpinRandom::Unit();
    EXPECT_EQ(PickupConfig::GetRandomNumber(0.0f, 1.0f), first);
    EXPECT_EQ(PickupConfig::GetRandomNumber(0, 1000), second);

    // The item within a bucket too: a wide bucket picks by the slots' stream.
    std::string table = R"({"pickups":[{"_id":"C","tp":"a","bkts":[{"pr":1,"it":[)";
    for (int i = 0; i < 40; ++i) {
        table += (i ? "," : "") + std::string(R"({"ge":"IGU-012-)") + std::to_string(i) + R"("})";
    }
    Use(R"({"pickuplocs":[]})", table + "]}]}]}");
    const auto config = PickupConfigManager::GetConfigByType("a");
    ASSERT_TRUE(config);
    const auto three = [&config] {
        return config->CalculateReward() + config->CalculateReward() + config->CalculateReward();
    };
    PickupConfig::SeedRandom(77);
    const std::string drawn = three();
    PickupConfig::SeedRandom(77);
    for (int i = 0; i < 10; ++i) {
        SpinRandom::Unit();  // boxes' draws come between
    }
    EXPECT_EQ(three(), drawn);
    PickupConfig::SeedRandom(77);
    PickupConfig::GetRandomNumber(0, 1000);  // a slot's own draw does move them
    EXPECT_NE(three(), drawn);
}

TEST_F(PickupConfigManagerTest, ARefreshOfTheTablesWhileSlotsDrawLeavesEveryDrawWhole)
{
    // Half the draws end in the fallback, which walks every table's items:
    // the view a refresh rebuilds.
    Use(R"({"pickuplocs":[{"_id":"L","tp":"easy","bkts":[{"pr":50,"tp":"held"},{"pr":50,"tp":"b"}]}]})",
        R"({"pickups":[{"_id":"H","tp":"held","bkts":[{"pr":1,"it":[{"ge":"IRP-001","qt":1}]}]},
                       {"_id":"B","tp":"b","bkts":[{"pr":1,"it":[{"ge":"IGU-018-0","qt":1}]}]},
                       {"_id":"X","tp":"x","bkts":[{"pr":1,"it":[{"ge":"IPL-002","qt":1}]}]}]})");
    OwnEverythingTheHatBuys();

    // The fallback's view of every reward, taken before a refresh, is still
    // the one it walks afterwards.
    const auto manager = PickupConfigManager::Instance();
    const auto& before = manager->AllRewardItems();
    ASSERT_EQ(before.size(), 3u);
    manager->Refresh();
    EXPECT_EQ(Id(before.back()), "IPL-002");

    // A server copy lands while a piece is being laid: the refresh runs on
    // the thread that brought the copy.
    std::atomic<bool> done = false;
    std::thread refresher([&done] {
        for (int i = 0; i < 300; ++i) {
            PickupConfigManager::Instance()->Refresh();
            PickupLocationManager::Instance()->Refresh();
        }
        done = true;
    });
    int draws = 0;
    std::set<std::string> seen;
    while (!done || draws < 200) {
        const auto reward = PickupConfigManager::GetPickupForLocation("easy");
        if (!reward) {
            ADD_FAILURE() << "no reward after " << draws << " draws";
            break;  // and still join the refresher
        }
        seen.insert(Id(reward));
        EXPECT_TRUE(PickupConfigManager::GetSpinRewardItemById("IPL-002"));
        ++draws;
    }
    refresher.join();
    EXPECT_EQ(seen, (std::set<std::string>{"IPL-002", "IGU-018-0"}));
}

}  // namespace
