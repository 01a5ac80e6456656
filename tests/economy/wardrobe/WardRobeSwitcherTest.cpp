// The wardrobe's details and buy order for each price kind (coins, mirsels,
// videos first, a level lock, Facebook, a try-out), with the balances after
// each, over the small outfit catalogue of the wardrobe tests.

#include "economy/wardrobe/WardRobeSwitcher.h"

#include "economy/store/PurchasePopups.h"
#include "economy/wardrobe/Outfit.h"
#include "economy/wardrobe/OutfitButton.h"
#include "economy/wardrobe/WardRobeManager.h"
#include "economy/wardrobe/WardrobeScreenFixture.h"

#include "platform/widgets/UILabel.h"

#include <gtest/gtest.h>

namespace {

// The wardrobe is wired by hand while its object is inactive, then activated and given one frame,
// so it wakes with its buttons and labels in place. Tests go through Select, which sets the chosen
// outfit and draws its details, and then call the tap methods directly. The clock is the inherited
// now, which a test can move forward.
class WardRobeSwitcherTest : public WardrobeTestSupport::WardrobeScreenTest {
protected:
    void SetUp() override
    {
        WardrobeScreenTest::SetUp();

        Engine::GameObject* go = Engine::GameObject::Create("Wardrobe");
        go->SetActive(false);
        wardrobe = go->AddComponent<WardRobeSwitcher>();
        wardrobe->BuyButton = PartUnder(go, "Buy");
        wardrobe->FreeButton = PartUnder(go, "Free");
        wardrobe->BuyButtonLabel = LabelUnder(wardrobe->BuyButton.get(), "Plain");
        wardrobe->BuyButtonIconLabel = LabelUnder(wardrobe->BuyButton.get(), "Price");
        wardrobe->CurrencyIconSprite = PartUnder(wardrobe->BuyButton.get(), "Coin");
        wardrobe->VideoIcon = PartUnder(wardrobe->BuyButton.get(), "Video");
        wardrobe->OutfitNameLabel = LabelUnder(go, "Name");
        wardrobe->TryLabel = LabelUnder(go, "Try");
        wardrobe->TimeLabel = LabelUnder(go, "Time");
        wardrobe->UnlockLabel = LabelUnder(go, "Unlock");
        wardrobe->showGiftPanel = [this] { ++giftPanels; };
        go->SetActive(true);
        Frames(1);
    }
    // Shows an outfit's details as the carousel does, and makes it the one the buy button acts on.
    void Select(std::string_view id)
    {
        // Both steps are needed: ShowDetails draws the outfit it is given, while the purchase acts
        // on SelectedOutfit. The assertion leaves only this helper on an unknown id, and the
        // calling test carries on.
        wardrobe->SelectedOutfit = WardRobeManager::GetOutfitById(id);
        ASSERT_TRUE(wardrobe->SelectedOutfit) << id;
        wardrobe->ShowDetails(wardrobe->SelectedOutfit);
    }
    // An unset reference counts as not shown, so these checks never go through a null object.
    static bool Shown(const Engine::ObjectRef<Engine::GameObject>& o) { return o && o->activeSelf(); }
    static bool Shown(const Engine::ObjectRef<Engine::UILabel>& l) { return l && l->gameObject()->activeSelf(); }

    WardRobeSwitcher* wardrobe = nullptr;
    int giftPanels = 0;
    // One hour after the fixture's clock. The base class is initialised first, so now already has
    // its value here.
    std::int64_t eventEnd = now + 3600;
};

}  // namespace

