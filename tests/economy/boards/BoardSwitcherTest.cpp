// The board screen's details and buy order for each price kind (coins,
// mirsels, videos first, a level lock, coming soon, a try-out), with the
// balances after each, over a small board catalogue of the test's own.

#include "economy/boards/BoardSwitcher.h"

#include "economy/boards/BikePropertyManager.h"
#include "economy/boards/BoardButton.h"
#include "economy/boards/BoardManager.h"
#include "economy/offers/OfferScriptTypes.h"
#include "economy/offers/SpecialOfferManager.h"
#include "economy/store/support/StoreRowFixture.h"
#include "framework/scripting/GameScriptManager.h"
#include "profile/ProfileScripting.h"

#include "platform/widgets/UILabel.h"

#include <gtest/gtest.h>

namespace {

// B-0 free and owned; B-1 coins 100; B-2 mirsels 7; B-3 coins 100 with an
// "ad" entry of 3; B-4 "ad" 2 first; B-5 coins 50 behind level 5; B-6 not
// yet available; B-7 collectibles.
constexpr std::string_view kBikes = R"({"bikes":[
 {"Id":"B-0","Name":"Plank","Prefab":"Board_B-0","isv":true},
 {"Id":"B-1","Name":"Coin board","Prefab":"Board_B-1","isv":true},
 {"Id":"B-2","Name":"Gem board","Prefab":"Board_B-2","isv":true},
 {"Id":"B-3","Name":"Either board","Prefab":"Board_B-3","isv":true},
 {"Id":"B-4","Name":"Video board","Prefab":"Board_B-4","isv":true},
 {"Id":"B-5","Name":"Far board","Prefab":"Board_B-5","isv":true},
 {"Id":"B-6","Name":"Soon board","Prefab":"Board_B-6","isv":false},
 {"Id":"B-7","Name":"Hat board","Prefab":"Board_B-7","isv":true}]})";

// Joined to kBikes by id. The first entry is the price, which is why B-3 costs coins with videos
// as another way, while B-4 has videos alone. The "lvl" entry of B-5 is a lock and stands after
// its price.
constexpr std::string_view kElements = R"({"gameelement":[
 {"_id":"B-0","tp":"frisbee","co":[]},
 {"_id":"B-1","tp":"frisbee","co":[{"c":"coins","v":100}]},
 {"_id":"B-2","tp":"frisbee","co":[{"c":"mirsels","v":7}]},
 {"_id":"B-3","tp":"frisbee","co":[{"c":"coins","v":100},{"c":"ad","v":3}]},
 {"_id":"B-4","tp":"frisbee","co":[{"c":"ad","v":2}]},
 {"_id":"B-5","tp":"frisbee","co":[{"c":"coins","v":50},{"c":"lvl","v":5}]},
 {"_id":"B-6","tp":"frisbee","co":[{"c":"coins","v":10}]},
 {"_id":"B-7","tp":"frisbee","co":[{"c":"collectible","v":10,"i":"IRP-001"}]}]})";

// B-1 alone has properties, and its description is the text expected in the property label.
constexpr std::string_view kProps = R"({"bprops":[
 {"Id":"B-1","bdur":10,"bspd":1,"props":[{"nm":"dur","desc":"Longer ride","val":0.2}]}]})";

