// The counted reward draws of the mystery boxes, and what a drawn item
// tells the box about itself.

#include "economy/rewards/SpinRewardsManager.h"

#include "economy/store/Store.h"
#include "profile/Collectible.h"
#include "profile/GameElement.h"
#include "profile/GameElementManager.h"
#include "profile/PlayerProfile.h"

#include "framework/support/FrameworkFixtures.h"
#include "profile/support/ProfileFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using TestSupport::LogCapture;

// The catalogues are shared by the whole process, so they are emptied before and after each test;
// otherwise entries from one test's data could turn up in another.
void ClearCatalogues()
{
    SpinRewardsManager::Instance()->Clear();
    GameElementManager::Instance()->Clear();
    CollectibleManager::Instance()->Clear();
    Orvel::Store::Instance()->Clear();
}

// The draws over a data folder of the test's own: a small catalogue of
// coins, a booster, two collectibles (the hat buys one outfit, the bat buys
// nothing) and the configurations each test writes.
class SpinRewardsManagerTest : public TestSupport::ProfileTest {
protected:
    SpinRewardsManagerTest()
    {
        ClearCatalogues();
        data_.AddResource("jsons/gameelement", R"({"gameelement":[
            {"_id":"IAC-001","tp":"coins","ds":"100 Coins","va":100},
            {"_id":"IAC-002","tp":"coins","ds":"50 Coins","va":50},
            {"_id":"IAC-003","tp":"coins","ds":"150 Coins","va":150},
            {"_id":"IGU-004","tp":"headstart","ds":"Head Start","va":1},
            {"_id":"IGU-008","tp":"frisbee","ds":"Board Rides","va":3},
            {"_id":"IAM-010","tp":"mirsels","ds":"1 Mirsel","va":1},
            {"_id":"IAP-001","tp":"offer","ds":"Starter Pack","va":0},
            {"_id":"IRP-001","tp":"collectible","ds":"Hat","va":1},
            {"_id":"IRP-002","tp":"collectible","ds":"Bat","va":1},
            {"_id":"IGC-007","tp":"character","co":[{"c":"collectible","v":10,"i":"IRP-001"}]}]})");
        data_.AddResource("Collectibles", R"({"collectibles":[
            {"Id":"IRP-001","Sequence":1,"Name":"Hat"},{"Id":"IRP-002","Sequence":2,"Name":"Bat"}]})");
        // The store's name for IAC-002 differs from its element's text, so a test can tell which
        // of the two an item uses.
        data_.AddResource("jsons/store", R"({"store":[{"id":"IAP-001","nm":"Starter Pack","tp":"Offer"},
                                                      {"id":"IAC-002","nm":"A Handful","tp":"Consumable"}]})");
        // Connects the profile code to the real store, which is how an item can be looked up there
        // by its id.
        ProfileServices::Get().storeItemById = [](std::string_view id) -> ProfileServices::Record {
            return Orvel::Store::GetStoreItemById(id);
        };
        // A fixed seed makes the draws repeat from run to run, so the checks on frequencies do not
        // fail by chance.
        SpinRandom::Seed(7);
    }
    // The body runs before data_ is destroyed, so the catalogues are emptied while the test's data
    // folder still exists.
    ~SpinRewardsManagerTest() override { ClearCatalogues(); }

    // Replaces the configurations. The manager is cleared after the new text is in place, so the
    // next draw reads it instead of what was loaded before. The draw counts live in the save and
    // are kept.
    void Configurations(std::string_view text)
    {
        data_.AddResource("jsons/spinrewards", text);
        SpinRewardsManager::Instance()->Clear();
    }
    // Tells a missing item, "none", from an item without an id, which gives an empty string.
    static std::string Id(const SpinRewardsManager::Item& item) { return item ? item->Id().value_or("") : "none"; }

private:
    TestSupport::TempDataRoot data_;
};

}  // namespace

TEST_F(SpinRewardsManagerTest, BucketsAreDrawnInProportionToTheirWeights)
{
    // The range reaches 100000, so all 10000 draws stay within this one configuration.
    Configurations(R"({"spinrewards":[{"_id":"A","tp":"common","ssp":0,"esp":100000,"bkts":[
        {"pr":70,"it":[{"ge":"IAC-001","qt":1}]},
        {"pr":20,"it":[{"ge":"IAC-002","qt":1}]},
        {"pr":10,"it":[{"ge":"IAC-003","qt":1}]}]}]})");
    constexpr int kDraws = 10000;
    std::map<std::string, int> counts;
    const LocalStorage::Batch oneSave(LocalStorage::Instance());  // each draw counts in the save
    for (int i = 0; i < kDraws; ++i) {
        ++counts[Id(SpinRewardsManager::CalculateRewardForSpinType("common"))];
    }
    // The weights add up to 100, so each share is its weight over 100. At 10000 draws the standard
    // deviation of the largest share is about 0.005, which leaves the 0.02 margin roughly four
    // times as wide.
    EXPECT_NEAR(counts["IAC-001"] / double(kDraws), 0.70, 0.02);
    EXPECT_NEAR(counts["IAC-002"] / double(kDraws), 0.20, 0.02);
    EXPECT_NEAR(counts["IAC-003"] / double(kDraws), 0.10, 0.02);
    EXPECT_EQ(SpinRewardsManager::GetSpinTypeCount("common"), kDraws);
    EXPECT_EQ(SpinRewardsManager::GetSpinTypeCount("rare"), 0) << "each type counts apart";
}

