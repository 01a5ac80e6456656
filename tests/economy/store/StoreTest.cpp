// The store catalogue: its lists, the offer sequence, the soft-currency
// purchases and the stored rent.

#include "economy/store/Store.h"

#include "economy/boards/BoosterManager.h"
#include "economy/store/StoreServices.h"
#include "profile/GameElementManager.h"
#include "profile/Pickup.h"
#include "profile/PlayerProfile.h"

#include "framework/storage/LocalStorageKeys.h"
#include "framework/support/FrameworkFixtures.h"
#include "profile/support/ProfileFixture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using Orvel::Store;

namespace {

// Runs the static Store calls against a small catalogue and checks lists, offers, purchases and
// rents. Catalogues and StoreServices are shared by the whole process, so the fixture clears them
// before loading its JSON and again afterwards; otherwise items would leak between tests.
// Purchases are judged by the PlayerProfile balances and ownership they leave, rents by moving the
// fixture's clock. Replacing the store JSON takes effect only once Store has been cleared, which
// Catalogue does in one step.
void ClearCatalogues()
{
    Store::Instance()->Clear();
    GameElementManager::Instance()->Clear();
    PickupManager::Instance()->Clear();
    BoosterManager::Instance()->Clear();
}

// A catalogue of the test's own: packs, features, three offers, a power-up
// of two upgrade levels, and boosters priced in coins, mirsels and
// collectibles.
class StoreTest : public TestSupport::ProfileTest {
protected:
    // Clearing comes before the resources are added, so that the first look-up reads this test's
    // data and not entries cached by an earlier one.
    StoreTest()
    {
        ClearCatalogues();
        StoreServices::Reset();
        // "va" is what one unit is worth and "co" its price: IGU-004 grants one head start for
        // 2000 coins. IGU-012-0 has no price and serves as the starting level.
        data_.AddResource("jsons/gameelement", R"({"gameelement":[
            {"_id":"IAC-001","tp":"coins","va":100},
            {"_id":"IAC-010","tp":"coins","va":10000,"co":[{"c":"mirsels","v":20}]},
            {"_id":"IAC-011","tp":"coins","va":30000},
            {"_id":"IAC-012","tp":"coins","va":50000},
            {"_id":"IAM-001","tp":"mirsels","va":10},
            {"_id":"IAM-002","tp":"mirsels","va":55},
            {"_id":"IAM-010","tp":"mirsels","va":1},
            {"_id":"IAD-001","tp":"gamefeature"},
            {"_id":"IAD-002","tp":"gamefeature"},
            {"_id":"IAP-001","tp":"offer"},{"_id":"IAP-002","tp":"offer"},{"_id":"IAP-003","tp":"offer"},
            {"_id":"IGC-001","tp":"character"},{"_id":"IGC-002","tp":"character"},
            {"_id":"IGU-012-0","tp":"upgrade"},
            {"_id":"IGU-012-1","tp":"upgrade","co":[{"c":"coins","v":500}]},
            {"_id":"IGU-012-2","tp":"upgrade","co":[{"c":"collectible","v":3,"i":"IRP-001"}]},
            {"_id":"IGU-003","tp":"scoreboost","va":1,"co":[{"c":"mirsels","v":4}]},
            {"_id":"IGU-004","tp":"headstart","va":1,"co":[{"c":"coins","v":2000}]},
            {"_id":"IGU-005","tp":"skipmission","va":1,"co":[{"c":"coins","v":300}]},
            {"_id":"IGU-007","tp":"mysterybox","va":1,"co":[{"c":"ad","v":2}]}]})");
        data_.AddResource("upgrades", R"({"upgrades":[{"Id":"IGU-012-00","Type":"magnet","SortId":1,"Levels":[
            {"ln":0,"ge":"IGU-012-0"},{"ln":1,"ge":"IGU-012-1"},{"ln":2,"ge":"IGU-012-2"}]}]})");
        data_.AddResource("Boosters", R"({"Boosters":[
            {"Id":"IGU-004","SortId":1,"Type":"headstart"},{"Id":"IGU-003","SortId":2,"Type":"scorebooster"},
            {"Id":"IGU-007","SortId":3,"Type":"mysterybox"},{"Id":"IGU-005","SortId":4,"Type":"missionskip"}]})");
        // Several entries exist to trip a filter: IAC-012 is marked not visible, IAC-999 has no
        // element, and iad-001 differs from IAD-001 only in case. The sort values disagree with
        // the order of the entries, so a list left unsorted would be noticed.
        Catalogue(R"({"store":[
            {"sort":2,"id":"IAC-011","nm":"Chest","tp":"Consumable","isv":true},
            {"sort":1,"id":"IAC-010","nm":"Sack","tp":"Consumable","isv":true},
            {"sort":1,"id":"IAC-012","nm":"Hidden","tp":"Consumable","isv":false},
            {"sort":1,"id":"IAC-999","nm":"No element","tp":"Consumable","isv":true},
            {"sort":3,"id":"IAM-002","nm":"Pouch","tp":"Consumable","isv":true},
            {"sort":3,"id":"IAM-001","nm":"Pinch","tp":"Consumable","isv":true},
            {"sort":9,"id":"IAD-002","tp":"OneTime"},
            {"sort":8,"id":"iad-001","tp":"OneTime"},
            {"sort":7,"id":"IAD-001","tp":"OneTime"},
            {"sort":6,"id":"IAP-003","tp":"Offer","it":[
                {"ge":"IAC-001","qty":5},{"ge":"IAM-010","qty":20},{"ge":"GONE","qty":9}]},
            {"sort":4,"id":"IAP-001","tp":"Offer"},
            {"sort":5,"id":"IAP-002","tp":"Offer"},
            {"sort":1,"id":"L-2","tp":"Local","qty":20},{"sort":0,"id":"L-1","tp":"Local","qty":10},
            {"id":"IGC-002","tp":"OneTime","ir":true,"rsort":2,"rcount":1,"rexp":2,"rval":7},
            {"id":"IGC-001","tp":"OneTime","ir":true,"rsort":1,"rcount":2,"rexp":1,"rval":-1}]})");
    }
    // The body runs before data_ is destroyed, so the catalogues are emptied while their resources
    // still exist.
    ~StoreTest() override
    {
        StoreServices::Reset();
        ClearCatalogues();
    }

    void Catalogue(std::string_view text)
    {
        // Only the store is reloaded. Elements stay as the constructor set them, so a replacement
        // catalogue should use ids that are defined there.
        data_.AddResource("jsons/store", text);
        Store::Instance()->Clear();
    }
    static std::vector<std::string> Ids(const std::vector<Store::Item>& items)
    {
        std::vector<std::string> ids;
        for (const auto& item : items) {
            // An item without an id shows up as an empty string, so it fails the comparison
            // visibly instead of throwing.
            ids.push_back(item->Id().value_or(""));
        }
        return ids;
    }
    static std::shared_ptr<PickupLevel> Level(std::string_view id) { return PickupManager::GetPickupLevelForId(id); }
    static std::shared_ptr<Booster> BoosterOf(std::string_view id) { return BoosterManager::GetBooster(id); }