TEST_F(WardRobeSwitcherTest, SoftCurrencyOutfitsAreBoughtAndWornOrOpenTheShortfall)
{
    struct Case {
        const char* id;
        int coins, mirsels;
        int coinsAfter, mirselsAfter;
        bool bought;
        const char* popup;
    };
    // W-2 costs 100 coins, so 99 fall one short and 150 leave 50. W-1 costs 7 mirsels, so 6 fall
    // short whatever the coins, and 10 leave 3. The profile carries over between rows, so each
    // outfit's shortfall row has to come before the row that buys it.
    const Case cases[] = {
        {"W-2", 99, 0, 99, 0, false, "BUY COINS"},
        {"W-2", 150, 0, 50, 0, true, ""},
        {"W-1", 500, 6, 500, 6, false, "BUY DIAMONDS"},
        {"W-1", 0, 10, 0, 3, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " with " + std::to_string(c.coins) + " coins");
        PlayerProfile::SetCoins(c.coins);
        PlayerProfile::SetMirsels(c.mirsels);
        // Closes the popup a previous row may have opened, so that AlertOpen speaks for this row
        // alone.
        alert->gameObject()->SetActive(false);
        Select(c.id);
        EXPECT_TRUE(Shown(wardrobe->CurrencyIconSprite));
        wardrobe->PurchaseButtonTapped();
        EXPECT_EQ(PlayerProfile::Coins(), c.coinsAfter);
        EXPECT_EQ(PlayerProfile::Mirsels(), c.mirselsAfter);
        EXPECT_EQ(PlayerProfile::IsPurchased(c.id), c.bought);
        // The outfit is worn exactly when it was bought; after a shortfall the one worn before
        // stays on.
        EXPECT_EQ(PlayerProfile::CurrentOutfitId() == c.id, c.bought);
        EXPECT_EQ(AlertOpen(), *c.popup != '\0');
        if (*c.popup) {
            EXPECT_EQ(AlertTitle(), c.popup);
        }
    }
    // The last row bought W-1 and put it on, so its button now names it as worn.
    Select("W-1");
    EXPECT_EQ(wardrobe->BuyButtonLabel->text(), "Selected");
}

TEST_F(WardRobeSwitcherTest, AVideoFirstOutfitCountsItsVideosAndTheLastOneGrantsAndWearsIt)
{
    PlayerProfile::SetCoins(1000);
    LoadVideo();
    Select("W-3");
    EXPECT_TRUE(Shown(wardrobe->VideoIcon));
    EXPECT_EQ(wardrobe->BuyButtonIconLabel->text(), "3");
    for (int watched = 0; watched < 3; ++watched) {
        SCOPED_TRACE(watched);
        // A video is loaded before the details are drawn, so that both the label and the tap find
        // one ready.
        LoadVideo();
        Select("W-3");
        // The total while more than one is still needed, "CLAIM" when the next one claims it.
        EXPECT_EQ(wardrobe->BuyButtonIconLabel->text(), watched < 2 ? "3" : "CLAIM");
        // Checked before the tap, because "CLAIM" on the button is only a label: the outfit is
        // granted when the third video ends.
        EXPECT_FALSE(PlayerProfile::IsPurchased("W-3"));
        wardrobe->PurchaseButtonTapped();
        EXPECT_TRUE(Engine::AudioListener::pause);
        WatchVideo(true);
        EXPECT_FALSE(Engine::AudioListener::pause);
        // Each finished video adds one, giving 1, 2 and 3, and the third reaches the price of W-3.
        EXPECT_EQ(PlayerProfile::GetAdWatchCount("W-3"), watched + 1);
    }
    EXPECT_TRUE(PlayerProfile::IsPurchased("W-3"));
    EXPECT_EQ(PlayerProfile::CurrentOutfitId(), "W-3");
    EXPECT_EQ(PlayerProfile::Coins(), 1000) << "videos charge nothing";
}

TEST_F(WardRobeSwitcherTest, WithoutAVideoAVideoFirstOutfitIsNeitherGivenAwayNorCredited)
{
    // Enough coins that any charge made in place of the missing video would show in the balance.
    PlayerProfile::SetCoins(1000);
    // The first pass starts a video and closes it early, the second loads none at all. Both must
    // leave the count at 0, so starting a video earns nothing by itself.
    for (const bool closedEarly : {true, false}) {
        SCOPED_TRACE(closedEarly ? "closed early" : "none ready");
        if (closedEarly) {
            LoadVideo();
        }
        Select("W-3");
        wardrobe->PurchaseButtonTapped();
        if (closedEarly) {
            WatchVideo(false);
        }
        EXPECT_FALSE(PlayerProfile::IsPurchased("W-3"));
        EXPECT_EQ(PlayerProfile::GetAdWatchCount("W-3"), 0);
        EXPECT_EQ(PlayerProfile::Coins(), 1000);
        EXPECT_TRUE(Shown(wardrobe->BuyButton)) << "the buy button comes back";
    }
}

