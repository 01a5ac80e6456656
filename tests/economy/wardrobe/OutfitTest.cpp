// An outfit's unlock routes and states, the soft-currency purchase and the
// credit of rewarded videos, over the fixture's catalogue.

#include "economy/wardrobe/Outfit.h"

#include "economy/wardrobe/WardRobeManager.h"
#include "profile/PlayerProfile.h"
#include "profile/ProfileServices.h"

#include "economy/wardrobe/WardrobeFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

class OutfitTest : public WardrobeTestSupport::WardrobeTest {
protected:
    // A live event lending `id` until an hour from now.
    void LendNow(std::string id)
    {
        // The id and the end time are copied into the lambda, which outlives this call. The end is
        // fixed when the event is lent, so a test ends the event by moving `now` forward by 3600.
        ProfileServices::Get().currentEvent = [id, end = now + 3600] {
            return std::optional<ProfileLiveEvent>(ProfileLiveEvent{"TRYOUT", id, 0, end});
        };
    }
};

// Spells an offer out so that a failed comparison prints words instead of a bare enum value.
const char* Name(OutfitOffer offer)
{
    switch (offer) {
    case OutfitOffer::TryOut: return "try-out";
    case OutfitOffer::Owned: return "owned";
    case OutfitOffer::FacebookGift: return "facebook";
    case OutfitOffer::LevelLocked: return "level-locked";
    case OutfitOffer::ClaimByVideos: return "videos";
    case OutfitOffer::VideoUnavailable: return "video unavailable";
    case OutfitOffer::ForSale: return "for sale";
    }
    // Reached only by a value outside the cases above.
    return "?";
}

}  // namespace

TEST_F(OutfitTest, UnlockedMeansOwnedOrPastItsLevel)
{
    // The two W-4 rows at levels 4 and 5 pin the lock as inclusive: finishing level 5 is enough
    // for a lock of 5. The W-7 rows show that ownership is the one route for an outfit without an
    // element.
    const struct {
        const char* id;
        int levelComplete;
        bool owned;
        bool unlocked;
    } cases[] = {
        {"W-4", 4, false, false},  // lock 5
        {"W-4", 5, false, true},
        {"W-4", 0, true, true},  // owned beats the lock
        {"W-2", 0, false, true},  // no lock
        {"W-7", 99, false, false},  // no game element: never unlocked by level
        {"W-7", 0, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " at level " + std::to_string(c.levelComplete));
        // Without the wipe, W-4 or W-7 granted in one row would still be owned in the next, and a
        // row expecting a locked outfit could fail.
        Store().DeleteAll();
        PlayerProfile::ResetStaticState();
        PlayerProfile::SetLevelComplete(c.levelComplete);
        if (c.owned) {
            PlayerProfile::AddFeatureToInventory(c.id);
        }
        EXPECT_EQ(Get(c.id)->IsUnlocked(), c.unlocked);
    }
}

TEST_F(OutfitTest, TheWardrobeStateFollowsItsOrderOfPrecedence)
{
    // Best read in pairs that differ in one input. The first two W-2 rows differ only in the
    // tutorial flag, the first and third only in ownership. W-4 goes on sale between levels 4 and
    // 5, and W-8 turns from level-locked to claimable once the level is reached.
    const struct {
        const char* id;
        bool video;
        bool tutorial;
        bool owned;
        int level;
        bool lent;
        OutfitOffer offer;
    } cases[] = {
        {"W-2", true, false, false, 0, true, OutfitOffer::TryOut},
        {"W-2", true, true, false, 0, true, OutfitOffer::ForSale},  // no try-out during the tutorial
        {"W-2", true, false, true, 0, true, OutfitOffer::Owned},    // an owned outfit is never lent
        {"W-5", true, false, false, 0, false, OutfitOffer::FacebookGift},
        {"W-11", true, false, true, 0, false, OutfitOffer::Owned},
        {"W-4", true, false, false, 4, false, OutfitOffer::LevelLocked},
        {"W-4", true, false, false, 5, false, OutfitOffer::ForSale},
        {"W-8", true, false, false, 0, false, OutfitOffer::LevelLocked},  // level before videos
        {"W-8", true, false, false, 9, false, OutfitOffer::ClaimByVideos},
        {"W-3", true, false, false, 0, false, OutfitOffer::ClaimByVideos},
        {"W-7", true, false, false, 0, false, OutfitOffer::LevelLocked},  // no element: locked
        {"W-9", true, false, false, 0, false, OutfitOffer::ForSale},      // the screen shows the collectible
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " expecting " + Name(c.offer));
        Store().DeleteAll();
        PlayerProfile::ResetStaticState();
        // A row that lends an outfit leaves its event behind, so it is removed before the next row
        // sets its own inputs.
        ProfileServices::Get().currentEvent = nullptr;
        PlayerProfile::SetLevelComplete(c.level);
        if (c.owned) {
            PlayerProfile::AddFeatureToInventory(c.id);
        }
        if (c.lent) {
            LendNow(c.id);
        }
        const OutfitState state = Get(c.id)->WardrobeState(c.video, c.tutorial);
        EXPECT_STREQ(Name(state.offer), Name(c.offer));
        // None of these offers carries a message; the one that does has its own test below.
        EXPECT_TRUE(state.message.empty());
    }
}