private:
    TestSupport::TempDataRoot data_;
};

using Texts = std::vector<std::string>;

}  // namespace

TEST_F(StoreTest, TheListsFilterAndSortFreshCopiesOfTheCatalogue)
{
    // Equal sorts keep no promised order, so those pairs are compared as sets.
    const auto coins = Ids(Store::CoinStoreItems());
    // IAC-010 has sort 1 and IAC-011 sort 2, the reverse of their order in the JSON.
    EXPECT_EQ(coins, (Texts{"IAC-010", "IAC-011"})) << "hidden packs and packs without an element stay out";
    const auto mirsels = Ids(Store::MirselStoreItems());
    EXPECT_EQ(std::set<std::string>(mirsels.begin(), mirsels.end()), (std::set<std::string>{"IAM-001", "IAM-002"}));
    EXPECT_EQ(Ids(Store::OfferItems()), (Texts{"IAP-001", "IAP-002", "IAP-003"}));
    // IAD-002 comes first although its sort is 9 against 7, so this list is not sorted.
    EXPECT_EQ(Ids(Store::InappToDisplayInStore()), (Texts{"IAD-002", "IAD-001"})) << "catalogue order, exact ids";
    // Ordered by sort from 4 to 9. The lower-case iad-001 is let in here, while the rentable
    // one-time items stay out.
    EXPECT_EQ(Ids(Store::SpecialItems()), (Texts{"IAP-001", "IAP-002", "IAP-003", "IAD-001", "iad-001", "IAD-002"}));
    // The five are IAC-010, IAC-011, IAC-999, IAM-001 and IAM-002; the hidden IAC-012 is left out.
    EXPECT_EQ(Store::ConsumableInAppItemsForDisplay().size(), 5u) << "a pack without an element is still a pack";
    EXPECT_EQ(Ids(Store::LocalItems()), (Texts{"L-1", "L-2"}));
    EXPECT_EQ(Store::GetStoreItemById("IAD-001"), Store::GetCoinDoublerItem());
    EXPECT_FALSE(Store::GetStoreItemById("iad-002")) << "look-ups are exact";

    // Rentable items come in catalogue order, not by "rsort", and owned ones are dropped.
    EXPECT_EQ(Ids(Store::AvailableInventoryItems()), (Texts{"IGC-002", "IGC-001"}));
    PlayerProfile::AddFeatureToInventory("IGC-002");
    EXPECT_EQ(Ids(Store::AvailableInventoryItems()), (Texts{"IGC-001"})) << "rebuilt at each call";

    // IAC-012 was hidden before; its element is still loaded, so making it visible is enough to
    // list it.
    Catalogue(R"({"store":[{"sort":1,"id":"IAC-012","tp":"Consumable","isv":true}]})");
    EXPECT_EQ(Ids(Store::CoinStoreItems()), (Texts{"IAC-012"})) << "a refreshed catalogue shows at the next call";

    // An empty resource gives empty lists and failed look-ups rather than an error.
    Catalogue("");
    EXPECT_TRUE(Store::CoinStoreItems().empty());
    EXPECT_FALSE(Store::GetStoreItemById("IAC-012"));
}

