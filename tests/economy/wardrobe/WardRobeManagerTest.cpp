// The outfit catalogue: its order, its look-ups and the prices it derives
// from the game elements, over the fixture's catalogue and the shipped one.

#include "economy/wardrobe/WardRobeManager.h"

#include "economy/wardrobe/Avatar.h"
#include "framework/storage/LocalStorage.h"
#include "profile/GameElementManager.h"
#include "profile/PlayerProfile.h"

#include "economy/wardrobe/WardrobeFixture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using WardrobeTestSupport::WardrobeTest;

// Keeps the list's order, so a comparison checks sorting as well as content. An outfit without an
// id becomes "?" and shows up as a mismatch instead of being dropped.
std::vector<std::string> Ids(const WardRobeManager::OutfitList& outfits)
{
    std::vector<std::string> ids;
    for (const auto& outfit : outfits) {
        ids.push_back(outfit->Id().value_or("?"));
    }
    return ids;
}

}  // namespace

TEST_F(WardrobeTest, OutfitsRunFromCheapestToDearestAndEqualPricesKeepAvatarThenSequenceOrder)
{
    // The amounts are compared whatever their currency: 0 for W-0, 1 for W-5, W-11 and W-12, 2 for
    // W-4 and W-8, then 3, 4, 7, 10 and 100 for the last three. W-4 costs 2.5 but stands before
    // W-8 at 2, which holds only if the rounded price is what gets sorted, since the tie then
    // falls to Sequence.
    const std::vector<std::string> expected = {"W-0", "W-5", "W-11", "W-12", "W-4", "W-8", "W-3",
                                               "W-6", "W-1", "W-9",  "W-2",  "W-7", "W-10"};
    EXPECT_EQ(Ids(WardRobeManager::AllOutfits()), expected);
    // The store's list is the same order without the hidden avatar.
    auto store = expected;
    // W-12 is the only outfit of avatar 3, whose "is" flag is false.
    std::erase(store, "W-12");
    EXPECT_EQ(Ids(WardRobeManager::AllStoreOutfits()), store);
    // Within its avatar an outfit list follows Sequence, not the document.
    const auto avatars = WardRobeManager::AllAvatars();
    ASSERT_EQ(avatars.size(), 3u);
    // The document lists W-2 before W-1, but their Sequence values are 2 and 1.
    EXPECT_EQ(avatars[0]->Outfits().front()->Id(), "W-1");
    EXPECT_EQ(WardRobeManager::AllStoreAvatars().size(), 2u);
}

TEST_F(WardrobeTest, AReloadedDocumentLeavesTheCombinedListAsFirstBuilt)
{
    // The address and the first outfit are both kept, so the test can tell an untouched list from
    // one rebuilt with equal content.
    const auto* first = &WardRobeManager::AllOutfits();
    const auto firstOutfit = WardRobeManager::AllOutfits().front();
    // The replacement document holds a single avatar with W-99 and none of the earlier outfits, so
    // a rebuild of the list would show at once.
    data_.AddResource("Avatars", R"({"Avatar":[{"Id":9,"is":true,"Outfit":[{"Id":"W-99"}]}]})");
    WardRobeManager::Instance()->Refresh();

    EXPECT_EQ(&WardRobeManager::AllOutfits(), first);
    EXPECT_EQ(WardRobeManager::AllOutfits().front(), firstOutfit);
    EXPECT_FALSE(WardRobeManager::GetOutfitById("W-99"));
    // Its avatar is gone from the configuration, but the outfit still knows it.
    ASSERT_TRUE(firstOutfit->Parent());
    // The first outfit is W-0 at price 0, which belongs to avatar 2, whose Prefab is Hero_B.
    EXPECT_EQ(firstOutfit->Parent()->TemplateName(), "Hero_B");
}

