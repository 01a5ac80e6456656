/*
 * Covers power-ups, their levels and prices, and collectibles, from JSON document to profile. Some
 * tests build a document by hand, others read the built-in catalogues or replace them with a small
 * one. Ownership and balances come from PlayerProfile, so the tests change the profile and ask the
 * same objects again. The managers are shared instances that keep what they loaded, so a test that
 * swaps a document has to clear them before and after.
 */
#include "profile/Pickup.h"

#include "profile/Collectible.h"
#include "profile/GameElementManager.h"
#include "profile/PlayerProfile.h"

#include "framework/support/FrameworkFixtures.h"
#include "profile/support/ProfileFixture.h"

#include <gtest/gtest.h>

using Engine::Json;

namespace {

std::shared_ptr<Pickup> MakePickup(Json document)
{
    return std::make_shared<Pickup>(Orvel::Core::DocRef::Make(std::move(document)));
}

// Keeps the order it is given, so a test can hand over shuffled levels; level 2 of base "P" gets
// the id "P-2".
Json Levels(std::initializer_list<int> order, const std::string& base = "P")
{
    Json levels = Json::array();
    for (int ln : order) {
        levels.push_back({{"ln", ln}, {"ge", base + "-" + std::to_string(ln)}});
    }
    return levels;
}

using PickupTest = TestSupport::ProfileTest;

TEST_F(PickupTest, LevelsAreReadInLevelOrder)
{
    const auto p = MakePickup({{"Id", "X"}, {"Levels", Levels({3, 0, 2, 1})}});
    std::vector<int> order;
    for (const auto& level : p->Levels().GetEnumerator()) {
        order.push_back(level->Level());
        EXPECT_EQ(level->parent(), p);
    }
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(p->DefaultLevel()->Id(), "P-0");
    EXPECT_TRUE(p->isUpgrade());
    // Four levels give three upgrades, because level 0 is the base and does not count as one.
    EXPECT_EQ(p->UpgradeLevels().size(), 3u);
}

TEST_F(PickupTest, UpgradeProgressFollowsWhatIsBought)
{
    const auto p = MakePickup({{"Id", "X"}, {"Levels", Levels({2, 0, 1, 3})}});
    PlayerProfile::AddToUnlockedItems("P-0");
    // The next upgrade is the lowest level not yet owned. With P-0 alone that is level 1, and
    // after P-1 and P-2 it is level 3.
    EXPECT_EQ(p->NextUpgrade()->Level(), 1);
    EXPECT_TRUE(p->HasMoreUpgrade());
    EXPECT_EQ(p->LastUpgrade()->Level(), 1);
    EXPECT_EQ(p->CurrentLevel()->Level(), 0);

    PlayerProfile::AddToUnlockedItems("P-1");
    PlayerProfile::AddToUnlockedItems("P-2");
    EXPECT_EQ(p->NextUpgrade()->Level(), 3);
    EXPECT_EQ(p->CurrentLevel()->Level(), 2);  // what was paid for

    PlayerProfile::AddToUnlockedItems("P-3");
    // With nothing left to buy, the next upgrade is null, so callers have to check before they use
    // it.
    EXPECT_EQ(p->NextUpgrade(), nullptr);
    EXPECT_FALSE(p->HasMoreUpgrade());
    // LastUpgrade does not follow ownership: it gives level 1 both with only the base owned and
    // with all levels bought.
    EXPECT_EQ(p->LastUpgrade()->Level(), 1);
    EXPECT_EQ(p->CurrentLevel()->Level(), 3);
    EXPECT_TRUE(PickupManager::AllLevelsPurchased(*p));

    // Base "Q" keeps this item's id apart from the P levels bought above. An item with level 0
    // alone has no upgrade to return, hence null.
    const auto baseOnly = MakePickup({{"Id", "Y"}, {"Levels", Levels({0}, "Q")}});
    EXPECT_EQ(baseOnly->LastUpgrade(), nullptr);
    EXPECT_FALSE(baseOnly->isUpgrade());
}

TEST_F(PickupTest, OwningTheUpgradesWithoutTheBaseIsNotEverything)
{
    const auto p = MakePickup({{"Id", "X"}, {"Levels", Levels({0, 1})}});
    PlayerProfile::AddToUnlockedItems("P-1");
    // The base level counts too, so owning P-1 without P-0 is not a full set.
    EXPECT_FALSE(PickupManager::AllLevelsPurchased(*p));
}

TEST_F(PickupTest, TheBuiltInPowerUpsComeInSortOrderWithTheirLevels)
{
    const auto all = PickupManager::AllPickups();
    ASSERT_NE(all, nullptr);
    ASSERT_EQ(all->size(), 3u);
    EXPECT_EQ((*all)[0]->Id(), "IGU-006-00");
    EXPECT_EQ((*all)[1]->PickupType(), "magnet");
    EXPECT_EQ((*all)[2]->Id(), "IGU-018-00");

    // A level id leads both to the level and to the power-up that holds it: "IGU-012-3" is level 3
    // of "IGU-012-00". An unknown id gives null in either lookup.
    const auto level = PickupManager::GetPickupLevelForId("IGU-012-3");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->Level(), 3);
    EXPECT_EQ(PickupManager::GetPickupForStoreId("IGU-012-3")->Id(), "IGU-012-00");
    EXPECT_EQ(PickupManager::GetPickupLevelForId("IGU-099-1"), nullptr);
    EXPECT_EQ(PickupManager::GetPickupForId("IGU-099-00"), nullptr);