// Builds the board screen by hand, with bare labels and icons in place of its real layout, and
// drives it as a player would: Select shows a board, PurchaseButtonTapped presses its button. The
// base fixture brings the alert popup, the video helpers and the frame stepping.
class BoardSwitcherTest : public TestSupport::StoreRowFixture {
protected:
    // The order matters: base fixture, resources, cleared managers, profile, and last the screen,
    // which reads them once it is switched on.
    void SetUp() override
    {
        StoreRowFixture::SetUp();
        Resource("bikes", kBikes);
        Resource("bprops", kProps);
        Resource("jsons/gameelement", kElements);
        // Both managers are singletons that outlive a test, so they are emptied to make them read
        // the resources set just above.
        BoardManager::Instance()->Clear();
        BikePropertyManager::Instance()->Clear();
        // Reads the member at each call, so a test moves the clock by assigning to now.
        ProfileServices::Get().deviceUtcNow = [this] { return now; };
        // Lets the profile look up boards in the catalogue under test.
        ProfileServices::Get().boardById = [](std::string_view id) -> ProfileServices::Record {
            return BoardManager::GetBoardById(id);
        };
        // B-0 is the owned starting board. It gives a try-out something to go back to and keeps
        // the boards under test from starting out as the current one.
        PlayerProfile::AddFeatureToInventory("B-0");
        PlayerProfile::SetCurrentBoardId("B-0");

        Engine::GameObject* go = Engine::GameObject::Create("Boards");
        // Kept inactive while the parts are attached, so the screen does not start before its
        // labels, button and factory are in place.
        go->SetActive(false);
        boards = go->AddComponent<BoardSwitcher>();
        boards->BuyButton = PartUnder(go, "Buy");
        boards->SimpleButtonLabel = LabelUnder(boards->BuyButton.get(), "Plain");
        boards->BuyButtonLabel = LabelUnder(boards->BuyButton.get(), "Price");
        boards->CurrencyIconSprite = PartUnder(boards->BuyButton.get(), "Coin");
        boards->VideoIcon = PartUnder(boards->BuyButton.get(), "Video");
        boards->BoardNameLabel = LabelUnder(go, "Name");
        boards->BoardPropLabel = LabelUnder(go, "Prop");
        boards->TryLabel = LabelUnder(go, "Try");
        boards->TimeLabel = LabelUnder(go, "Time");
        boards->UnlockLabel = LabelUnder(go, "Unlock");
        // A factory rather than one shared object: each call creates a new button with its own
        // coming-soon label.
        boards->BoardButtonTemplate = [] {
            Engine::GameObject* button = Engine::GameObject::Create("BoardButton");
            button->AddComponent<BoardButton>()->ComingSoonLabel = PartUnder(button, "Soon");
            return button;
        };
        // Counts the unlock effect instead of playing it, so a test can tell a purchase from
        // merely riding a board.
        boards->unlockEffect = [this] { ++unlocks; };
        go->SetActive(true);
        Frames(1);
    }
    // Empties the singletons, including the offers that OfferBoard may have loaded, and then takes
    // the base fixture down last, the reverse of the setup.
    void TearDown() override
    {
        BoardManager::Instance()->Clear();
        BikePropertyManager::Instance()->Clear();
        SpecialOfferManager::Instance()->Clear();
        StoreRowFixture::TearDown();
    }
    // Fills in the details anew on each call, so tests call it again after changing the balance or
    // loading a video. The ASSERT leaves this helper but not the calling test, as fatal checks do
    // in a subroutine.
    void Select(std::string_view id)
    {
        boards->SelectedBoard = BoardManager::GetBoardById(id);
        ASSERT_TRUE(boards->SelectedBoard) << id;
        boards->PopulateBoardDetails(boards->SelectedBoard);
    }
    // Finds the list button that carries the board, or returns null. Entries without a button or a
    // board are skipped, and the pointer is borrowed from the screen's list.
    BoardButton* ButtonOf(std::string_view id) const
    {
        for (const auto& button : boards->BoardButtonLists) {
            if (button && button->ButtonBoard() && button->ButtonBoard()->Id() == id) {
                return button.get();
            }
        }
        return nullptr;
    }
    // One offer, always on, selling the board for `cost` coins.
    void OfferBoard(std::string_view id, int cost)
    {
        // A static local is initialised once per process, so the script registrations are added a
        // single time however many tests call OfferBoard.
        static const bool registered = [] {
            for (auto& registration : ProfileScripting::Registrations()) {
                GameScriptManager::AddHostRegistration(std::move(registration));
            }
            GameScriptManager::AddHostRegistration(OfferScriptTypes::Registration());
            return true;
        }();
        (void)registered;
        // The id and cost are pasted into the JSON unescaped, so the id must not hold quotes or
        // backslashes. The script answers true at once, which leaves any other condition on the
        // offer to the code under test.
        Resource("jsons/offer", R"({"offer":[{"_id":"SPL-B","tp":"frisbee","pr":5,"cu":"coins","co":)" +
                                    std::to_string(cost) +
                                    R"(,"code":"function isVisible() return true end","cts":[{"tp":"frisbee","it":[{"ge":")" +
                                    std::string(id) + R"(","tp":"frisbee","qty":1}]}]}]})");
        // Drops offers loaded earlier so that the new one is read.
        SpecialOfferManager::Instance()->Clear();
    }
    // Looks at the object's own flag and not at its parents, so an icon can count as shown while
    // the buy button above it is hidden. A missing object counts as hidden.
    static bool Shown(const Engine::ObjectRef<Engine::GameObject>& o) { return o && o->activeSelf(); }
    static bool Shown(const Engine::ObjectRef<Engine::UILabel>& l) { return l && l->gameObject()->activeSelf(); }

    // Borrowed: the component belongs to its game object.
    BoardSwitcher* boards = nullptr;
    int unlocks = 0;
    // In seconds; the try-out test adds 3600 to it and expects one hour on the label.
    std::int64_t now = 1'800'000'000;
};

