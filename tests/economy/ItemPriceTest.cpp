// Prices read from game-element price lists, and the check-pay-grant rule
// every soft-currency purchase follows.

#include "economy/ItemPrice.h"

#include "profile/GameElement.h"
#include "profile/PlayerProfile.h"

#include "profile/support/ProfileFixture.h"

#include <gtest/gtest.h>

using Engine::Json;

namespace {

// Wraps a price list in an otherwise fixed element. The list goes under "co" unchecked, so a case
// can also pass null or an empty array.
GameElement Priced(Json prices)
{
    return GameElement(Orvel::Core::DocRef::Make({{"_id", "IGC-100"}, {"tp", "character"}, {"co", std::move(prices)}}));
}

// The purchase tests write balances through PlayerProfile, hence the profile fixture as the base.
class ItemPriceTest : public TestSupport::ProfileTest {};

}  // namespace

TEST_F(ItemPriceTest, ThePriceIsTheFirstEntryRoundedHalfToEven)
{
    // The type is "coin", not the "coins" of the lists, so a fallback cannot be mistaken for a
    // price that was read.
    const ItemPrice fallback{"coin", 0};
    struct Case {
        Json prices;
        ItemPrice price;
    };
    // Both halves are needed: 2.5 goes down to 2 and 3.5 up to 4, where rounding half up would
    // give 3 and 4. In the two-entry lists the first entry wins even when it is an "ad".
    const Case cases[] = {
        {Json::array({{{"c", "coins"}, {"v", 5}}}), {"coins", 5}},
        {Json::array({{{"c", "mirsels"}, {"v", 2.5}}}), {"mirsels", 2}},
        {Json::array({{{"c", "coins"}, {"v", 3.5}}}), {"coins", 4}},
        {Json::array({{{"c", "coins"}, {"v", 100}}, {{"c", "coins"}, {"v", 7}}}), {"coins", 100}},
        {Json::array({{{"c", "ad"}, {"v", 3}}, {{"c", "coins"}, {"v", 7}}}), {"ad", 3}},
        {Json::array(), fallback},
        {nullptr, fallback},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prices.dump());
        const GameElement element = Priced(c.prices);
        EXPECT_EQ(ItemPrice::Of(&element, fallback), c.price);
    }
    // A null element gives the fallback. The extra parentheses keep the macro from splitting the
    // braces at their comma.
    EXPECT_EQ(ItemPrice::Of(nullptr, {"coins", 0}), (ItemPrice{"coins", 0}));
}

TEST_F(ItemPriceTest, APriceListWithoutPositiveEntriesIsFree)
{
    // An empty list, a zero and a negative value all count as free, yet a free element cannot be
    // bought with "coins".
    EXPECT_TRUE(Priced(Json::array()).Currency().IsFree());
    EXPECT_FALSE(Priced(Json::array()).Currency().CanBePurchasedUsingCurrency("coins"));
    EXPECT_TRUE(Priced(Json::array({{{"c", "coins"}, {"v", 0}}})).Currency().IsFree());
    EXPECT_TRUE(Priced(Json::array({{{"c", "coins"}, {"v", -4}}})).Currency().IsFree());
    // The second entry is found by its type, unlike ItemPrice::Of, which looks at the first entry
    // alone.
    const GameElement unlocks = Priced(Json::array({{{"c", "coins"}, {"v", 9}}, {{"c", "lvl"}, {"v", 12}}}));
    EXPECT_FALSE(unlocks.Currency().IsFree());
    EXPECT_FLOAT_EQ(unlocks.Currency().GetCurrencyByCurrencyType("lvl")->Value(), 12.0f);
}

TEST_F(ItemPriceTest, APurchasePaysThenGrantsOrChangesNothing)
{
    struct Case {
        ItemPrice price;
        bool bought;
        std::int32_t coinsAfter;
        std::int32_t mirselsAfter;
    };
    // Each balance is tried exactly and one above: 100 coins leave 0, while 101 are refused and
    // leave 100.
    const Case cases[] = {
        {{"coins", 100}, true, 0, 10},   // the whole balance
        {{"coins", 101}, false, 100, 10},
        {{"mirsels", 10}, true, 100, 0},
        {{"mirsels", 11}, false, 100, 10},
        {{"coin", 500}, true, 100, 10},  // no currency of that name: free
        {{"ad", 3}, true, 100, 10},
        {{"coins", -50}, true, 100, 10},  // never a gift through the spend path
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.price.type + " " + std::to_string(c.price.amount));
        // The balances live in the profile, so without this reset one case's payment would carry
        // over into the next.
        PlayerProfile::SetCoins(100);
        PlayerProfile::SetMirsels(10);
        PlayerProfile::SetCoinsSpent(0);
        bool granted = false;
        // No case expects -1, so the value shows whether the callback read the balance. At a price
        // of 100 it must read 0, which proves that payment comes before the grant.
        std::int32_t coinsAtGrant = -1;
        // Asked before the purchase, since paying changes the balance it judges.
        EXPECT_EQ(c.price.CanAfford(), c.bought);
        EXPECT_EQ(c.price.Purchase([&] {
            granted = true;
            coinsAtGrant = PlayerProfile::Coins();
        }),
                  c.bought);
        EXPECT_EQ(granted, c.bought);
        if (granted) {
            EXPECT_EQ(coinsAtGrant, c.coinsAfter) << "paid before the grant";
        }
        EXPECT_EQ(PlayerProfile::Coins(), c.coinsAfter);
        EXPECT_EQ(PlayerProfile::Mirsels(), c.mirselsAfter);
    }
}

TEST_F(ItemPriceTest, PayingInCoinsCountsAsSpent)
{
    PlayerProfile::SetCoins(300);
    PlayerProfile::SetCoinsSpent(0);
    EXPECT_TRUE((ItemPrice{"coins", 120}).Pay());
    EXPECT_EQ(PlayerProfile::Coins(), 180);
    EXPECT_EQ(PlayerProfile::CoinsSpent(), 120);
    // After 300 - 120 = 180 coins, 181 is one too many; the refusal must leave the spent total at
    // 120.
    EXPECT_FALSE((ItemPrice{"coins", 181}).Pay());
    EXPECT_EQ(PlayerProfile::CoinsSpent(), 120);
}