    // Every level names a catalogue element, and the base levels cost nothing.
    for (const auto& p : *all) {
        for (const auto& l : p->Levels().GetEnumerator()) {
            ASSERT_NE(l->ItemGameElement(), nullptr) << *l->Id();
            EXPECT_EQ(l->ItemGameElement()->Type(), "upgrade");
        }
        EXPECT_EQ(p->DefaultLevel()->CurrencyValue(), 0);
    }

    // Initialize unlocks the base level of each built-in power-up. The objects fetched earlier see
    // this without a reload.
    PlayerProfile::Initialize();
    EXPECT_EQ((*all)[0]->CurrentLevel()->Id(), "IGU-006-0");
}

TEST_F(PickupTest, DurationComesFromTheUpgradeConfiguration)
{
    const auto level = PickupManager::GetPickupLevelForId("IGU-006-2");
    EXPECT_EQ(level->Duration(), 0.0f);  // no configuration yet
    // The duration is looked up when asked for: the same level object gives 0 before this hook is
    // set and 12.5 after. A null record, as for IGU-006-3, counts as 0.
    ProfileServices::Get().upgradeConfigById = [](std::string_view id) -> ProfileServices::Record {
        if (id != "IGU-006-2") {
            return nullptr;
        }
        return std::make_shared<Orvel::Core::BaseModel>(
            Orvel::Core::DocRef::Make(Json{{"id", "IGU-006-2"}, {"use_duration", 12.5}}));
    };
    EXPECT_FLOAT_EQ(level->Duration(), 12.5f);
    EXPECT_EQ(PickupManager::GetPickupLevelForId("IGU-006-3")->Duration(), 0.0f);
}

// A catalogue of our own for the price rules.
class PickupPriceTest : public TestSupport::ProfileTest {
protected:
    PickupPriceTest()
    {
        data_.AddResource("jsons/gameelement", R"({"gameelement":[
            {"_id":"L-1","tp":"upgrade","co":[{"c":"coins","v":2.5}]},
            {"_id":"L-2","tp":"upgrade","co":[{"c":"coins","v":3.5}]},
            {"_id":"L-3","tp":"upgrade","co":[{"c":"mirsels","v":4}]},
            {"_id":"L-4","tp":"upgrade","co":[{"c":"usd","v":0.99}]}]})");
        // Clears elements loaded before, so that the next lookup reads the four defined above.
        GameElementManager::Instance()->Clear();
    }
    // Runs before data_ is destroyed and keeps the four test elements from reaching later tests.
    ~PickupPriceTest() override { GameElementManager::Instance()->Clear(); }

    // The parent pointer is left empty, since a price needs only the element id.
    static std::shared_ptr<PickupLevel> Level(std::string id)
    {
        return std::make_shared<PickupLevel>(Orvel::Core::DocRef::Make(Json{{"ln", 1}, {"ge", id}}),
                                             std::weak_ptr<const Pickup>());
    }

    TestSupport::TempDataRoot data_;
};