// The rows share one profile, so their order matters: for each board the refusal comes before the
// purchase, after which the board stays owned.
TEST_F(BoardSwitcherTest, SoftCurrencyBoardsAreBoughtAndRiddenOrOpenTheShortfall)
{
    struct Case {
        const char* id;
        int coins, mirsels;
        int coinsAfter, mirselsAfter;
        bool bought;
        const char* popup;
    };
    // Being one short (99 of 100, 6 of 7) opens the shop for that currency and charges nothing.
    // With enough, the price is taken: 150 - 100 = 50 coins, 10 - 7 = 3 mirsels. The 500 coins in
    // the third row show that coins do not stand in for mirsels.
    const Case cases[] = {
        {"B-1", 99, 0, 99, 0, false, "BUY COINS"},
        {"B-1", 150, 3, 50, 3, true, ""},
        {"B-2", 500, 6, 500, 6, false, "BUY DIAMONDS"},
        {"B-2", 0, 10, 0, 3, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " with " + std::to_string(c.coins) + " coins");
        PlayerProfile::SetCoins(c.coins);
        PlayerProfile::SetMirsels(c.mirsels);
        // Closes the alert of the previous row, which would otherwise be taken for this one's.
        alert->gameObject()->SetActive(false);
        const int unlocksBefore = unlocks;
        Select(c.id);
        EXPECT_TRUE(Shown(boards->CurrencyIconSprite));
        EXPECT_TRUE(Shown(boards->BuyButton));
        boards->PurchaseButtonTapped();
        EXPECT_EQ(PlayerProfile::Coins(), c.coinsAfter);
        EXPECT_EQ(PlayerProfile::Mirsels(), c.mirselsAfter);
        EXPECT_EQ(PlayerProfile::IsPurchased(c.id), c.bought);
        // Buying also rides the board, while a refusal leaves the current one in place, so both
        // answers must equal c.bought.
        EXPECT_EQ(PlayerProfile::CurrentBoardId() == c.id, c.bought);
        EXPECT_EQ(unlocks - unlocksBefore, c.bought ? 1 : 0);
        EXPECT_EQ(AlertOpen(), *c.popup != '\0');
        if (*c.popup) {
            EXPECT_EQ(AlertTitle(), c.popup);
        }
    }
    // B-2 was bought by the last row and is being ridden, so its button has nothing left to offer.
    Select("B-2");
    EXPECT_EQ(boards->SimpleButtonLabel->text(), "Selected");
}

TEST_F(BoardSwitcherTest, VideoBoardsCountTheirVideosAndTheLastOneGrantsAndRidesIt)
{
    // B-3 also has a coin price, B-4 only videos: both are claimed by videos while one can be watched.
    for (const auto& [id, needed] : {std::pair{"B-3", 3}, std::pair{"B-4", 2}}) {
        SCOPED_TRACE(id);
        PlayerProfile::SetCoins(1000);
        for (int watched = 0; watched < needed; ++watched) {
            // The video is loaded before Select so that it is ready when the details choose
            // between videos and coins.
            LoadVideo();
            Select(id);
            EXPECT_TRUE(Shown(boards->VideoIcon));
            EXPECT_FALSE(Shown(boards->CurrencyIconSprite));
            // True when a single video is left. B-3 needs three, so its label reads 3, 3, CLAIM;
            // B-4 reads 2, CLAIM. The number is the total required, not what remains.
            const bool claims = needed - watched < 2;
            EXPECT_EQ(boards->BuyButtonLabel->text(), claims ? "CLAIM" : std::to_string(needed));
            EXPECT_FALSE(PlayerProfile::IsPurchased(id));
            boards->PurchaseButtonTapped();
            // The game's sound is paused from the tap until the video closes, so it has to come
            // back on below.
            EXPECT_TRUE(Engine::AudioListener::pause);
            EXPECT_FALSE(Shown(boards->BuyButton)) << "hidden while the video plays";
            WatchVideo(true);
            EXPECT_FALSE(Engine::AudioListener::pause);
            EXPECT_TRUE(Shown(boards->BuyButton));
            EXPECT_EQ(PlayerProfile::GetAdWatchCount(id), watched + 1);
        }
        // No further tap is made here: finishing the last video grants the board and rides it.
        EXPECT_TRUE(PlayerProfile::IsPurchased(id));
        EXPECT_EQ(PlayerProfile::CurrentBoardId(), id);
        EXPECT_EQ(PlayerProfile::Coins(), 1000) << "videos charge nothing";
    }
}

