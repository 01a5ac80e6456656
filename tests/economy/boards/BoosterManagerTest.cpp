// The booster catalogue: order, what the store lists, held counts, prices.

#include "economy/boards/BoosterManager.h"

#include "profile/PlayerProfile.h"

#include "economy/boards/support/BoardCatalogueFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks the booster catalogue over the shipped data and over a small one written here.
// BoosterManager joins three resources by id: Boosters gives type and order, gameelement the
// price, and upgradeconfig the use rules and store visibility. Held counts and balances come from
// PlayerProfile, so the tests set those and ask the boosters afterwards.
class ShippedBoostersTest : public TestSupport::ShippedCatalogueTest {};

// Five boosters, one for each type the tests tell apart. Two of them have no game element, and one
// has two configurations, to show what happens with missing and duplicate data.
class BoosterRulesTest : public TestSupport::OwnCatalogueTest {
protected:
    BoosterRulesTest()
    {
        Resource("jsons/gameelement", R"({"gameelement":[
            {"_id":"IGU-003","tp":"scoreboost","co":[{"c":"mirsels","v":4}]},
            {"_id":"IGU-004","tp":"headstart","co":[]},
            {"_id":"IGU-005","tp":"skipmission","co":[{"c":"coins","v":10}]}]})");
        // Listed out of order on purpose: IGU-004 stands before IGU-003 but has the higher SortId,
        // so keeping the file's order would fail the order test.
        Resource("Boosters", R"({"Boosters":[
            {"Id":"IGU-005","SortId":1,"Type":"missionskip"},
            {"Id":"IGU-004","SortId":3,"Type":"headstart"},
            {"Id":"IGU-003","SortId":2,"Type":"scorebooster"},
            {"Id":"IGU-008","SortId":4,"Type":"frisbee"},
            {"Id":"IGU-009","SortId":5,"Type":"mysterybox"}]})");
        // The second IGU-003 record holds 9s, which would be seen at once if it replaced or was
        // merged into the first. IGU-009 has no "isv", which is a separate case from IGU-008's
        // false.
        Resource("jsons/upgradeconfig", R"({"upgradeconfig":[
            {"id":"IGU-003","isv":true,"use_count":2,"use_duration":2},
            {"id":"IGU-003","isv":true,"use_count":9,"use_duration":9,"upgrade_add":9},
            {"id":"IGU-004","isv":true,"use_count":1,"use_duration":6,"upgrade_add":3},
            {"id":"IGU-005","isv":true},
            {"id":"IGU-008","isv":false},
            {"id":"IGU-009"}]})");
    }
    // Reduces boosters to their ids in the order given, so that one comparison checks both
    // membership and order.
    static std::vector<std::string> Ids(const std::vector<std::shared_ptr<Booster>>& boosters)
    {
        std::vector<std::string> ids;
        for (const auto& b : boosters) {
            ids.push_back(b->Id().value_or(""));
        }
        return ids;
    }
};

}  // namespace

TEST_F(ShippedBoostersTest, ThePanelsTwoBoostersAreSoldAndHaveUseRules)
{
    // The two boosters are fetched by kind and not by a fixed id, so the shipped ids may change
    // without touching this test.
    for (const auto& booster : {BoosterManager::GetScoreBooster(), BoosterManager::GetHeadStartBooster()}) {
        ASSERT_TRUE(booster);
        SCOPED_TRACE(booster->Id().value_or(""));
        EXPECT_GT(booster->UseLimit(), 0);
        EXPECT_GT(booster->Duration(), 0.0f);
        EXPECT_EQ(booster->CurrencyTypeStr(), "coins");
        EXPECT_GT(booster->CurrencyValue(), 0);
    }
    for (const auto& booster : BoosterManager::AllBoosters()) {
        SCOPED_TRACE(booster->Id().value_or(""));
        EXPECT_TRUE(booster->Config()) << "every booster has its use rules";
        EXPECT_TRUE(booster->ItemGameElement());
    }
    // The difference of exactly one also means that the shipped data hides no other booster from
    // the store.
    EXPECT_EQ(BoosterManager::AllSingleUseBoosters().size(), BoosterManager::AllBoosters().size() - 1)
        << "all but the mission skip";
}