TEST_F(OutfitTest, AVideoOutfitIsLockedNotFreeWhenNoVideoCanBeShown)
{
    const auto outfit = Get("W-3");
    // With a video available the same outfit is ClaimByVideos in the table above, so only the
    // first argument makes the difference here.
    const OutfitState state = outfit->WardrobeState(false, false);
    EXPECT_STREQ(Name(state.offer), Name(OutfitOffer::VideoUnavailable));
    EXPECT_EQ(state.message, "Video not available. Please try again later.");
    // Its first entry is the video count, so a sale would have cost nothing.
    EXPECT_FALSE(outfit->NeedsCurrency());
}

TEST_F(OutfitTest, APurchaseTakesTheExactPriceOrChangesNothing)
{
    // Each price is met exactly and then missed by one where it matters: W-2 costs 100 coins, so
    // 100 leaves 0 while 99 is refused and stays 99. W-1 costs 7 mirsels and leaves the 100 coins
    // alone. W-3 has a video count of 3 as its first entry, and that 3 is what the mirsels pay.
    const struct {
        const char* id;
        int coins;
        int mirsels;
        bool bought;
        int coinsAfter;
        int mirselsAfter;
    } cases[] = {
        {"W-2", 100, 5, true, 0, 5},
        {"W-2", 99, 5, false, 99, 5},
        {"W-1", 100, 7, true, 100, 0},  // fallback price in mirsels
        {"W-1", 100, 6, false, 100, 6},
        {"W-0", 0, 0, true, 0, 0},  // a price of 0 always succeeds
        {"W-3", 100, 3, true, 100, 0},  // a first entry other than coins is charged in mirsels
        {"W-9", 100, 9, false, 100, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " with " + std::to_string(c.coins) + "/" + std::to_string(c.mirsels));
        Store().DeleteAll();
        PlayerProfile::ResetStaticState();
        PlayerProfile::SetCoins(c.coins);
        PlayerProfile::SetMirsels(c.mirsels);
        // The return value and the ownership must agree, so a refused purchase cannot leave the
        // outfit in the inventory.
        EXPECT_EQ(Get(c.id)->PurchaseOutfitWithInGameCurrency(), c.bought);
        EXPECT_EQ(Get(c.id)->IsPurchased(), c.bought);
        EXPECT_EQ(PlayerProfile::Coins(), c.coinsAfter);
        EXPECT_EQ(PlayerProfile::Mirsels(), c.mirselsAfter);
    }
}