TEST_F(SpinRewardsManagerTest, TheSpinCountChoosesTheConfigurationAndTheWidestRangeCoversTheRest)
{
    // Two ranges for "common", and a third configuration sharing the widest
    // end: the first of those in document order wins.
    Configurations(R"({"spinrewards":[
        {"_id":"FIRST","tp":"common","ssp":0,"esp":4,"bkts":[{"pr":1,"it":[{"ge":"IAC-001","qt":1}]}]},
        {"_id":"OTHER","tp":"rare","ssp":0,"esp":50,"bkts":[{"pr":1,"it":[{"ge":"IAC-003","qt":1}]}]},
        {"_id":"SECOND","tp":"common","ssp":5,"esp":9,"bkts":[{"pr":1,"it":[{"ge":"IAC-002","qt":1}]}]},
        {"_id":"TWIN","tp":"common","ssp":20,"esp":9,"bkts":[{"pr":1,"it":[{"ge":"IAC-003","qt":1}]}]}]})");
    for (int draw = 1; draw <= 12; ++draw) {
        SCOPED_TRACE(draw);
        // The count is read before the draw raises it, so draw 5 is made at count 4 and still
        // falls in 0 to 4, while draw 6 is made at count 5. Draws 11 and 12 lie past both ranges
        // and stay with the widest one.
        EXPECT_EQ(Id(SpinRewardsManager::CalculateRewardForSpinType("common")), draw <= 5 ? "IAC-001" : "IAC-002");
    }
    struct Case {
        int count;
        const char* config;
    };
    // Both ends of a range belong to it, as 4 and 5 show. Counts 10 and -1 fit no range and fall
    // back to the largest end for this type, 9. The "rare" range reaches 50 but must not be
    // considered.
    for (const Case c : {Case{0, "FIRST"}, Case{4, "FIRST"}, Case{5, "SECOND"}, Case{9, "SECOND"},
                         Case{10, "SECOND"}, Case{-1, "SECOND"}}) {
        SCOPED_TRACE(c.count);
        const auto config = SpinRewardsManager::GetSpinConfigByType("common", c.count);
        ASSERT_TRUE(config);
        EXPECT_EQ(config->Id(), c.config);
    }
    EXPECT_FALSE(SpinRewardsManager::GetSpinConfigByType("Common", 0)) << "types match with their letter case";
}

TEST_F(SpinRewardsManagerTest, AnIdInTwoBucketsAlwaysGivesItsFirstOccurrence)
{
    Configurations(R"({"spinrewards":[{"_id":"A","tp":"epic","ssp":0,"esp":99,"bkts":[
        {"pr":1,"it":[{"ge":"IAC-001","qt":2}]},
        {"pr":9,"it":[{"ge":"IAC-001","qt":7}]}]}]})");
    // The second bucket weighs 9 of 10, so twenty draws practically must hit it. Whichever bucket
    // is drawn, the item is then found by its id, which leads to the first one.
    for (int i = 0; i < 20; ++i) {
        const auto item = SpinRewardsManager::CalculateRewardForSpinType("epic");
        ASSERT_TRUE(item);
        EXPECT_EQ(item->Quantity(), 2);
        // The first occurrence is worth 2 x 100 = 200; the second would have given 700.
        EXPECT_EQ(item->TotalValue(), 200);
        EXPECT_FLOAT_EQ(item->Probability(), 1.0f) << "the item drawn belongs to the first bucket";
    }
}