TEST_F(BoosterRulesTest, TheStoreListsVisibleBoostersInSortOrderButNeverTheMissionSkip)
{
    // The full list follows SortId 1 to 5 and includes boosters that are not visible; the filter
    // applies to the store's list alone.
    EXPECT_EQ(Ids(BoosterManager::AllBoosters()),
              (std::vector<std::string>{"IGU-005", "IGU-003", "IGU-004", "IGU-008", "IGU-009"}));
    // IGU-008 has isv false, IGU-009 has no isv at all.
    EXPECT_EQ(Ids(BoosterManager::AllSingleUseBoosters()), (std::vector<std::string>{"IGU-003", "IGU-004"}));
    // IGU-005 is marked visible, so it is its type that keeps it out of the store's list.
    EXPECT_TRUE(BoosterManager::GetBooster("IGU-005")->IsMissionSkip());
    EXPECT_FALSE(BoosterManager::GetBooster("IGU-404"));
}

TEST_F(BoosterRulesTest, TheFirstConfigurationOfAnIdGivesTheUseRules)
{
    const auto score = BoosterManager::GetScoreBooster();
    // The first record gives 2 uses and a duration of 2. Its missing upgrade_add stays 0 and is
    // not filled from the second record, which has 9.
    EXPECT_EQ(score->UseLimit(), 2);
    EXPECT_FLOAT_EQ(score->Duration(), 2.0f);
    EXPECT_EQ(score->IncrementValue(), 0) << "no upgrade_add: further uses add nothing";
    EXPECT_EQ(BoosterManager::GetHeadStartBooster()->IncrementValue(), 3);
}

TEST_F(BoosterRulesTest, AnUnpricedBoosterIsFreeAndAMirselPriceNeedsTheBalance)
{
    const auto head = BoosterManager::GetHeadStartBooster();
    // An empty price list gives the type "coin", not the "coins" used by priced entries, so code
    // comparing the type must not expect the same word.
    EXPECT_EQ(head->CurrencyTypeStr(), "coin");
    EXPECT_EQ(head->CurrencyValue(), 0);
    EXPECT_FALSE(head->NeedsMirsels());
    EXPECT_TRUE(head->CanPurchase());

    const auto score = BoosterManager::GetScoreBooster();
    EXPECT_TRUE(score->NeedsMirsels());
    // One below the price of 4, then exactly the price, which is enough.
    PlayerProfile::SetMirsels(3);
    EXPECT_FALSE(score->CanPurchase());
    PlayerProfile::SetMirsels(4);
    EXPECT_TRUE(score->CanPurchase());
}

TEST_F(BoosterRulesTest, TheHeldCountIsReadByType)
{
    // Four different numbers, so reading the wrong counter for a type cannot pass by chance.
    PlayerProfile::SetScoreBoosters(2);
    PlayerProfile::SetHeadStarts(3);
    PlayerProfile::SetFrisbees(4);
    PlayerProfile::SetMysteryBox(5);
    EXPECT_EQ(BoosterManager::GetScoreBooster()->BoosterCount(), 2);
    EXPECT_EQ(BoosterManager::GetHeadStartBooster()->BoosterCount(), 3);
    EXPECT_EQ(BoosterManager::GetBooster("IGU-008")->BoosterCount(), 4);
    EXPECT_EQ(BoosterManager::GetBooster("IGU-009")->BoosterCount(), 5);
    // The mission skip has no held count among those set above and reads as 0.
    EXPECT_EQ(BoosterManager::GetBooster("IGU-005")->BoosterCount(), 0);
}
