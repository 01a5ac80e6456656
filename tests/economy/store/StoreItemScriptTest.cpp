// A store row: what it shows for each kind of element, and the buy order of
// each price kind with the balances after it (coins, mirsels, a video first,
// a pack that costs real money, a collectible).

#include "economy/store/StoreItemScript.h"

#include "economy/store/PurchasePopups.h"
#include "economy/store/support/StoreRowFixture.h"

#include "platform/engine/AudioListener.h"

#include <gtest/gtest.h>

namespace {

using TestSupport::StoreRowFixture;

// Binds store rows to single elements through the fixture's Row and checks what they draw and what
// a tap does. BuyButtonTapped either settles at once against the PlayerProfile balances or, for a
// video element, waits until WatchVideo reports the outcome. Results are read from the balances,
// the shared alert and the list of opened boxes. These outlive a single row, so tests that loop
// over purchase cases set the balances they depend on again before each tap.
class StoreItemScriptTest : public StoreRowFixture {};

// A part that is missing and one that is switched off both count as not shown.
bool Shown(const Engine::ObjectRef<Engine::GameObject>& part) { return part && part->activeSelf(); }

}  // namespace

TEST_F(StoreItemScriptTest, EachKindShowsItsOwnPartTitleAndPrice)
{
    // Set before the rows are bound, because the head start description contains the number held.
    PlayerProfile::SetHeadStarts(3);
    struct Case {
        const char* id;
        const char* title;
        const char* description;
        const char* price;
        bool simple, pickup, pack;
    };
    // Exactly one of the three info parts is expected for each element. An empty price means the
    // price is not checked, not that the label must be blank.
    const Case cases[] = {
        {"IGU-012-1", "Magnet", "Pulls coins", "500", false, true, false},
        {"IGU-004", "Head Start", "You have 3.\nFly off", "2000", true, false, false},
        {"IGU-005", "Skip", "Skip it", "", true, false, false},
        {"IAC-010", "Sack", "Lots of coins", "", true, false, false},
        {"IAP-001", "Bundle", "", "", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        StoreItemScript* row = Row(c.id);
        EXPECT_EQ(row->HeaderLabel->text(), c.title);
        EXPECT_EQ(Shown(row->SimpleItemInfo), c.simple);
        EXPECT_EQ(Shown(row->PickupItemInfo), c.pickup);
        EXPECT_EQ(Shown(row->PackItemInfo), c.pack);
        // Only the simple and pickup parts have their description compared; the bundle's contents
        // have a test of their own.
        if (c.simple) {
            EXPECT_EQ(row->SimpleItemDescLabel->text(), c.description);
        }
        if (c.pickup) {
            EXPECT_EQ(row->PickupDescLabel->text(), c.description);
        }
        if (*c.price) {
            EXPECT_TRUE(Shown(row->LocalBuyButton));
            EXPECT_EQ(row->LocalPriceLabel->text(), c.price);
        }
    }
}

TEST_F(StoreItemScriptTest, ABundleShowsItsContentsByAmountAndARebindDestroysThemFirst)
{
    StoreItemScript* row = Row("IAP-001");
    // The size is asserted first because front() is called on this list further down.
    ASSERT_EQ(row->PackOfferItemObjects.size(), 3u);
    std::vector<std::string> amounts;
    std::vector<bool> plus;
    for (const auto& icon : row->PackOfferItemObjects) {
        const auto* script = icon->GetComponent<PackageItemIconScript>();
        amounts.push_back(script->AmtLabel->text());
        plus.push_back(script->PlusSprite->activeSelf());
    }
    // Icons run from the smallest amount to the largest, and each one after the first carries a
    // plus sign.
    EXPECT_EQ(amounts, (std::vector<std::string>{"1", "5", "10000"}));
    EXPECT_EQ(plus, (std::vector<bool>{false, true, true}));

    // Taken by value, so it still refers to the old icon after the row empties its list and can be
    // tested once that icon is destroyed.
    const auto first = row->PackOfferItemObjects.front();
    row->UpdateUI();
    EXPECT_EQ(row->PackOfferItemObjects.size(), 3u);
    EXPECT_EQ(row->PackOfferItemObjects.front(), first) << "a redraw keeps the icons it has";

    row->SetItem(Element("IAC-010"));
    // The frame lets the destruction finish before the old reference is tested.
    Frames(1);
    EXPECT_TRUE(row->PackOfferItemObjects.empty());
    EXPECT_FALSE(first) << "the old bundle's icons are destroyed";
}

TEST_F(StoreItemScriptTest, SoftCurrencyPricesBuyWhenCoveredAndOpenTheShortfallWhenNot)
{
    struct Case {
        const char* id;
        int coins, mirsels;
        int coinsAfter, mirselsAfter, headStartsAfter, scoreBoostsAfter;
        const char* popup;  // "" when the purchase goes through
    };
    // A head start costs 2000 coins, so 2500 leaves 500 and 1999 is one short. A score boost costs
    // 4 mirsels, so 3 is one short, and the 100 coins held do not help.
    const Case cases[] = {
        {"IGU-004", 2500, 0, 500, 0, 1, 0, ""},
        {"IGU-004", 1999, 0, 1999, 0, 0, 0, "BUY COINS"},
        {"IGU-003", 0, 4, 0, 0, 0, 1, ""},
        {"IGU-003", 100, 3, 100, 3, 0, 0, "BUY DIAMONDS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " with " + std::to_string(c.coins) + " coins");
        // Balances and the alert carry over between cases. Without this reset the popup from the
        // second case would still be open in the third, which expects none.
        PlayerProfile::SetCoins(c.coins);
        PlayerProfile::SetMirsels(c.mirsels);
        PlayerProfile::SetHeadStarts(0);
        PlayerProfile::SetScoreBoosters(0);
        alert->gameObject()->SetActive(false);
        StoreItemScript* row = Row(c.id);
        row->BuyButtonTapped(row->gameObject());
        EXPECT_EQ(PlayerProfile::Coins(), c.coinsAfter);
        EXPECT_EQ(PlayerProfile::Mirsels(), c.mirselsAfter);
        EXPECT_EQ(PlayerProfile::HeadStarts(), c.headStartsAfter);
        EXPECT_EQ(PlayerProfile::ScoreBoosters(), c.scoreBoostsAfter);
        EXPECT_EQ(AlertOpen(), *c.popup != '\0');
        if (*c.popup) {
            EXPECT_EQ(AlertTitle(), c.popup);
            // Both refused cases are exactly one unit short, which is why a single text fits them;
            // a new case with another gap needs its own.
            EXPECT_NE(AlertBody().find("1 more"), std::string::npos) << AlertBody();
        }
    }
}

TEST_F(StoreItemScriptTest, AnUpgradeRowMovesOnToTheNextLevelAndHidesItsButtonAfterTheLast)
{
    // The first level takes 500 of 600 coins and the second 8 of 10 mirsels, so each tap changes a
    // different balance.
    PlayerProfile::SetCoins(600);
    PlayerProfile::SetMirsels(10);
    StoreItemScript* row = Row("IGU-012-1");
    row->BuyButtonTapped(row->gameObject());
    EXPECT_EQ(PlayerProfile::Coins(), 100);
    EXPECT_TRUE(PlayerProfile::IsPurchased("IGU-012-1"));
    // The row rebinds itself during the tap, so the new item is checked before it is dereferenced.
    ASSERT_TRUE(row->item());
    EXPECT_EQ(row->item()->Id(), "IGU-012-2");
    EXPECT_EQ(row->LocalPriceLabel->text(), "8");

    // The same row is tapped again without a new SetItem, which proves that the first purchase
    // moved it on to the second level.
    row->BuyButtonTapped(row->gameObject());
    EXPECT_EQ(PlayerProfile::Mirsels(), 2);
    EXPECT_EQ(row->item()->Id(), "IGU-012-2") << "the last level stays bound";
    EXPECT_FALSE(Shown(row->LocalBuyButton));
}

TEST_F(StoreItemScriptTest, ABoughtMysteryBoxIsAddedAndOpenedAtOnce)
{
    PlayerProfile::SetCoins(300);
    // Starting from two boxes shows the order: the bought box is added first, so the opening sees
    // three held.
    PlayerProfile::SetMysteryBox(2);
    std::vector<Engine::Json> vias;
    // Declared after vias, so it is destroyed first and the handler never outlives the vector it
    // writes to.
    Orvel::Subscription via = Orvel::MessageBroker::Subscribe(
        StoreItemScript::kBoxOpenedVia,
        [&vias](std::string_view, const Orvel::MessageParameters* p) { vias.push_back(p ? (*p)["VIA"] : ""); });
    StoreItemScript* row = Row("IGU-008");
    row->BuyButtonTapped(row->gameObject());
    EXPECT_EQ(PlayerProfile::Coins(), 0);
    EXPECT_EQ(box->opened, (std::vector<std::string>{"paid once held 3"}));
    EXPECT_EQ(vias, (std::vector<Engine::Json>{"Store"}));
}

TEST_F(StoreItemScriptTest, AVideoFirstElementIsClaimedByItsVideoEvenWhenThePlayerCouldPay)
{
    PlayerProfile::SetCoins(1000);
    // The video is loaded before the row is created, so the row's first drawing already offers it
    // in place of a price.
    LoadVideo();
    StoreItemScript* row = Row("IGU-007");
    EXPECT_EQ(row->LocalPriceLabel->text(), StoreItemScript::kGetText);
    EXPECT_TRUE(Shown(row->VideoIcon));
    EXPECT_FALSE(Shown(row->CurrencyIcon));

    row->BuyButtonTapped(row->gameObject());
    // The tap only starts the video: the flag stays set and the audio paused until the video ends.
    EXPECT_TRUE(row->isButtonTapped);
    EXPECT_TRUE(Engine::AudioListener::pause);
    row->BuyButtonTapped(row->gameObject());  // ignored while the video runs
    WatchVideo(true);
    EXPECT_FALSE(Engine::AudioListener::pause);
    EXPECT_FALSE(row->isButtonTapped);
    EXPECT_EQ(PlayerProfile::Coins(), 1000) << "nothing is charged";
    // A single entry also proves that the second tap started no second claim, and "held 1" that
    // the box was added before it was opened.
    EXPECT_EQ(box->opened, (std::vector<std::string>{"paid once held 1"})) << "the granted box opens once";
}

TEST_F(StoreItemScriptTest, AVideoNotWatchedOrNotReadyGrantsAndChargesNothing)
{
    PlayerProfile::SetCoins(1000);
    // In the second pass no WatchVideo follows, so the tap has to release its own flag when no
    // video can be shown.
    for (const bool ready : {true, false}) {
        SCOPED_TRACE(ready ? "closed early" : "no video ready");
        if (ready) {
            LoadVideo();
        }
        StoreItemScript* row = Row("IGU-007");
        row->BuyButtonTapped(row->gameObject());
        if (ready) {
            WatchVideo(false);
        }
        EXPECT_FALSE(row->isButtonTapped) << "the tap is released";
        EXPECT_EQ(PlayerProfile::Coins(), 1000);
        EXPECT_EQ(PlayerProfile::MysteryBox(), 0);
        EXPECT_TRUE(box->opened.empty());
        EXPECT_FALSE(AlertOpen());
    }
}

TEST_F(StoreItemScriptTest, AWatchedVideoGrantsTheItemOrReportsFailureNeverANothing)
{
    struct Case {
        const char* id;
        int coinsAfter;
        bool failed;
    };
    // A skip with no mission to skip has nothing to grant; a video coin pack grants its coins.
    const Case cases[] = {{"IGU-005", 0, true}, {"IAC-020", 500, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Starting at zero makes the 500 coins from the pack the whole balance, so a grant cannot
        // be confused with coins held earlier.
        PlayerProfile::SetCoins(0);
        alert->gameObject()->SetActive(false);
        LoadVideo();
        StoreItemScript* row = Row(c.id);
        row->BuyButtonTapped(row->gameObject());
        WatchVideo(true);
        EXPECT_EQ(PlayerProfile::Coins(), c.coinsAfter);
        // The alert opens only for the failed grant; a successful one shows none.
        EXPECT_EQ(AlertOpen(), c.failed);
        if (c.failed) {
            EXPECT_EQ(AlertTitle(), PurchasePopups::kFailedHeader);
            EXPECT_EQ(AlertBody(), PurchasePopups::kFailedMessage);
        }
    }
}

TEST_F(StoreItemScriptTest, PacksCollectiblesAndMissingElementsIgnoreTheTap)
{
    // Both balances start above zero so that a wrong charge in either currency would show.
    PlayerProfile::SetCoins(50);
    PlayerProfile::SetMirsels(5);
    // Covers a real-money pack, a collectible and an id that has no element; for the last the tap
    // must cope without an item.
    for (const char* id : {"IAC-010", "IRP-001", "NONE"}) {
        SCOPED_TRACE(id);
        StoreItemScript* row = Row(id);
        row->BuyButtonTapped(row->gameObject());
        EXPECT_EQ(PlayerProfile::Coins(), 50);
        EXPECT_EQ(PlayerProfile::Mirsels(), 5);
        EXPECT_FALSE(AlertOpen());
    }
}

TEST_F(StoreItemScriptTest, ABoxOfTheRowsElementRedrawsItAndADestroyedRowLeavesNoHandler)
{
    const int before = Subscribers(Orvel::Messages::MysteryboxOpened);
    std::vector<StoreItemScript*> rows;
    for (int i = 0; i < 50; ++i) {
        rows.push_back(Row("IGU-004"));
    }
    Frames(1);  // the rows subscribe on their first frame
    EXPECT_EQ(Subscribers(Orvel::Messages::MysteryboxOpened), before + 50);

    // Changing the profile alone does not redraw a row. The message does, and only where its "rid"
    // equals the id of the row's element.
    PlayerProfile::SetHeadStarts(4);
    Orvel::MessageBroker::Publish(Orvel::Messages::MysteryboxOpened, "rid", "IGU-004");
    EXPECT_EQ(rows[0]->SimpleItemDescLabel->text(), "You have 4.\nFly off");
    PlayerProfile::SetHeadStarts(5);
    Orvel::MessageBroker::Publish(Orvel::Messages::DoubleUpDone, "rid", "IGU-003");
    // The profile now holds 5, so the text still saying 4 shows that the message for IGU-003 was
    // ignored.
    EXPECT_EQ(rows[0]->SimpleItemDescLabel->text(), "You have 4.\nFly off") << "another element's box";

    // The raw pointers in rows must not be used after this loop and the frame that follows it.
    for (StoreItemScript* row : rows) {
        Engine::Destroy(row->gameObject());
    }
    Frames(1);
    EXPECT_EQ(Subscribers(Orvel::Messages::MysteryboxOpened), before);
    EXPECT_EQ(Subscribers(Orvel::Messages::DoubleUpDone), 0);
}