TEST_F(PickupPriceTest, PricesRoundHalvesToEvenAndGateThePurchase)
{
    // Exact halves go to the even neighbour, so 2.5 becomes 2 and 3.5 becomes 4. The rounded price
    // is the one that counts: L-2 can be bought with exactly 4 coins.
    EXPECT_EQ(Level("L-1")->CurrencyValue(), 2);
    EXPECT_EQ(Level("L-2")->CurrencyValue(), 4);
    EXPECT_FALSE(Level("L-2")->CanPurchase());
    PlayerProfile::SetCoins(4);
    EXPECT_TRUE(Level("L-2")->CanPurchase());

    EXPECT_TRUE(Level("L-3")->NeedsMirsels());
    // L-3 also costs 4, but in mirsels, so the 4 coins already held do not help.
    EXPECT_FALSE(Level("L-3")->CanPurchase());
    PlayerProfile::SetMirsels(4);
    EXPECT_TRUE(Level("L-3")->CanPurchase());

    EXPECT_EQ(Level("L-4")->CurrencyTypeStr(), "usd");
    // A usd price is not checked against the wallet, so the level can be bought with no coins.
    PlayerProfile::SetCoins(0);
    EXPECT_TRUE(Level("L-4")->CanPurchase());

    // A level the catalogue does not know is free.
    EXPECT_EQ(Level("L-9")->CurrencyTypeStr(), "coins");
    EXPECT_EQ(Level("L-9")->CurrencyValue(), 0);
    EXPECT_TRUE(Level("L-9")->CanPurchase());
}

class CollectibleTest : public TestSupport::ProfileTest {
protected:
    ~CollectibleTest() override { CollectibleManager::Instance()->Clear(); }
};

TEST_F(CollectibleTest, TheDocumentIsReadInSequenceOrder)
{
    TestSupport::TempDataRoot data;
    data.AddResource("Collectibles", R"({"collectibles":[
        {"Id":"IRP-004","Sequence":3},{"Id":"IRP-001","Sequence":1},{"Id":"IRP-009","Sequence":2}]})");
    // The manager may still hold an earlier list, so it has to forget it before the new document
    // can be read.
    CollectibleManager::Instance()->Clear();
    std::vector<std::string> ids;
    for (const auto& c : *CollectibleManager::AllCollectibles()) {
        ids.push_back(c->Id().value_or(""));
    }
    // Sorted by Sequence and not by id, which puts IRP-009 second.
    EXPECT_EQ(ids, (std::vector<std::string>{"IRP-001", "IRP-009", "IRP-004"}));
    EXPECT_EQ(CollectibleManager::GetCollectible("IRP-002"), nullptr);
    // An id with no profile counter behind it counts 0.
    EXPECT_EQ(CollectibleManager::GetCollectible("IRP-009")->CollectibleCount(), 0);
}

TEST_F(CollectibleTest, EachCollectibleCountsOnItsOwnProfileCounter)
{
    CollectibleManager::Instance()->Clear();
    const std::pair<std::string_view, void (*)(std::int32_t)> counters[] = {
        {"IRP-001", &PlayerProfile::SetHats},   {"IRP-002", &PlayerProfile::SetBats},
        {"IRP-003", &PlayerProfile::SetBinoculars}, {"IRP-004", &PlayerProfile::SetSmileys},
        {"IRP-005", &PlayerProfile::SetBalls},  {"IRP-006", &PlayerProfile::SetNotes},
    };
    // Each counter gets a different number, 1 to 6, so an id wired to the wrong counter would
    // show.
    int value = 1;
    for (const auto& [id, set] : counters) {
        set(value);
        const auto c = CollectibleManager::GetCollectible(id);
        ASSERT_NE(c, nullptr) << id;
        EXPECT_EQ(c->CollectibleCount(), value) << id;
        EXPECT_EQ(c->ItemGameElement()->Type(), "collectible");
        ++value;
    }
    EXPECT_EQ(CollectibleManager::AllCollectibles()->size(), 6u);
}

}  // namespace