TEST_F(StoreTest, ABundleListsItsContentsByCountedAmount)
{
    const auto& contents = Store::GetStoreItemById("IAP-003")->StoreOfferItems();
    ASSERT_EQ(contents.size(), 3u);
    // Contents are ordered by counted amount, smallest first: 0, then 1 times 20, then 100 times
    // 5. That is the reverse of the JSON order.
    EXPECT_EQ(contents[0]->Id(), "GONE");
    EXPECT_EQ(contents[0]->Quantity(), 0) << "a missing element counts nothing";
    EXPECT_EQ(contents[1]->Id(), "IAM-010");
    EXPECT_EQ(contents[1]->Quantity(), 20);
    EXPECT_EQ(contents[2]->Quantity(), 500) << "100 coins times 5";
    // An offer without an "it" list yields an empty list.
    EXPECT_TRUE(Store::GetStoreItemById("IAP-001")->StoreOfferItems().empty());
}

TEST_F(StoreTest, TheOfferSequenceWrapsAndRecoversFromAStrayPosition)
{
    std::vector<std::string> shown;
    // Three offers and four steps, so the fourth must be the first offer again.
    for (int i = 0; i < 4; ++i) {
        shown.push_back(Store::NextOfferForPurchase()->Id().value_or(""));
        Store::MoveToNextOffer();
    }
    EXPECT_EQ(shown, (Texts{"IAP-001", "IAP-002", "IAP-003", "IAP-001"}));

    // Valid positions are 0 to 2. The value 3 is the first past the end, 7 is far beyond it and -2
    // lies below it. Each gives no offer, and moving on resets the position to 0 instead of adding
    // one.
    for (const int stray : {7, 3, -2}) {
        SCOPED_TRACE(stray);
        PlayerProfile::SetOfferSequence(stray);
        EXPECT_FALSE(Store::NextOfferForPurchase());
        Store::MoveToNextOffer();
        EXPECT_EQ(PlayerProfile::OfferSequence(), 0);
    }
}

TEST_F(StoreTest, APowerUpLevelIsPaidOnceAndOnlyWhenAffordable)
{
    // The unpriced level 0 is passed over, so the first level on sale is IGU-012-1.
    EXPECT_EQ(Store::PickupItems().front()->Id(), "IGU-012-1");

    // One coin short of 500: nothing is taken and the level is not marked as owned.
    PlayerProfile::SetCoins(499);
    EXPECT_FALSE(Store::PurchasePickupLevel(*Level("IGU-012-1")));
    EXPECT_EQ(PlayerProfile::Coins(), 499);
    EXPECT_FALSE(PlayerProfile::IsPurchased("IGU-012-1"));

    PlayerProfile::SetCoins(600);
    // UpgradePickup takes the whole power-up and picks the next level itself, charging 500 of the
    // 600 coins.
    EXPECT_TRUE(Store::UpgradePickup(*PickupManager::GetPickupForId("IGU-012-00")));
    EXPECT_EQ(PlayerProfile::Coins(), 100);
    EXPECT_TRUE(PlayerProfile::IsPurchased("IGU-012-1"));

    // Owned: true again, and nothing charged even though 500 is now beyond the player.
    EXPECT_TRUE(Store::PurchasePickupLevel(*Level("IGU-012-1")));
    EXPECT_EQ(PlayerProfile::Coins(), 100);

    // A collectible price is not the store's to charge.
    EXPECT_EQ(Store::PickupItems().front()->Id(), "IGU-012-2");
    EXPECT_TRUE(Store::PurchasePickupLevel(*Level("IGU-012-2")));
    EXPECT_EQ(PlayerProfile::Coins(), 100);
    EXPECT_TRUE(PlayerProfile::IsPurchased("IGU-012-2"));
    EXPECT_EQ(Store::PickupItems().front()->Id(), "IGU-012-1") << "a finished power-up shows its last level";
}