TEST_F(WardRobeSwitcherTest, LevelLockedAndFacebookOutfitsHaveNoPriceToPay)
{
    PlayerProfile::SetCoins(1000);
    // W-4 costs 2.5 coins and needs level 5. The 1000 coins would cover the price, so only the
    // lock can refuse it.
    Select("W-4");
    EXPECT_FALSE(Shown(wardrobe->BuyButton));
    EXPECT_EQ(wardrobe->UnlockLabel->text(), "Complete Level 5\nto unlock");
    // The tap is called although the button is hidden, which shows that the purchase checks the
    // lock itself and does not lean on the button being out of reach.
    wardrobe->PurchaseButtonTapped();
    EXPECT_FALSE(PlayerProfile::IsPurchased("W-4")) << "a lock is not bought past";
    EXPECT_EQ(PlayerProfile::Coins(), 1000);

    Select("W-5");
    EXPECT_TRUE(Shown(wardrobe->FreeButton));
    EXPECT_FALSE(Shown(wardrobe->BuyButton));
    // A Facebook outfit is not for sale through the buy route either; its free button opens the
    // gift panel, and the fixture counts those calls.
    wardrobe->PurchaseButtonTapped();
    EXPECT_FALSE(PlayerProfile::IsPurchased("W-5"));
    wardrobe->FreeGiftButtonTapped();
    EXPECT_EQ(giftPanels, 1);
}

TEST_F(WardRobeSwitcherTest, ATryOutCountsOnceWhenItStartsAndEndsWithItsEvent)
{
    // The event names W-10 and ends at eventEnd, 3600 seconds after now, which the time label
    // shows as 01:00:00. The callback reads the member on every call, so it stays in step with the
    // fixture.
    ProfileServices::Get().currentEvent = [this]() -> std::optional<ProfileLiveEvent> {
        return ProfileLiveEvent{"tryout", "W-10", 0, eventEnd};
    };
    Select("W-10");
    EXPECT_EQ(wardrobe->TryLabel->text(), "Try for Free");
    EXPECT_EQ(wardrobe->TimeLabel->text(), "01:00:00 left");
    for (int redraw = 0; redraw < 5; ++redraw) {
        wardrobe->ShowDetails(wardrobe->SelectedOutfit);  // a carousel glide redraws the details
    }
    // Drawing the details must not count as a try-out; only the tap that puts the outfit on does.
    EXPECT_EQ(PlayerProfile::Tryouts(), 0);

    wardrobe->PurchaseButtonTapped();
    EXPECT_EQ(PlayerProfile::Tryouts(), 1);
    EXPECT_EQ(PlayerProfile::CurrentOutfitId(), "W-10");
    EXPECT_EQ(wardrobe->TryLabel->text(), "Selected");
    wardrobe->PurchaseButtonTapped();
    EXPECT_EQ(PlayerProfile::Tryouts(), 1) << "wearing it again is the same try-out";
    // W-10 has a price of 100 coins and the profile has none, so wearing it was free.
    EXPECT_EQ(PlayerProfile::Coins(), 0);

    // The fixture's clock reads this member, so setting it moves the time to one second past the
    // end, and the frame gives the wardrobe its chance to notice.
    now = eventEnd + 1;
    Frames(1);
    EXPECT_EQ(PlayerProfile::CurrentOutfitId(), "W-0") << "the event's end puts the previous outfit back";
    EXPECT_FALSE(PlayerProfile::IsPurchased("W-10"));
}

TEST_F(WardRobeSwitcherTest, WearingAnotherOwnedOutfitSaysSoOnceAndTheWornOneNever)
{
    // Owning W-2 makes its button select the outfit and not sell it.
    PlayerProfile::AddFeatureToInventory("W-2");
    int selected = 0;
    // The handler keeps a reference to the counter, which is declared first and so outlives the
    // subscription.
    Orvel::Subscription heard = Orvel::MessageBroker::Subscribe(
        WardRobeSwitcher::kCharacterSelected, [&selected](std::string_view, const Orvel::MessageParameters*) {
            ++selected;
        });
    // W-0 is already worn from SetUp, so tapping it changes nothing and no message goes out.
    Select("W-0");
    wardrobe->PurchaseButtonTapped();
    EXPECT_EQ(selected, 0);
    Select("W-2");
    EXPECT_EQ(wardrobe->BuyButtonLabel->text(), "Select");
    wardrobe->PurchaseButtonTapped();
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(PlayerProfile::CurrentOutfitId(), "W-2");
}
