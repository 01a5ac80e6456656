// The board catalogue: the boards we ship, their ride figures, prices,
// unlock state and purchase.

#include "economy/boards/BoardManager.h"

#include "profile/GameConfig.h"
#include "profile/GameElement.h"
#include "profile/PlayerProfile.h"

#include "economy/boards/support/BoardCatalogueFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>

namespace {

using Orvel::Core::DocRef;
using Orvel::Core::Json;

// Checks the board catalogue twice: once over the shipped data, where the tests ask for general
// properties such as price order and distinct rides, and once over a small catalogue written here,
// where exact figures are known. BoardRulesTest supplies separate JSON resources that BoardManager
// joins by board id into prices, names and ride figures. The tests then move levels, video counts
// and balances through PlayerProfile and ask the boards again. Where a test replaces a resource
// after setup, it clears the BoardManager singleton before reading.
class ShippedBoardsTest : public TestSupport::ShippedCatalogueTest {};

// Seven boards, with prices and properties chosen so that a rule can be told apart by its number.
// The resources are set in the constructor, before a test body first asks BoardManager for a
// board.
class BoardRulesTest : public TestSupport::OwnCatalogueTest {
protected:
    BoardRulesTest()
    {
        // IGF-107 is left out on purpose, so one board has no game element. IGF-101 and IGF-106
        // share a price to test ties, and the "lvl" entries stand second, where they lock the
        // board without being its price.
        Resource("jsons/gameelement", R"({"gameelement":[
            {"_id":"IGF-101","tp":"frisbee","co":[{"c":"coins","v":300}]},
            {"_id":"IGF-102","tp":"frisbee","co":[{"c":"mirsels","v":12},{"c":"lvl","v":4}]},
            {"_id":"IGF-103","tp":"frisbee","co":[]},
            {"_id":"IGF-104","tp":"frisbee","co":[{"c":"ad","v":3},{"c":"lvl","v":0}]},
            {"_id":"IGF-105","tp":"frisbee","co":[{"c":"collectible","v":12,"i":"IRP-009"}]},
            {"_id":"IGF-106","tp":"frisbee","co":[{"c":"coins","v":300}]}]})");
        Resource("Collectibles", R"({"collectibles":[{"Id":"IRP-009","Name":"Lens","Image":"lens_icon"}]})");
        // Just IGF-103 has price keys of its own. They come into play because its element's price
        // list is empty.
        Resource("bikes", R"({"bikes":[
            {"Id":"IGF-101","Name":"A"},
            {"Id":"IGF-102","Name":"B"},
            {"Id":"IGF-103","Name":"C","CurrencyType":"coins","CurrencyValue":50},
            {"Id":"IGF-104","Name":"D"},
            {"Id":"IGF-105","Name":"E"},
            {"Id":"IGF-106","Name":"F"},
            {"Id":"IGF-107","Name":"G"}]})");
        // IGF-101 lists "dur" twice so that using the second value, 9, would show up at once.
        // IGF-102 has a record without props, and the boards from IGF-103 on have no record.
        Resource("bprops", R"({"bprops":[
            {"Id":"IGF-101","bdur":10,"bspd":1.2,"props":[
                {"nm":"dur","desc":"Longer ride","val":0.5},{"nm":"cool","desc":"Quick","val":-0.2},
                {"nm":"spd","desc":"Fast","val":0.1},{"nm":"dur","desc":"Ignored","val":9}]},
            {"Id":"IGF-102","bdur":7}]})");
    }
};

}  // namespace

TEST_F(ShippedBoardsTest, EveryShippedBoardIsPricedInOrderAndRidesItsOwnWay)
{
    const auto boards = BoardManager::AllBoards();
    // Fatal on purpose: with an empty catalogue the loop below would check nothing and still pass.
    ASSERT_GE(boards.size(), 6u);
    // A set drops equal tuples, so its size falls below the board count as soon as two boards have
    // the same three figures.
    std::set<std::tuple<float, float, float>> rides;
    for (std::size_t i = 0; i < boards.size(); ++i) {
        const auto& board = boards[i];
        SCOPED_TRACE(board->Id().value_or("?"));
        if (i > 0) {
            EXPECT_LE(boards[i - 1]->CurrencyValue(), board->CurrencyValue()) << "the carousel is in price order";
        }
        EXPECT_TRUE(board->ItemGameElement()) << "every board is sold through its game element";
        ASSERT_TRUE(board->PropertySet());
        EXPECT_FALSE(board->Name().empty());
        EXPECT_FALSE(board->Template().empty());
        EXPECT_FALSE(board->PropertyDisplay().empty());
        EXPECT_GT(board->BaseSpeed(), 1.0f);
        // The tuple holds the effective figures, bonus included, since two boards with different
        // base values could still end up riding the same.
        rides.insert({board->BaseDuration() + board->DurationIncreaseFactor(),
                      board->BaseSpeed() * (1.0f + board->SpeedIncreaseFactor()),
                      GameConfig::CoolDownTime + board->RecoverSpeedFactor()});
        // Recovery factors can be negative because they shorten the cool-down. The sum must stay
        // above zero, or a board would have no cool-down left.
        EXPECT_GT(GameConfig::CoolDownTime + board->RecoverSpeedFactor(), 0.0f);
    }
    EXPECT_EQ(rides.size(), boards.size()) << "no two boards ride alike";
    // The profile has to be initialised before its current board id is read. A missing id becomes
    // an empty string and fails the lookup instead of dereferencing nothing.
    PlayerProfile::Initialize();
    const auto start = BoardManager::GetBoardById(PlayerProfile::CurrentBoardId().value_or(""));
    EXPECT_TRUE(start) << "the first-run board is in the catalogue";
}