TEST_F(StoreTest, ABoosterIsPaidBeforeItIsGrantedAndARefusalChangesNothing)
{
    struct Case {
        const char* id;
        int coins, mirsels;
        bool bought;
        int coinsAfter, mirselsAfter;
        int headStarts, scoreBoosters, boxes;
    };
    // Each priced booster is tried one unit short and then at its exact price. The refused cases
    // hold plenty of the other currency, which shows that one cannot stand in for the other.
    const Case cases[] = {
        {"IGU-004", 1999, 50, false, 1999, 50, 0, 0, 0},
        {"IGU-004", 2000, 50, true, 0, 50, 1, 0, 0},
        {"IGU-003", 9000, 3, false, 9000, 3, 0, 0, 0},
        {"IGU-003", 0, 4, true, 0, 0, 0, 1, 0},
        {"IGU-007", 0, 0, true, 0, 0, 0, 0, 1},  // an "ad" price is not the store's to charge
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " with " + std::to_string(c.coins) + "/" + std::to_string(c.mirsels));
        // Both the stored values and the profile's static state have to go. Otherwise the head
        // start bought in the second case would be counted again in the third.
        LocalStorage::Instance().DeleteAll();
        PlayerProfile::ResetStaticState();
        PlayerProfile::SetCoins(c.coins);
        PlayerProfile::SetMirsels(c.mirsels);
        EXPECT_EQ(Store::PurchaseBooster(*BoosterOf(c.id)), c.bought);
        EXPECT_EQ(PlayerProfile::Coins(), c.coinsAfter);
        EXPECT_EQ(PlayerProfile::Mirsels(), c.mirselsAfter);
        EXPECT_EQ(PlayerProfile::HeadStarts(), c.headStarts);
        EXPECT_EQ(PlayerProfile::ScoreBoosters(), c.scoreBoosters);
        EXPECT_EQ(PlayerProfile::MysteryBox(), c.boxes);
    }
}

TEST_F(StoreTest, AMissionSkipNeedsSomethingLeftToSkip)
{
    bool setComplete = true;
    auto& services = StoreServices::Get();
    // Captures the local by reference, so changing setComplete later changes the answer without
    // installing a new callback. The callback stays installed until the fixture resets the
    // services, so nothing may call it after this test body ends.
    services.activeMissionSetComplete = [&setComplete] { return setComplete; };
    services.currentMissionId = [] { return std::optional<std::string>("M-3"); };
    // The total of two sets the limit: once two missions are done or skipped, nothing is left to
    // skip.
    services.missionCount = [] { return 2; };
    const auto skip = BoosterOf("IGU-005");

    // A complete set refuses before the balance is looked at.
    PlayerProfile::SetCoins(1000);
    EXPECT_FALSE(Store::PurchaseBooster(*skip));
    EXPECT_EQ(PlayerProfile::Coins(), 1000);
    EXPECT_FALSE(PlayerProfile::IsMissionCompleted("M-3"));

    setComplete = false;
    // With the set now incomplete the price decides, and 299 is one coin short of 300.
    PlayerProfile::SetCoins(299);
    EXPECT_FALSE(Store::PurchaseBooster(*skip));
    EXPECT_FALSE(PlayerProfile::IsMissionCompleted("M-3"));

    PlayerProfile::SetCoins(300);
    EXPECT_TRUE(Store::PurchaseBooster(*skip));
    EXPECT_EQ(PlayerProfile::Coins(), 0);
    EXPECT_TRUE(PlayerProfile::IsMissionSkipped("M-3"));

    // The skip sold on its own asks only whether every mission is done:
    // one of two is, so a set said to be complete does not stop it.
    setComplete = true;
    PlayerProfile::SetCoins(300);
    // M-3 is already skipped, so the current mission moves on to M-4 and the second skip has a
    // fresh target.
    services.currentMissionId = [] { return std::optional<std::string>("M-4"); };
    EXPECT_TRUE(Store::PurchaseMissionSkip(*skip));
    EXPECT_TRUE(PlayerProfile::IsMissionSkipped("M-4"));
    // Skipped missions count as completed: M-3 and M-4 make two, which equals missionCount and
    // causes the refusal below.
    EXPECT_EQ(PlayerProfile::CompletedMissionCount(), 2);

    PlayerProfile::SetCoins(300);
    EXPECT_FALSE(Store::PurchaseMissionSkip(*skip)) << "all missions done";
    // The refusal comes without a charge, although the balance covers the price exactly.
    EXPECT_EQ(PlayerProfile::Coins(), 300);
}