TEST_F(SpinRewardsManagerTest, ABucketOfExhaustedCollectiblesIsNeverDrawnAndWeighsNothing)
{
    // The bat buys nothing, so it is exhausted from the start; the hat is
    // worth drawing until its outfit is owned.
    Configurations(R"({"spinrewards":[{"_id":"A","tp":"rare","ssp":0,"esp":99,"bkts":[
        {"pr":80,"it":[{"ge":"IRP-001","qt":1},{"ge":"IRP-002","qt":1}]},
        {"pr":20,"it":[{"ge":"IAC-001","qt":1}]}]}]})");
    const auto config = SpinRewardsManager::GetSpinConfigByType("rare", 0);
    ASSERT_TRUE(config);
    const auto& hats = config->Buckets().front();
    ASSERT_EQ(hats->AvailableRewardItems().size(), 1u);
    EXPECT_EQ(Id(hats->AvailableRewardItems().front()), "IRP-001");
    // The bat is left out of the first bucket's available items, yet the bucket keeps its full
    // weight of 80 while the hat remains: 80 + 20 = 100.
    EXPECT_FLOAT_EQ(config->TotalProbability(), 100.0f);

    // Owning the hat's only outfit exhausts the hat as well. The config and bucket fetched earlier
    // give new answers without a reload, so availability is worked out from the inventory when
    // asked for.
    PlayerProfile::AddFeatureToInventory("IGC-007");
    EXPECT_FALSE(hats->IsValid());
    EXPECT_EQ(config->ValidBuckets().size(), 1u);
    EXPECT_FLOAT_EQ(config->TotalProbability(), 20.0f);
    EXPECT_FLOAT_EQ(config->MaxProbability(), 20.0f);
    // If the empty bucket still had its 80 of 100, fifty draws in a row from the other one would
    // be next to impossible.
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(Id(SpinRewardsManager::CalculateRewardForSpinType("rare")), "IAC-001");
    }
}

TEST_F(SpinRewardsManagerTest, ADrawWithNothingToGiveCountsAndGivesTheFallbackReward)
{
    // "dry" holds only the bat, which is never worth drawing; the fallback
    // coins sit in another type's configuration.
    Configurations(R"({"spinrewards":[
        {"_id":"DRY","tp":"mission","ssp":0,"esp":99,"bkts":[{"pr":5,"it":[{"ge":"IRP-002","qt":1}]}]},
        {"_id":"F","tp":"free","ssp":0,"esp":99,"bkts":[{"pr":1,"it":[{"ge":"IAC-001","qt":3}]}]}]})");
    const LogCapture log;
    const auto item = SpinRewardsManager::CalculateRewardForSpinType("mission");
    EXPECT_EQ(Id(item), "IAC-001");
    EXPECT_EQ(item->Quantity(), 3) << "the configured fallback, with its own quantity";
    // The count goes to the type that was asked for, not to "free", where the fallback was found.
    EXPECT_EQ(SpinRewardsManager::GetSpinTypeCount("mission"), 1) << "a fallback is a counted draw too";
    EXPECT_TRUE(log.Contains("[SpinRewardsManager]"));
}

TEST_F(SpinRewardsManagerTest, TheBoxNeverReadsANullRewardEvenWithoutTheFallbackConfigured)
{
    // No configuration holds "IAC-001": the reward is made for that element.
    const char* documents[] = {
        R"({"spinrewards":[{"_id":"DRY","tp":"mission","ssp":0,"esp":9,"bkts":[{"pr":1,"it":[]}]}]})",
        R"({"spinrewards":[{"_id":"H","tp":"free","ssp":0,"esp":9,"bkts":[{"pr":1,"it":[{"ge":"IGU-004","qt":1}]}]}]})",
        R"({"spinrewards":[]})",
        R"({"nothing":true})",
    };
    for (const char* document : documents) {
        SCOPED_TRACE(document);
        Configurations(document);
        // Made anew for each document, so every one of them has to log its own fault.
        const LogCapture log;
        const auto item = SpinRewardsManager::CalculateRewardForSpinType("mission");
        ASSERT_TRUE(item);
        EXPECT_EQ(Id(item), "IAC-001");
        ASSERT_TRUE(item->Element());
        EXPECT_EQ(item->Type(), "coins");
        // One pack of 100 coins: the reward made on the spot has a quantity of 1.
        EXPECT_EQ(item->TotalValue(), 100);
        EXPECT_EQ(item->CurrencyName(), "Coins");
        EXPECT_TRUE(log.Contains("[SpinRewardsManager]")) << "the fault is logged";
    }
    // One draw for each of the four documents. Clearing the manager between them did not reset the
    // count.
    EXPECT_EQ(SpinRewardsManager::GetSpinTypeCount("mission"), 4);
}