TEST_F(BoardSwitcherTest, WithoutAVideoAVideoBoardIsPaidForOrNotSoldButNeverGivenAway)
{
    PlayerProfile::SetCoins(1000);
    // No video ready: B-3 falls back to its coins, B-4 has no other price.
    Select("B-3");
    EXPECT_TRUE(Shown(boards->CurrencyIconSprite));
    EXPECT_EQ(boards->BuyButtonLabel->text(), "100");
    boards->PurchaseButtonTapped();
    EXPECT_TRUE(PlayerProfile::IsPurchased("B-3"));
    // The ordinary coin price was charged: 1000 - 100 = 900.
    EXPECT_EQ(PlayerProfile::Coins(), 900);

    Select("B-4");
    EXPECT_TRUE(Shown(boards->VideoIcon)) << "its price is videos";
    // Tapped with no video ready. The checks below would show a board, a video or coins wrongly
    // booked by this tap as well as by the next one.
    boards->PurchaseButtonTapped();
    LoadVideo();
    Select("B-4");
    boards->PurchaseButtonTapped();
    // The video is closed before its end. The buy button must still return, or the player could
    // not try again.
    WatchVideo(false);
    EXPECT_FALSE(PlayerProfile::IsPurchased("B-4"));
    EXPECT_EQ(PlayerProfile::GetAdWatchCount("B-4"), 0) << "a video closed early counts nothing";
    EXPECT_EQ(PlayerProfile::Coins(), 900);
    EXPECT_TRUE(Shown(boards->BuyButton));
}

TEST_F(BoardSwitcherTest, LockedComingSoonAndCollectibleBoardsHaveNoPriceToPay)
{
    PlayerProfile::SetCoins(1000);
    Select("B-5");
    EXPECT_FALSE(Shown(boards->BuyButton));
    EXPECT_EQ(boards->UnlockLabel->text(), "Complete Level 5\nto unlock");
    // The button is hidden, but the tap is sent anyway, so the purchase path itself must respect
    // the lock. The 1000 coins would easily cover the price of 50.
    boards->PurchaseButtonTapped();
    EXPECT_FALSE(PlayerProfile::IsPurchased("B-5")) << "a lock is not bought past";

    Select("B-6");
    EXPECT_FALSE(Shown(boards->BuyButton));
    // The catalogue does name this board "Soon board"; the screen withholds the name until the
    // board is available.
    EXPECT_EQ(boards->BoardNameLabel->text(), "");
    EXPECT_EQ(boards->BoardPropLabel->text(), "");
    // Fatal because the next line dereferences the button.
    ASSERT_NE(ButtonOf("B-6"), nullptr);
    EXPECT_TRUE(ButtonOf("B-6")->ComingSoonLabel->activeSelf());
    EXPECT_FALSE(ButtonOf("B-1")->ComingSoonLabel->activeSelf());

    Select("B-7");
    // The 1000 coins exceed the amount of 10, but a collectible price must not be taken from the
    // coin balance.
    boards->PurchaseButtonTapped();
    EXPECT_FALSE(PlayerProfile::IsPurchased("B-7"));
    EXPECT_EQ(PlayerProfile::Coins(), 1000);
    // Covers the taps on both B-5 and B-7.
    EXPECT_EQ(unlocks, 0);

    // Choosing an ordinary board afterwards must fill the labels that B-6 had blanked.
    Select("B-1");
    EXPECT_EQ(boards->BoardNameLabel->text(), "Coin board");
    EXPECT_EQ(boards->BoardPropLabel->text(), "Longer ride");
}