TEST_F(WardrobeTest, PricesComeFromTheFirstEntryRoundedHalfToEvenOrFromTheOutfitsOwnFallback)
{
    // Half to even turns 2.5 into 2 and 3.5 into 4, whereas rounding halves up would make the
    // first one 3. For W-9 the image is that of the collectible its price entry names, IRP-001,
    // and not a fixed currency icon.
    const struct {
        const char* id;
        const char* type;
        int value;
        const char* image;
    } cases[] = {
        {"W-2", "coins", 100, "Coin_icon"},
        {"W-4", "coins", 2, "Coin_icon"},  // 2.5
        {"W-6", "coins", 4, "Coin_icon"},  // 3.5
        {"W-1", "mirsels", 7, "Coin_icon"},  // empty price list: the document's price, no entry to draw
        {"W-7", "coins", 100, "Coin_icon"},  // no game element at all
        {"W-3", "ad", 3, "Playbutton_Arrow"},
        {"W-9", "collectible", 10, "Hat_icon"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const auto outfit = WardRobeManager::GetOutfitById(c.id);
        // The assertion ends the test on a failed look-up, before the null pointer is used below.
        ASSERT_TRUE(outfit);
        EXPECT_EQ(outfit->CurrencyTypeStr(), c.type);
        EXPECT_EQ(outfit->CurrencyValue(), c.value);
        EXPECT_EQ(outfit->CurrencyImage(), c.image);
    }
    // Coins and mirsels count as currency while videos do not, so W-1 needs currency and W-3 does
    // not. AdsRequired is the price only for an outfit paid in videos, so W-7 gives 0 and not its
    // 100 coins.
    EXPECT_TRUE(WardRobeManager::GetOutfitById("W-1")->NeedsCurrency());
    EXPECT_FALSE(WardRobeManager::GetOutfitById("W-3")->NeedsCurrency());
    EXPECT_TRUE(WardRobeManager::GetOutfitById("W-9")->NeedsCollectibles());
    EXPECT_EQ(WardRobeManager::GetOutfitById("W-3")->AdsRequired(), 3);
    EXPECT_EQ(WardRobeManager::GetOutfitById("W-7")->AdsRequired(), 0);
}

TEST_F(WardrobeTest, LookUpsFindTheirOutfitOrNothing)
{
    const auto bee = WardRobeManager::GetOutfitById("W-10");
    ASSERT_TRUE(bee);
    EXPECT_EQ(bee->Name(), "Bee");
    EXPECT_TRUE(bee->IsDress());
    // The document writes the avatar's id as the number 2, and it is read back as text.
    EXPECT_EQ(bee->Parent()->Id(), "2");
    // The scale is set once on the avatar ("gs" 1.2) and reaches the outfit through it.
    EXPECT_FLOAT_EQ(WardRobeManager::GetOutfitById("W-2")->GameScale(), 1.2f);
    EXPECT_FALSE(WardRobeManager::GetOutfitById("w-10"));  // ordinal
    EXPECT_EQ(WardRobeManager::GetOutfitByName("Social two"), WardRobeManager::GetOutfitById("W-11"));
    // The name look-up minds case too: the outfit is called "Bee".
    EXPECT_FALSE(WardRobeManager::GetOutfitByName("bee"));

    // W-12 also names level 5 and is cheaper, but its avatar is not in the store.
    EXPECT_EQ(WardRobeManager::GetOutfitByLevel(5), WardRobeManager::GetOutfitById("W-4"));
    // The level is the second price entry of W-8, after its two videos, so the look-up has to read
    // past the entry that sets the price.
    EXPECT_EQ(WardRobeManager::GetOutfitByLevel(9), WardRobeManager::GetOutfitById("W-8"));
    EXPECT_FALSE(WardRobeManager::GetOutfitByLevel(6));
}

TEST_F(WardrobeTest, TheFacebookGiftIsTheFirstFacebookOutfitNotOwned)
{
    EXPECT_EQ(Ids(WardRobeManager::OutfitsUnlockedWithFB()), (std::vector<std::string>{"W-5", "W-11"}));
    PlayerProfile::AddFeatureToInventory("W-5");
    // With W-5 owned, the gift moves on to the next outfit of the list above, and once both are
    // owned there is none left to offer.
    EXPECT_EQ(WardRobeManager::OutfitUnlockableWithFB(), WardRobeManager::GetOutfitById("W-11"));
    PlayerProfile::AddFeatureToInventory("W-11");
    EXPECT_FALSE(WardRobeManager::OutfitUnlockableWithFB());
}

TEST_F(WardrobeTest, TheRentedOutfitFollowsTheRentedCharacterId)
{
    EXPECT_FALSE(WardRobeManager::RentedOutfit());
    // The id is written straight into the store between look-ups, with no reset of the manager, so
    // each call has to read the current value. An empty id means that nothing is rented.
    Store().SetString("RENTED_CHARACTER_ID", "W-2");
    EXPECT_EQ(WardRobeManager::RentedOutfit(), WardRobeManager::GetOutfitById("W-2"));
    Store().SetString("RENTED_CHARACTER_ID", "W-10");
    EXPECT_EQ(WardRobeManager::RentedOutfit(), WardRobeManager::GetOutfitById("W-10"));
    Store().SetString("RENTED_CHARACTER_ID", "");
    EXPECT_FALSE(WardRobeManager::RentedOutfit());
}

TEST_F(WardrobeTest, AMissingDocumentGivesAnEmptyCatalogue)
{
    std::filesystem::remove(data_.path() / "Avatars.json");
    // Clearing after the file is removed makes the next look-up load the catalogue again and find
    // no document.
    Clear();
    EXPECT_TRUE(WardRobeManager::AllAvatars().empty());
    EXPECT_TRUE(WardRobeManager::AllOutfits().empty());
    EXPECT_FALSE(WardRobeManager::GetOutfitById("W-2"));
    EXPECT_FALSE(WardRobeManager::OutfitUnlockableWithFB());
}

// The shipped catalogue against the shipped game elements.
class ShippedWardrobeTest : public TestSupport::ProfileTest {
protected:
    // The managers are shared by the whole test program, so they are cleared before each test to
    // drop another fixture's small catalogue, and again afterwards so that the shipped one does
    // not leak into later tests.
    ShippedWardrobeTest() { Clear(); }
    ~ShippedWardrobeTest() override { Clear(); }
    static void Clear()
    {
        WardRobeManager::Instance()->Clear();
        WardRobeManager::ResetStaticState();
        GameElementManager::Instance()->Clear();
    }
};

TEST_F(ShippedWardrobeTest, EveryOutfitIsAPricedCharacterElementWithItsOwnIdAndShortName)
{
    const auto& all = WardRobeManager::AllOutfits();
    // An assertion and not an expectation, because the loops below would pass without checking
    // anything on an empty catalogue.
    ASSERT_EQ(WardRobeManager::AllAvatars().size(), 6u);
    EXPECT_EQ(all.size(), 22u);
    std::set<std::string> ids, shortNames;
    for (const auto& outfit : all) {
        const std::string id = outfit->Id().value_or("");
        SCOPED_TRACE(id);
        // The insert reports false for a value already in the set, which is how a duplicate id or
        // short name is caught. Outfits without an id all read as "", so two of them would collide
        // as well.
        EXPECT_TRUE(ids.insert(id).second);
        EXPECT_TRUE(shortNames.insert(outfit->ShortName()).second);
        const auto element = outfit->ItemGameElement();
        // The loop over the store outfits further down uses the element without a check of its own
        // and relies on this one having covered every outfit.
        ASSERT_TRUE(element);
        EXPECT_EQ(element->Type(), "character");
        ASSERT_TRUE(outfit->Parent());
        EXPECT_GT(outfit->GameScale(), 0.0f);
        EXPECT_FALSE(outfit->Image().empty());
        EXPECT_FALSE(outfit->CharacterIcon().empty());
    }
    // Each level unlocks at most one store outfit, so the map's popup is unambiguous.
    std::set<int> levels;
    for (const auto& outfit : WardRobeManager::AllStoreOutfits()) {
        const int level = outfit->ItemGameElement()->LevelUnlock();
        // A level of 0 or less stands for no level lock, and such outfits may be as many as they
        // like.
        if (level > 0) {
            EXPECT_TRUE(levels.insert(level).second) << level;
            EXPECT_EQ(WardRobeManager::GetOutfitByLevel(level), outfit);
        }
    }
    // The dog is never offered.
    for (const auto& avatar : WardRobeManager::AllStoreAvatars()) {
        EXPECT_NE(avatar->FollowerTemplateName(), "Dog");
    }
}