TEST_F(OutfitTest, TheLastOutfitBoughtUnlocksTheAllOutfitsAchievement)
{
    // The others go straight into the inventory, without a purchase, so that W-2 is the last one
    // missing.
    for (const auto& outfit : WardRobeManager::AllOutfits()) {
        if (outfit->Id() != "W-2") {
            PlayerProfile::AddFeatureToInventory(*outfit->Id());
        }
    }
    PlayerProfile::SetCoins(99);
    EXPECT_FALSE(Get("W-2")->PurchaseOutfitWithInGameCurrency());
    // Neither the direct grants nor the refused purchase, one coin short, may award the
    // achievement.
    EXPECT_TRUE(achievements.empty());
    PlayerProfile::SetCoins(100);
    EXPECT_TRUE(Get("W-2")->PurchaseOutfitWithInGameCurrency());
    // Counts the id instead of just finding it, so a second award of the same achievement would
    // fail too.
    EXPECT_EQ(std::count(achievements.begin(), achievements.end(), WardRobeManager::AllOutfitsUnlockId), 1);
}

TEST_F(OutfitTest, TheLastNeededVideoGrantsAndWearsTheOutfit)
{
    // The count goes 1, still 1 for the video not watched, 2, then 3. The third credit grants the
    // outfit and puts it on in place of W-2, and the count stays at 3 instead of starting over.
    const auto outfit = Get("W-3");  // three videos
    PlayerProfile::SetCurrentOutfitId("W-2");
    EXPECT_EQ(outfit->CreditWatchedVideo(true), VideoCredit::Counted);
    EXPECT_EQ(outfit->CreditWatchedVideo(false), VideoCredit::NotWatched);
    EXPECT_EQ(PlayerProfile::GetAdWatchCount("W-3"), 1);
    EXPECT_EQ(outfit->CreditWatchedVideo(true), VideoCredit::Counted);
    EXPECT_FALSE(outfit->IsPurchased());
    EXPECT_EQ(outfit->CreditWatchedVideo(true), VideoCredit::Granted);
    EXPECT_TRUE(outfit->IsPurchased());
    EXPECT_EQ(PlayerProfile::CurrentOutfitId(), "W-3");
    EXPECT_EQ(PlayerProfile::GetAdWatchCount("W-3"), 3);
}

TEST_F(OutfitTest, AVideoThatCannotGrantTheOutfitReportsFailureAndCountsNothing)
{
    // A worn outfit other than the candidates below, so the last check can tell that a refused
    // credit changes nothing worn.
    PlayerProfile::AddToUnlockedItems("W-1");
    PlayerProfile::SetCurrentOutfitId("W-1");
    // Level-locked with enough videos already counted: still not claimable.
    PlayerProfile::SetAdWatchCount("W-8", 2);
    EXPECT_FALSE(Get("W-8")->CanClaim());
    const struct {
        const char* id;
        int countBefore;
    } cases[] = {
        {"W-8", 2},  // level-locked
        {"W-7", 0},  // no game element
        {"W-2", 0},  // sold for coins, not for videos
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // The videos are reported as watched to the end, so the answer has to be Refused, not
        // NotWatched.
        EXPECT_EQ(Get(c.id)->CreditWatchedVideo(true), VideoCredit::Refused);
        EXPECT_FALSE(Get(c.id)->IsPurchased());
        // For W-8 this means the count stays at 2 and does not become 3.
        EXPECT_EQ(PlayerProfile::GetAdWatchCount(c.id), c.countBefore);
    }
    EXPECT_EQ(PlayerProfile::CurrentOutfitId(), "W-1");
}

TEST_F(OutfitTest, ATryOutIsOfferedOnlyForTheLentOutfitWhileTheEventLasts)
{
    LendNow("W-2");
    EXPECT_TRUE(Get("W-2")->CanRent());
    EXPECT_FALSE(Get("W-10")->CanRent());
    EXPECT_FALSE(Get("W-7")->CanRent());  // no element to lend
    // Lands exactly on the end time, which already counts as over: the event lasts up to its end
    // but does not include it.
    now += 3600;
    EXPECT_FALSE(Get("W-2")->CanRent());
}

TEST_F(OutfitTest, TheTextFormListsTheElevenProperties)
{
    // Properties without a value keep their name and print nothing after the equals sign, and the
    // dress flag prints as "True" with a capital.
    EXPECT_EQ(Get("W-10")->ToString(),
              "[Outfit: Sequence=2, Id=W-10, Name=Bee, ShortName=B10, Image=, BikeAnimController=, IsDress=True, "
              "Quote=, Message=, CharacterIcon=, Description=]");
}