TEST_F(BoardRulesTest, TheRideFiguresComeFromTheFirstPropertyOfEachType)
{
    const auto board = BoardManager::GetBoardById("IGF-101");
    ASSERT_TRUE(board);
    // The base is 10 and the factor adds 7.5, so the factor is in the units of the duration and is
    // not the raw 0.5 from the data.
    EXPECT_FLOAT_EQ(board->BaseDuration() + board->DurationIncreaseFactor(), 17.5f);
    // Speed is scaled, not added to: 1.2 * (1 + 0.1) = 1.32.
    EXPECT_FLOAT_EQ(board->BaseSpeed() * (1.0f + board->SpeedIncreaseFactor()), 1.32f);
    // The factor is -1.0, which is the -0.2 from the data applied to 5, so the cool-down drops
    // from 5 to 4.
    EXPECT_FLOAT_EQ(5.0f + board->RecoverSpeedFactor(), 4.0f);
    // The text joins the descriptions in listed order, including that of the second "dur", whose
    // value is ignored.
    EXPECT_EQ(board->PropertyDisplay(), "Longer ride\nQuick\nFast\nIgnored");

    const auto bare = BoardManager::GetBoardById("IGF-102");
    EXPECT_FLOAT_EQ(bare->BaseDuration(), 7.0f);
    EXPECT_FLOAT_EQ(bare->DurationIncreaseFactor(), 0.0f);
    EXPECT_FLOAT_EQ(bare->RecoverSpeedFactor(), 0.0f);
    EXPECT_FLOAT_EQ(bare->SpeedIncreaseFactor(), 0.0f);
    EXPECT_EQ(bare->PropertyDisplay(), "");

    // A board without a properties record is still usable: its property set is empty and its
    // figures read as zero.
    const auto orphan = BoardManager::GetBoardById("IGF-103");
    EXPECT_FALSE(orphan->PropertySet());
    EXPECT_FLOAT_EQ(orphan->BaseDuration() + orphan->DurationIncreaseFactor(), 0.0f);
    EXPECT_FALSE(BoardManager::GetBoardById("IGF-999"));
}

TEST_F(BoardRulesTest, ThePriceIsTheElementsFirstEntryElseTheBoardsOwn)
{
    // One row per board: the expected price type and amount, whether it is paid from a balance,
    // and the icon shown beside it.
    struct Case {
        const char* id;
        const char* type;
        int amount;
        bool needsCurrency;
        const char* image;
    };
    // The first entry decides, so IGF-102 costs 12 mirsels and its level entry plays no part.
    // Coins and mirsels need currency, while videos, collectibles and an empty type do not. The
    // collectible's icon is found through its "i" id in Collectibles; the video and unpriced rows
    // show the coin icon.
    const Case cases[] = {
        {"IGF-101", "coins", 300, true, "Coin_icon"},
        {"IGF-102", "mirsels", 12, true, "Mirsel_icon"},
        {"IGF-103", "coins", 50, true, "Coin_icon"},  // empty price list: its own keys
        {"IGF-104", "ad", 3, false, "Coin_icon"},
        {"IGF-105", "collectible", 12, false, "lens_icon"},
        {"IGF-107", "", 0, false, "Coin_icon"},  // no element, no keys of its own
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const auto board = BoardManager::GetBoardById(c.id);
        ASSERT_TRUE(board);
        EXPECT_EQ(board->CurrencyTypeStr(), c.type);
        EXPECT_EQ(board->CurrencyValue(), c.amount);
        EXPECT_EQ(board->NeedsCurrency(), c.needsCurrency);
        EXPECT_EQ(board->CurrencyImage(), c.image);
    }
}

TEST_F(BoardRulesTest, TheCatalogueIsInPriceOrderWithEqualPricesBothListed)
{
    std::vector<std::string> ids;
    // Starts below the lowest price, which is 0 for IGF-107, so the first comparison holds.
    int previous = -1;
    for (const auto& board : BoardManager::AllBoards()) {
        // Amounts are compared as plain numbers whatever the currency: 0, 3, 12, 12, 50, 300, 300.
        EXPECT_LE(previous, board->CurrencyValue());
        previous = board->CurrencyValue();
        ids.push_back(board->Id().value_or(""));
    }
    // There are five distinct prices among seven boards, so a catalogue keyed by price would come
    // out two short.
    EXPECT_EQ(ids.size(), 7u);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), "IGF-101") + std::count(ids.begin(), ids.end(), "IGF-106"), 2);
}