TEST_F(SpinRewardsManagerTest, ADrawnItemNamesItselfThroughTheCatalogues)
{
    Configurations(R"({"spinrewards":[{"_id":"A","tp":"paid","ssp":0,"esp":9,"bkts":[{"ds":"all","pr":2.5,"it":[
        {"ge":"IAC-002","qt":4},{"ge":"IAP-001","qt":1},{"ge":"IGU-004","qt":2},{"ge":"IGU-008","qt":2},
        {"ge":"IAM-010","qt":5},{"ge":"IRP-001","qt":1,"ic":true},{"ge":"NOPE","qt":3}]}]}]})");
    struct Case {
        const char* id;
        const char* name;
        const char* currency;
        int total;
    };
    // The total is the quantity times the element's value: 4 x 50 = 200 for the coins and 2 x 3 =
    // 6 for the board rides. An id without an element has no name and a total of 0 whatever its
    // quantity, and its currency falls back to "Coins".
    const Case cases[] = {
        {"IAC-002", "50 Coins", "Coins", 200},  // coins keep their element's text, store or not
        {"IAP-001", "Starter Pack", "Coins", 0},
        {"IGU-004", "Head Start", "x HeadStart", 2},
        {"IGU-008", "Board Rides", "x Skates", 6},
        {"IAM-010", "1 Mirsel", "Mirsels", 5},
        {"IRP-001", "Hat", "x Hat", 1},
        {"NOPE", "", "Coins", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const auto item = SpinRewardsManager::GetSpinRewardItemById(c.id);
        ASSERT_TRUE(item);
        EXPECT_EQ(item->Name().value_or(""), c.name);
        EXPECT_EQ(item->CurrencyName(), c.currency);
        EXPECT_EQ(item->TotalValue(), c.total);
        EXPECT_FLOAT_EQ(item->Probability(), 2.5f);
    }
    const auto config = SpinRewardsManager::GetSpinConfigByType("paid", 0);
    EXPECT_EQ(config->ToString(), "[SpinConfig: Id=A, Type=paid, StartSpin=0, EndSpin=9, Buckets=1, ValidBuckets=1]");
    // All seven items count as available, even the one whose element is unknown: only an exhausted
    // collectible is left out, and the hat's outfit is not owned here.
    EXPECT_EQ(config->Buckets().front()->ToString(),
              "[SpinRewardBucket: Description=all, Probability=2.5, IsValid=True, RewardItems=7, AvailableRewardItems=7]");
    EXPECT_EQ(SpinRewardsManager::GetSpinRewardItemById("IRP-001")->ToString(),
              "[SpinRewardItem: Id=IRP-001, Quantity=1, IsConsumable=True]");

    // The answer keeps the order and length of the request. An unknown id leaves a null in its
    // place, so callers must check each entry.
    const auto some = SpinRewardsManager::GetSpinRewardItemsByIds({"IGU-004", "MISSING", "IAC-002"});
    ASSERT_EQ(some.size(), 3u);
    EXPECT_EQ(Id(some[0]), "IGU-004");
    EXPECT_FALSE(some[1]);
    EXPECT_EQ(Id(some[2]), "IAC-002");
}

TEST_F(SpinRewardsManagerTest, TheWheelShowsEightNeighboursAroundTheResult)
{
    Configurations(R"({"spinrewards":[
        {"_id":"A","tp":"special","ssp":0,"esp":9,"bkts":[
            {"pr":1,"it":[{"ge":"IGU-004","qt":1},{"ge":"IGU-008","qt":1}]},
            {"pr":9,"it":[{"ge":"IAM-010","qt":1}]}]},
        {"_id":"F","tp":"free","ssp":0,"esp":9,"bkts":[{"pr":1,"it":[
            {"ge":"IAC-002","qt":1},{"ge":"IAC-003","qt":1},{"ge":"IAC-001","qt":1}]}]}]})");
    for (int i = 0; i < 10; ++i) {
        std::vector<SpinRewardsManager::Item> wheel;
        const auto result = SpinRewardsManager::CalculateReward("special", wheel);
        ASSERT_TRUE(result);
        EXPECT_EQ(wheel.size(), 8u);
        // This compares the items themselves, not their ids, so a different entry for the same
        // element would be allowed.
        EXPECT_EQ(std::count(wheel.begin(), wheel.end(), result), 0) << "the result is shown apart";
    }
    std::vector<SpinRewardsManager::Item> wheel;
    // A type without a configuration still gives the fallback coins and a full wheel. Here an item
    // with the result's id does stand among the neighbours, in slot 3.
    EXPECT_EQ(Id(SpinRewardsManager::CalculateReward("unknown", wheel)), "IAC-001");
    ASSERT_EQ(wheel.size(), 8u);
    EXPECT_EQ(Id(wheel[0]), "IAC-002");
    EXPECT_EQ(Id(wheel[3]), "IAC-001");
    // Only the ten draws in the loop were made for "special"; the draw for the unknown type leaves
    // this count alone.
    EXPECT_EQ(SpinRewardsManager::GetSpinTypeCount("special"), 10);
}