TEST_F(StoreTest, RentableItemsAreOfferedEachForItsCountInTurn)
{
    // IGC-001 is offered twice in a row, IGC-002 once.
    std::vector<std::string> offered;
    // Each call also advances the stored position, so merely asking uses up one showing. The
    // counts of 2 and 1 make a cycle of three, and six calls cover it twice.
    for (int i = 0; i < 6; ++i) {
        offered.push_back(Store::GetItemToShowForRent()->Id().value_or(""));
    }
    EXPECT_EQ(offered, (Texts{"IGC-001", "IGC-001", "IGC-002", "IGC-001", "IGC-001", "IGC-002"}));

    // A remembered item that is no longer a candidate restarts at the second one.
    PlayerProfile::AddFeatureToInventory("IGC-002");
    // Plants a position that points at an item now owned, with a count far above its limit of one.
    LocalStorage::Instance().SetString(LocalStorageKeys::RENT_ITEM_SHOWN, "IGC-002");
    LocalStorage::Instance().SetInt(LocalStorageKeys::RENT_ITEM_SHOWN_COUNT, 5);
    // The second place in a list of one wraps round to the first, and the count starts again at 1.
    EXPECT_EQ(Store::GetItemToShowForRent()->Id(), "IGC-001") << "wrapped round a single candidate";
    EXPECT_EQ(Store::LastShownForRentItemCount(), 1);

    PlayerProfile::AddFeatureToInventory("IGC-001");
    // With both items owned there are no candidates, and the result is empty.
    EXPECT_FALSE(Store::GetItemToShowForRent());
}

TEST_F(StoreTest, ARentLastsToItsExpiryInclusiveWhileTheExpiryTestAlreadyFails)
{
    const auto first = Store::GetStoreItemById("IGC-001");
    // A null item is refused and starts no rent; the real rent on the next line would fail if it
    // had.
    EXPECT_FALSE(Store::Rent(nullptr));
    ASSERT_TRUE(Store::Rent(first));
    EXPECT_EQ(Store::RentedItem(), first);
    // An "rexp" of 1 becomes 3600 seconds, counted from the fixture's clock.
    EXPECT_EQ(Store::RentedItemExpiry(), now + 3600);
    EXPECT_EQ(Store::RentedItemValue(), -1);
    EXPECT_FALSE(Store::Rent(Store::GetStoreItemById("IGC-002"))) << "one rent at a time";
    // The item itself reports that it cannot be rented, which matches the refusal above.
    EXPECT_FALSE(Store::GetStoreItemById("IGC-002")->CanRent());

    // At the exact expiry second the two checks disagree: the status check still keeps the rent,
    // while both expiry tests already call it expired. Code that needs the rent to be usable
    // should not swap one for the other.
    now += 3600;
    EXPECT_TRUE(Store::CheckAndUpdateItemRentStatus());
    EXPECT_TRUE(Store::IsRentExpired());
    EXPECT_TRUE(first->IsRentExpired());

    now += 1;
    // One second later the status check does more than report: it ends the rent and clears the
    // stored item and expiry, as the next two lines confirm.
    EXPECT_FALSE(Store::CheckAndUpdateItemRentStatus());
    EXPECT_FALSE(Store::IsItemRented());
    EXPECT_EQ(Store::RentedItemExpiry(), 0);

    // A rent of a counted property ends when its value runs out, whatever the clock says.
    ASSERT_TRUE(Store::Rent(Store::GetStoreItemById("IGC-002")));
    EXPECT_EQ(Store::RentedItemValue(), 7);
    // The clock has not moved since this rent began, so only the value can end it. Zero is what
    // ends it: IGC-001 ran its full time with a value of -1.
    Store::UpdateRentedPropertyValue(0);
    EXPECT_FALSE(Store::CheckAndUpdateItemRentStatus());
    EXPECT_TRUE(Store::RentedItemId().empty());
}