TEST_F(BoardSwitcherTest, ATryOutRentsRidesAndEndsWithItsEvent)
{
    // Captured by reference in the event hook below, and one hour ahead of the clock, hence
    // 01:00:00 on the time label.
    std::int64_t eventEnd = now + 3600;
    ProfileServices::Get().currentEvent = [&eventEnd]() -> std::optional<ProfileLiveEvent> {
        return ProfileLiveEvent{"tryout", "B-1", 0, eventEnd};
    };
    Select("B-1");
    EXPECT_EQ(boards->TryLabel->text(), "Try for Free");
    EXPECT_EQ(boards->TimeLabel->text(), "01:00:00 left");
    // The tap rents the board: it becomes the current one and a try-out is counted, but it is
    // neither owned nor paid for.
    boards->PurchaseButtonTapped();
    EXPECT_EQ(PlayerProfile::CurrentBoardId(), "B-1");
    EXPECT_EQ(boards->TryLabel->text(), "Selected");
    EXPECT_EQ(PlayerProfile::Tryouts(), 1);
    EXPECT_FALSE(PlayerProfile::IsPurchased("B-1"));
    EXPECT_EQ(PlayerProfile::Coins(), 0);

    // One second past the end. The frame that follows gives the screen its chance to notice.
    now = eventEnd + 1;
    Frames(1);
    EXPECT_EQ(PlayerProfile::CurrentBoardId(), "B-0") << "the event's end puts the previous board back";
}

TEST_F(BoardSwitcherTest, RidingAnotherOwnedBoardMarksItsButton)
{
    // Puts the board in the inventory without riding it, so the button offers "Select" first.
    PlayerProfile::AddFeatureToInventory("B-2");
    Select("B-2");
    EXPECT_EQ(boards->SimpleButtonLabel->text(), "Select");
    boards->PurchaseButtonTapped();
    EXPECT_EQ(PlayerProfile::CurrentBoardId(), "B-2");
    EXPECT_EQ(boards->SimpleButtonLabel->text(), "Selected");
    EXPECT_EQ(unlocks, 0) << "riding is no purchase";
}

}  // namespace

// The offer popup's action opens the board on this screen; its buy button
// then sells it at the offer's price, once, and the board is the player's.
TEST_F(BoardSwitcherTest, ABoardOnOfferIsSoldOnceAtTheOffersPriceAfterThreeDeaths)
{
    // The price column is the text on the button, and offerBought says whether the offer itself
    // was recorded as purchased, apart from the board.
    struct Case {
        const char* why;
        int deaths, coins;
        const char* price;
        int coinsAfter;
        bool bought, offerBought;
    };
    // With three deaths the offer's 60 applies: 150 - 60 = 90, and 59 is one coin short. With two
    // deaths the normal 100 is charged, leaving 50, although the offer's script says it is
    // visible.
    const Case cases[] = {
        {"on offer", 3, 150, "60", 90, true, true},
        {"too few coins for the offer", 3, 59, "60", 59, false, false},
        {"too early for the offer", 2, 150, "100", 50, true, false},
    };
    OfferBoard("B-1", 60);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Both the stored data and the profile's static state are reset, or the board bought in
        // the first row would still be owned in the next.
        LocalStorage::Instance().DeleteAll();
        PlayerProfile::ResetStaticState();
        PlayerProfile::AddFeatureToInventory("B-0");
        PlayerProfile::SetCurrentBoardId("B-0");
        PlayerProfile::SetDeathsTotal(c.deaths);
        PlayerProfile::SetCoins(c.coins);
        alert->gameObject()->SetActive(false);
        const int unlocksBefore = unlocks;
        Frames(1);  // the offers answer once a frame
        Select("B-1");
        EXPECT_EQ(boards->BuyButtonLabel->text(), c.price);
        boards->PurchaseButtonTapped();
        boards->PurchaseButtonTapped();  // a second tap on the bought board only rides it
        // Charging the second tap as well would leave 30 instead of 90 in the first row.
        EXPECT_EQ(PlayerProfile::Coins(), c.coinsAfter);
        EXPECT_EQ(PlayerProfile::IsPurchased("B-1"), c.bought);
        EXPECT_EQ(PlayerProfile::IsPurchased("SPL-B"), c.offerBought);
        EXPECT_EQ(PlayerProfile::CurrentBoardId() == "B-1", c.bought);
        EXPECT_EQ(unlocks - unlocksBefore, c.bought ? 1 : 0);
        EXPECT_EQ(AlertOpen(), !c.bought) << "a shortfall asks for coins";
    }
}