TEST_F(BoardRulesTest, ALevelLockOpensAtThatLevelAndVideosUnlockOnceWatched)
{
    // The same board object is kept through the profile changes below, so IsUnlocked has to read
    // the profile at the time of the call.
    const auto locked = BoardManager::GetBoardById("IGF-102");
    PlayerProfile::SetLevelComplete(3);
    EXPECT_FALSE(locked->IsUnlocked());
    // The required level itself is enough: 3 keeps the lock, 4 opens it.
    PlayerProfile::SetLevelComplete(4);
    EXPECT_TRUE(locked->IsUnlocked());
    // The level goes back to 0 so that ownership alone can explain the open lock.
    PlayerProfile::SetLevelComplete(0);
    PlayerProfile::AddFeatureToInventory("IGF-102");
    EXPECT_TRUE(locked->IsUnlocked()) << "an owned board is never locked";

    const auto byVideo = BoardManager::GetBoardById("IGF-104");
    EXPECT_TRUE(byVideo->IsUnlocked()) << "a level requirement of 0 locks nothing";
    EXPECT_TRUE(byVideo->RequiresAds());
    EXPECT_EQ(byVideo->AdsRequired(), 3);
    // The count is added to what is stored: 2 and then 1 make the 3 videos required, and the board
    // can be claimed from there.
    PlayerProfile::UpdateAdWatchCount("IGF-104", 2);
    EXPECT_FALSE(byVideo->CanClaim());
    PlayerProfile::UpdateAdWatchCount("IGF-104", 1);
    EXPECT_TRUE(byVideo->CanClaim());
    EXPECT_TRUE(BoardManager::GetBoardById("IGF-101")->IsUnlocked()) << "no level entry at all";
}

TEST_F(BoardRulesTest, BuyingTakesTheExactBalanceAndLeavesTheCurrentBoardAlone)
{
    // Another board is owned and ridden first, so a purchase that also switched boards would be
    // noticed below.
    PlayerProfile::AddToUnlockedItems("IGF-103");
    PlayerProfile::SetCurrentBoardId("IGF-103");
    // Exactly the price of IGF-101, the edge at which buying must still succeed and leave 0.
    PlayerProfile::SetCoins(300);
    const auto board = BoardManager::GetBoardById("IGF-101");
    EXPECT_TRUE(board->PurchaseBoard());
    EXPECT_EQ(PlayerProfile::Coins(), 0);
    EXPECT_TRUE(board->IsPurchased());
    EXPECT_EQ(PlayerProfile::CurrentBoardId(), "IGF-103");

    // One mirsel short of the price of 12. The refused purchase must leave both the balance and
    // the ownership as they were.
    PlayerProfile::SetMirsels(11);
    const auto dear = BoardManager::GetBoardById("IGF-102");
    EXPECT_FALSE(BoardManager::PurchaseBoard(dear));
    EXPECT_EQ(PlayerProfile::Mirsels(), 11);
    EXPECT_FALSE(dear->IsPurchased());
    EXPECT_FALSE(BoardManager::GotAllBoards());
}

TEST_F(BoardRulesTest, TheRentedBoardFollowsTheStoredId)
{
    EXPECT_FALSE(BoardManager::RentedBoard());
    // The id is written straight to the store, under the key that RentedBoard reads.
    Store().SetString("RENTED_BOARD_ID", "IGF-104");
    ASSERT_TRUE(BoardManager::RentedBoard());
    EXPECT_EQ(BoardManager::RentedBoard()->Id(), "IGF-104");
    // Changing the stored id is enough to change the answer, so the rented board must not be
    // remembered from the earlier call.
    Store().SetString("RENTED_BOARD_ID", "IGF-105");
    EXPECT_EQ(BoardManager::RentedBoard()->Id(), "IGF-105");
    Store().SetString("RENTED_BOARD_ID", "");
    EXPECT_FALSE(BoardManager::RentedBoard());
}

TEST_F(BoardRulesTest, WithoutBoardsEveryBoardIsOwned)
{
    Resource("bikes", R"({"bikes":[]})");
    // Clear makes the next read load the replaced resource; a list built before it could otherwise
    // remain in the singleton.
    BoardManager::Instance()->Clear();
    EXPECT_TRUE(BoardManager::AllBoards().empty());
    // With no boards there is none left to buy, so the answer is true although nothing was
    // purchased.
    EXPECT_TRUE(BoardManager::GotAllBoards());
    EXPECT_TRUE(BoardManager::PurchasedBoards().empty());
}
