// The store panel as the game builds it, over the shipped catalogues and
// driven through the pointer: a row tapped with enough coins buys its
// upgrade, one without opens the shortfall popup and changes nothing, a
// bought mystery box opens at once as a paid box, the tabs swap the lists,
// and HOME steps back before it closes. Pictures of each tab are kept for a
// look (KODRAN_SCREENSHOT names them).

#include "game/screens/PopupAssembly.h"
#include "game/support/ScreenShot.h"
#include "game/screens/OutfitPopupsAssembly.h"
#include "game/screens/StoreScreenAssembly.h"
#include "game/wiring/WardrobeWiring.h"

#include "economy/store/CoinsPanelScript.h"
#include "economy/store/MainStorePanelScript.h"
#include "economy/store/SpecialsPanelScript.h"
#include "economy/store/Store.h"
#include "economy/store/StoreItemScript.h"
#include "economy/store/StorePanelScript.h"
#include "game/templates/HeroTemplate.h"

#include "economy/boards/Board.h"
#include "economy/boards/BoardSwitcher.h"
#include "economy/boards/PlayerBoard.h"
#include "economy/wardrobe/MeStorePanelScript.h"
#include "economy/wardrobe/Outfit.h"
#include "economy/wardrobe/UnlockedCharacterDisplay.h"
#include "economy/wardrobe/WardRobeManager.h"
#include "economy/wardrobe/WardRobeSwitcher.h"
#include "ui/frontend/PopupManager.h"
#include "ui/frontend/PopupScript.h"
#include "ui/frontend/home/HomeServices.h"
#include "ui/frontend/map/MapServices.h"
#include "ui/run/RunUILinks.h"

#include "ads/AdManager.h"
#include "framework/storage/LocalStorage.h"
#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Renderer2D.h"
#include "platform/widgets/UIAtlas.h"
#include "platform/widgets/UICamera.h"
#include "platform/widgets/UICollider.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UIRoot.h"
#include "platform/widgets/UIWidget.h"
#include "profile/GameElement.h"
#include "profile/Pickup.h"
#include "profile/PlayerProfile.h"
#include "run/controller/GameManager.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

namespace {

using Engine::GameObject;
using Engine::Vector2;

// Stands in for the run's mystery box screen. It shows nothing and reports that it is not showing,
// but it records each request together with the box stock at that moment, so a test can check what
// the store asked for and when.
class RecordingBox : public Engine::Component, public IRunMysteryBox {
public:
    bool IsShowing() const override { return false; }
    void ShowMysterybox(std::string_view spinType, bool isChallenge, bool openOnce) override
    {
        // The stock is read inside the call because a reading taken after the tap could not tell
        // whether the bought box was added before or after the request. The spin type is copied,
        // as a string_view need not outlive the call.
        opened.push_back({std::string(spinType), isChallenge, openOnce, PlayerProfile::MysteryBox()});
    }
    struct Opened {
        std::string spinType;
        bool isChallenge, openOnce;
        int boxesHeld;
    };
    std::vector<Opened> opened;
};

// Builds the popups and the store under one UI root on a 540 x 960 screen, with RecordingBox
// linked in as the mystery box. Tests open the store through the home seams and then act on it
// with Tap, so a purchase passes through the same colliders and handlers a finger would reach.
class StoreScreenAssemblyTest : public EngineFixture {
protected:
    // The order matters. Screen size, storage, profile and seams are reset before anything is
    // built, so the panels start from an empty profile, and the seams are filled only once the
    // panel they lead to exists.
    void SetUp() override
    {
        EngineFixture::SetUp();
        // The screen size is static and outlives the test, so the old values are kept for TearDown
        // to put back.
        savedW_ = Engine::Screen::width;
        savedH_ = Engine::Screen::height;
        Engine::Screen::width = 540;
        Engine::Screen::height = 960;
        // Stored values and the profile's static state are both dropped. Clearing just one of them
        // could let coins or owned items from an earlier test show up here.
        LocalStorage::Instance().DeleteAll();
        PlayerProfile::ResetStaticState();
        PopupManager::Instance = nullptr;
        HomeServices::Reset();
        Engine::UIRoot::SetSafeInsets(0, 0, 0, 0);
        Engine::UICamera::Reset();
        Engine::UICamera::pick3D = nullptr;
        GameObject* uiRoot = GameObject::Create("UI Root");
        uiRoot->AddComponent<Engine::UIRoot>();
        // The shortfall popup belongs to these popups. AlertShowing reads PopupManager::Instance,
        // which was set to null above, so without this step it would find no alert.
        BuildPopups(uiRoot);
        panel = StoreScreenAssembly::Build(uiRoot);
        // Open calls showStore from this table, so filling it has to follow both the reset of
        // HomeServices and the building of the panel.
        StoreScreenAssembly::FillHomeSeams(HomeServices::Get(), panel);
        main = panel->GetComponent<MainStorePanelScript>();
        box = GameObject::Create("Box")->AddComponent<RecordingBox>();
        // The link is set for every test, so a bought box is recorded instead of needing a real
        // mystery box screen. RecordingBox is both a component and an IRunMysteryBox, which is why
        // the same pointer is passed twice.
        RunUILinks::mysteryBox.Set(box, box);
    }
    // The link to the box is dropped before the base fixture tears down, so it does not outlast
    // the object it points to. What follows is static state that would otherwise reach the next
    // test.
    void TearDown() override
    {
        RunUILinks::mysteryBox.Reset();
        EngineFixture::TearDown();
        RunUILinks::popups.Reset();
        PopupManager::Instance = nullptr;
        HomeServices::Reset();
        Engine::UIAtlas::ClearCache();
        Engine::Screen::width = savedW_;
        Engine::Screen::height = savedH_;
        PlayerProfile::ResetStaticState();
    }

    // Enters the store the way the home screen does, by page name, instead of activating the panel
    // directly. The default page, "inapp", lands on the UPGRADES tab.
    void Open(std::string_view page = "inapp")
    {
        ASSERT_TRUE(HomeServices::Get().screens.store);
        HomeServices::Get().showStore(page);
        Frames(2);
    }
    StorePanelScript* InApp() const { return main->InAppStoreScreen.get(); }
    // UpgradesScreen is held as a plain object, so its script has to be looked up, while
    // InAppsScreen in Packs already refers to the script itself.
    SpecialsPanelScript* Specials() const
    {
        return InApp()->UpgradesScreen->GetComponent<SpecialsPanelScript>();
    }
    CoinsPanelScript* Packs() const { return InApp()->InAppsScreen.get(); }
    // The specials row bound to an element of the power-up or booster.
    StoreItemScript* RowFor(std::string_view prefix) const
    {
        // Single-use items are searched before upgrades and the first match wins. A result of null
        // means that no row carries the prefix, so callers should check it before use.
        for (const auto* list : {&Specials()->SingleUseItems, &Specials()->Upgrades}) {
            for (const auto& row : *list) {
                // An unset row, a row without an item and an item without an id all become an
                // empty string, which cannot match a non-empty prefix. rfind with position 0 looks
                // only at the start, so the prefix must open the id.
                const std::string id = row && row->item() ? row->item()->Id().value_or("") : "";
                if (id.rfind(prefix, 0) == 0) {
                    return row.get();
                }
            }
        }
        return nullptr;
    }
    // A row counts only if it and all its parents are active. The list's own tab must therefore be
    // open, or the count is zero even for filled rows.
    static int ShownRows(const std::vector<Engine::ObjectRef<StoreItemScript>>& rows)
    {
        int n = 0;
        for (const auto& row : rows) {
            n += row && row->gameObject()->activeInHierarchy() ? 1 : 0;
        }
        return n;
    }
    // Taps the middle of the object's collider: a rect at x 20 with width 500 is hit at x 270.
    // Move, press and release each get a frame of their own, so the interface sees three separate
    // states instead of only the last. The object itself must carry the collider, and whatever
    // lies on top at that point takes the tap.
    static void Tap(const GameObject* object)
    {
        const Engine::Rect r = object->GetComponent<Engine::UICollider>()->worldRect();
        Engine::Input::FeedMousePosition(Vector2(r.x + r.width / 2, r.y + r.height / 2));
        Frames(1);
        Engine::Input::FeedMouseButton(0, true);
        Frames(1);
        Engine::Input::FeedMouseButton(0, false);
        Frames(1);
    }
    // Each link is checked before it is followed, so the answer is simply false when there is no
    // popup manager or no alert.
    static bool AlertShowing()
    {
        PopupManager* popups = PopupManager::Instance;
        return popups && popups->PopupAlert && popups->PopupAlert->gameObject()->activeInHierarchy();
    }

    GameObject* panel = nullptr;
    MainStorePanelScript* main = nullptr;
    RecordingBox* box = nullptr;

private:
    int savedW_ = 0;
    int savedH_ = 0;
};

}  // namespace

TEST_F(StoreScreenAssemblyTest, ATappedRowBuysWithEnoughCoinsAndOpensTheShortfallWithout)
{
    // The panel is built closed, and this has to be checked before Open activates it.
    EXPECT_FALSE(panel->activeSelf());
    // One coin below the price of 2000, the nearest amount that must still be refused.
    PlayerProfile::SetCoins(1999);
    Open();
    StoreItemScript* headStart = RowFor("IGU-004");
    ASSERT_NE(headStart, nullptr);
    EXPECT_EQ(headStart->LocalPriceLabel->text(), "2000");

    Tap(headStart->gameObject());
    // An assertion that ends the test, because the next line reads through PopupAlert.
    ASSERT_TRUE(AlertShowing());
    EXPECT_EQ(PopupManager::Instance->PopupAlert->m_HeaderText->text(), "BUY COINS");
    EXPECT_EQ(PlayerProfile::Coins(), 1999);
    EXPECT_EQ(PlayerProfile::HeadStarts(), 0);
    // The alert is closed by hand and given a frame to go. Left open, it would lie over the row
    // and take the second tap.
    PopupManager::Instance->PopupAlert->gameObject()->SetActive(false);
    Frames(1);

    // 2500 less the price of 2000 leaves 500, and the head starts go from 0 to 1. Leaving change
    // shows that the price was taken and not the whole purse.
    PlayerProfile::SetCoins(2500);
    Tap(headStart->gameObject());
    EXPECT_FALSE(AlertShowing());
    EXPECT_EQ(PlayerProfile::Coins(), 500);
    EXPECT_EQ(PlayerProfile::HeadStarts(), 1);
    EXPECT_EQ(headStart->SimpleItemDescLabel->text().rfind("You have 1.", 0), 0u) << "the row follows the purchase";
}

TEST_F(StoreScreenAssemblyTest, AShippedCoinPackSellsForItsMirselsAndAMirselPackIsNeverCharged)
{
    // With 25 mirsels and no coins, the pack can only be paid for in mirsels: 25 less 20 leaves 5,
    // and all 10000 coins come from the pack.
    PlayerProfile::SetMirsels(25);
    PlayerProfile::SetCoins(0);
    Open("coins");
    ASSERT_FALSE(Packs()->AllItems.empty());
    StoreItemScript* sack = Packs()->AllItems.front().get();
    // Pins the first row to the pack whose price and contents are checked below, so a reordered
    // catalogue fails here and not with puzzling amounts.
    ASSERT_EQ(sack->item()->Id(), "IAC-010");
    EXPECT_EQ(sack->LocalPriceLabel->text(), "20");
    Tap(sack->gameObject());
    EXPECT_EQ(PlayerProfile::Mirsels(), 5);
    EXPECT_EQ(PlayerProfile::Coins(), 10000);

    Open("mirsels");
    // The row is fetched again because the coin and mirsel pages share their rows. After the
    // switch, sack may be this very row, now bound to a different pack.
    StoreItemScript* pinch = Packs()->AllItems.front().get();
    ASSERT_EQ(pinch->item()->Id(), "IAM-001");
    EXPECT_FALSE(pinch->LocalBuyButton->activeSelf()) << "a price in real money shows no button";
    Tap(pinch->gameObject());
    // Still the 5 left over from the coin pack, so the tap neither granted nor took any mirsels.
    EXPECT_EQ(PlayerProfile::Mirsels(), 5);
    EXPECT_FALSE(AlertShowing());
}

TEST_F(StoreScreenAssemblyTest, ABoughtMysteryBoxOpensAsAPaidBoxOnTheBoxJustBought)
{
    PlayerProfile::SetCoins(10000);
    // Starting with two boxes gives the order away: the recorded stock is 3 if the purchase was
    // added before the box opened, and would be 2 if it opened first. The coins go from 10000 to
    // 7500, a price of 2500.
    PlayerProfile::UpdateMysteryBoxes(2);
    Open();
    StoreItemScript* boxes = RowFor("IGU-007");
    ASSERT_NE(boxes, nullptr);
    Tap(boxes->gameObject());
    // Exactly one request is expected, and the test stops otherwise because the lines below read
    // the first record.
    ASSERT_EQ(box->opened.size(), 1u);
    EXPECT_EQ(box->opened[0].spinType, "paid");
    EXPECT_FALSE(box->opened[0].isChallenge);
    EXPECT_TRUE(box->opened[0].openOnce);
    EXPECT_EQ(box->opened[0].boxesHeld, 3) << "the box was in the stock before it opened";
    EXPECT_EQ(PlayerProfile::Coins(), 7500);
}

TEST_F(StoreScreenAssemblyTest, TheTabsSwapTheListsReusingThePackRows)
{
    Open();
    EXPECT_EQ(InApp()->HeaderLabel->text(), "UPGRADES");
    EXPECT_TRUE(InApp()->UpgradesScreen->activeInHierarchy());
    // The total is kept for the last check of this test. It is compared with the catalogues' sizes
    // and not a fixed number, so adding an item to a catalogue does not break the test.
    const std::size_t specials = Specials()->SingleUseItems.size() + Specials()->Upgrades.size();
    EXPECT_EQ(specials, Orvel::Store::Boosters().size() + Orvel::Store::PickupItems().size());

    Tap(InApp()->InAppStoreButton.get());
    EXPECT_EQ(InApp()->HeaderLabel->text(), "STORE");
    EXPECT_FALSE(InApp()->UpgradesScreen->activeInHierarchy());
    const int coinPacks = static_cast<int>(Orvel::Store::CoinStoreItems().size());
    // Counts visible rows and not the list's size, since the list may also hold hidden rows left
    // from the longer page.
    EXPECT_EQ(ShownRows(Packs()->AllItems), coinPacks);

    Tap(InApp()->DiamondsStoreButton.get());
    const int mirselPacks = static_cast<int>(Orvel::Store::MirselStoreItems().size());
    EXPECT_EQ(ShownRows(Packs()->AllItems), mirselPacks);
    // The larger page decides how many rows exist. With 6 coin packs and 4 mirsel packs, for
    // example, there would be 6 rows, of which 4 show on the mirsel page.
    EXPECT_EQ(Packs()->AllItems.size(), static_cast<std::size_t>(std::max(coinPacks, mirselPacks)))
        << "rows are made once and reused";
    Tap(InApp()->UpgradesButton.get());
    EXPECT_EQ(Specials()->SingleUseItems.size() + Specials()->Upgrades.size(), specials)
        << "showing the tab again makes no rows";
}

TEST_F(StoreScreenAssemblyTest, EveryRowIsAThumbsHeightAndHomeStepsBackBeforeItCloses)
{
    Open("coins");
    EXPECT_TRUE(InApp()->isInCoinStore());
    // Collider rects are in screen pixels, while the minimum height of 80 is in interface units,
    // so the height is multiplied by this factor. A row 45 pixels high at a factor of 2 counts as
    // 90 units. The side limits below stay in pixels, against the screen's width of 540.
    const float unitsPerPixel =
        panel->transform().root().gameObject()->GetComponent<Engine::UIRoot>()->pixelSizeAdjustment();
    for (const auto& row : Packs()->AllItems) {
        const Engine::Rect r = row->GetComponent<Engine::UICollider>()->worldRect();
        // The half unit allows for rounding in the layout.
        EXPECT_GE(r.height * unitsPerPixel, 80.0f - 0.5f);
        EXPECT_GE(r.x, 0.0f);
        EXPECT_LE(r.x + r.width, 540.0f);
    }
    // The first tap only changes the tab and the second closes the panel, so the state has to be
    // checked between the two.
    Tap(main->HomeButton.get());
    EXPECT_TRUE(panel->activeSelf()) << "from the packs, HOME goes back to UPGRADES";
    EXPECT_EQ(InApp()->HeaderLabel->text(), "UPGRADES");
    Tap(main->HomeButton.get());
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(StoreScreenAssemblyTest, EachTabDrawsOverTheWholeScreen)
{
    // The amounts are set before the store opens, so the pictures show a purse and a stock that
    // are not empty.
    PlayerProfile::SetCoins(2500);
    PlayerProfile::SetMirsels(12);
    PlayerProfile::SetHeadStarts(2);
    Open();
    Frames(30);
    const Engine::Image upgrades = GameTestSupport::DrawShot(Engine::Screen::width, Engine::Screen::height);
    // A missing picture ends the test here, before a pixel is read from it.
    ASSERT_GT(upgrades.width, 0);
    GameTestSupport::KeepShot(upgrades, "kodran-store-upgrades.png");
    // A price button is green where it stands, over its row.
    const Engine::Rect r = RowFor("IGU-004")->LocalBuyButton->GetComponent<Engine::UIWidget>()->worldRect();
    // Samples six pixels in from a corner of the button, away from its middle: a button at x 400
    // with width 100 is read at x 494.
    const Engine::Color32 buy = upgrades.GetPixel(static_cast<int>(r.x + r.width - 6), static_cast<int>(r.y + 6));
    // Green is compared with the other two channels and not with an exact colour, so a change of
    // shade does not fail the test.
    EXPECT_GT(buy.g, buy.r);
    EXPECT_GT(buy.g, buy.b);

    // The shortfall popup draws over the list it was opened from.
    PlayerProfile::SetCoins(10);
    // Ten coins are too few for this row, so the tap opens the shortfall popup instead of buying.
    Tap(RowFor("IGU-004")->gameObject());
    ASSERT_TRUE(AlertShowing());
    Frames(30);
    const Engine::Image shortfall = GameTestSupport::DrawShot(Engine::Screen::width, Engine::Screen::height);
    GameTestSupport::KeepShot(shortfall, "kodran-store-shortfall.png");
    // The same point as before, from the same rect, so the popup is the difference between the two
    // samples.
    const Engine::Color32 covered =
        shortfall.GetPixel(static_cast<int>(r.x + r.width - 6), static_cast<int>(r.y + 6));
    EXPECT_LT(covered.g, buy.g) << "the popup's dimming covers the price button";
    // The alert is closed and the coins restored, so the remaining pictures show the tabs
    // themselves.
    PopupManager::Instance->PopupAlert->gameObject()->SetActive(false);
    PlayerProfile::SetCoins(2500);

    for (const char* page : {"coins", "mirsels"}) {
        Open(page);
        Frames(30);
        const Engine::Image shot = GameTestSupport::DrawShot(Engine::Screen::width, Engine::Screen::height);
        GameTestSupport::KeepShot(shot, std::string("kodran-store-") + page + ".png");
    }
}

// The wardrobe screen sits on the same panel: its carousel and details over
// the shipped outfits, and a purchase that leaves the outfit worn.
TEST_F(StoreScreenAssemblyTest, TheWardrobeShowsEachOutfitsStateAndBuysWithCoins)
{
    ASSERT_TRUE(HomeServices::Get().screens.wardrobe);
    // The outfit is both owned and worn before the screen opens, so the carousel has a worn outfit
    // to come to rest on and its button reads "Selected".
    PlayerProfile::AddFeatureToInventory("IGC-001");
    PlayerProfile::SetCurrentOutfitId("IGC-001");
    PlayerProfile::SetCoins(5000);
    Open("me");
    Frames(120);  // the carousel springs to the outfit
    auto* me = main->MeStoreScreen->GetComponent<MeStorePanelScript>();
    WardRobeSwitcher* wardrobe = me->wRobeSwitcher.get();
    ASSERT_NE(wardrobe, nullptr);
    EXPECT_TRUE(wardrobe->gameObject()->activeInHierarchy());
    EXPECT_FALSE(InApp()->gameObject()->activeInHierarchy());
    // The carousel has one button for each outfit in the store, counted from the catalogue itself.
    EXPECT_EQ(wardrobe->OutfitButtonLists.size(), WardRobeManager::AllStoreOutfits().size());
    const std::string worn = PlayerProfile::CurrentOutfitId().value_or("");
    EXPECT_EQ(wardrobe->BuyButtonLabel->text(), "Selected") << worn;
    GameTestSupport::KeepShot(GameTestSupport::DrawShot(Engine::Screen::width, Engine::Screen::height),
                              "kodran-wardrobe-owned.png");

    // The store is already open here, and the same link moves the carousel to another outfit. This
    // one is locked behind a level, so the unlock text takes the place of the buy button.
    HomeServices::Get().showStoreItem("IGC-003");
    Frames(120);  // the carousel springs to the outfit
    EXPECT_EQ(wardrobe->SelectedOutfit->Id(), "IGC-003");
    EXPECT_FALSE(wardrobe->BuyButton->activeSelf());
    EXPECT_EQ(wardrobe->UnlockLabel->text(), "Complete Level 3\nto unlock");
    GameTestSupport::KeepShot(GameTestSupport::DrawShot(Engine::Screen::width, Engine::Screen::height),
                              "kodran-wardrobe-locked.png");

    HomeServices::Get().showStoreItem("IGC-002");
    Frames(120);  // the carousel springs to the outfit
    EXPECT_EQ(wardrobe->BuyButtonIconLabel->text(), "4000");
    // 5000 less 4000 leaves 1000. The one tap also puts the outfit on, with no second tap to
    // select it.
    Tap(wardrobe->BuyButton.get());
    EXPECT_EQ(PlayerProfile::Coins(), 1000);
    EXPECT_EQ(PlayerProfile::CurrentOutfitId(), "IGC-002");
    EXPECT_EQ(wardrobe->BuyButtonLabel->text(), "Selected");

    HomeServices::Get().showStoreItem("IGC-016");
    Frames(120);  // the carousel springs to the outfit
    EXPECT_TRUE(wardrobe->VideoIcon->activeSelf()) << "a video outfit shows the video mark";
    GameTestSupport::KeepShot(GameTestSupport::DrawShot(Engine::Screen::width, Engine::Screen::height),
                              "kodran-wardrobe-video.png");

    // From the wardrobe a single HOME tap closes the store, whereas from the packs it first goes
    // back to UPGRADES.
    Tap(main->HomeButton.get());
    EXPECT_FALSE(panel->activeSelf());
}

// An item link to a board (an offer's, a store row's) opens the wardrobe's
// boards tab on that board, whose buy button pays for it and rides it.
TEST_F(StoreScreenAssemblyTest, ABoardsLinkOpensTheBoardScreenOnItWhoseBuyButtonPaysAndRidesIt)
{
    HeroTemplate::RegisterHeroTemplate();  // the figures and the boards' looks
    // The board in use is a different one from the linked board, so finding IGF-001 selected shows
    // that the link chose it and not the player's current board.
    PlayerProfile::AddFeatureToInventory("IGF-009");
    PlayerProfile::SetCurrentBoardId("IGF-009");
    PlayerProfile::SetCoins(2000);
    HomeServices::Get().showStoreItem("IGF-001");
    Frames(120);  // the carousel springs to the board
    auto* me = main->MeStoreScreen->GetComponent<MeStorePanelScript>();
    BoardSwitcher* boards = me->bSwitcher.get();
    ASSERT_NE(boards, nullptr);
    EXPECT_TRUE(boards->gameObject()->activeInHierarchy());
    EXPECT_FALSE(me->wRobeSwitcher->gameObject()->activeInHierarchy());
    ASSERT_TRUE(boards->SelectedBoard);
    EXPECT_EQ(boards->SelectedBoard->Id(), "IGF-001");
    EXPECT_EQ(boards->BuyButtonLabel->text(), "1500");
    ASSERT_TRUE(boards->StorePlayerBoard) << "the wardrobe's figure rides the board on show";
    EXPECT_EQ(boards->StorePlayerBoard->m_Board()->Id(), "IGF-001");

    // 2000 less 1500 leaves 500. The price was read from BuyButtonLabel, but once the board is
    // ridden the state is read from SimpleButtonLabel.
    Tap(boards->BuyButton.get());
    EXPECT_EQ(PlayerProfile::Coins(), 500);
    EXPECT_EQ(PlayerProfile::CurrentBoardId(), "IGF-001");
    EXPECT_EQ(boards->SimpleButtonLabel->text(), "Selected");
}

// The unlocked-outfit popup the registry opens draws over the wardrobe's carousel.
TEST_F(StoreScreenAssemblyTest, TheUnlockedOutfitPopupOffersItsClaimOverTheWardrobe)
{
    OutfitPopupsAssembly::Build(panel->transform().parent()->gameObject());
    // Ads are made available and refreshed before the popup opens, with frames in between for the
    // refresh to finish, as the claim depends on a video.
    Orvel::Ads::AdManager::SetFill(true);
    Orvel::Ads::AdManager::RefreshAds();
    Frames(240);
    PlayerProfile::AddFeatureToInventory("IGC-001");
    PlayerProfile::SetCurrentOutfitId("IGC-001");
    // One view is already counted, which leaves a single video before the outfit can be claimed.
    PlayerProfile::SetAdWatchCount("IGC-016", 1);
    Open("me");
    Frames(60);
    PopupManager::Instance->ShowCharacterUnlock("IGC-016");
    Frames(10);
    const Engine::Image shot = GameTestSupport::DrawShot(Engine::Screen::width, Engine::Screen::height);
    GameTestSupport::KeepShot(shot, "kodran-unlocked-outfit.png");
    // The search starts at the UI root, the panel's parent, and includes inactive objects. A popup
    // that exists but stayed closed then fails on its own check below and is not reported as
    // missing.
    auto* popup = panel->transform().parent()->gameObject()->GetComponentInChildren<UnlockedCharacterDisplay>(true);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    EXPECT_TRUE(popup->ClaimButton->activeSelf()) << "one video left: this one claims it";
    EXPECT_EQ(popup->SkipButtonLabel->text(), "Skip");
    // The ad manager's state is static and TearDown does not reset it, so this test does so
    // itself.
    Orvel::Ads::AdManager::ResetForTests();
}

// The map's level-up names the outfit its level unlocks; the game hands it
// to the registry's unlocked-outfit popup.
TEST_F(StoreScreenAssemblyTest, TheOutfitALevelUnlocksIsOfferedFromTheMapThroughTheRegistry)
{
    OutfitPopupsAssembly::Build(panel->transform().parent()->gameObject());
    // The map's outfit seams have to be wired before they are read, and the assertion below
    // confirms that both are set before either is called.
    WardrobeWiring::Wire();
    const MapServices& map = MapServices::Get();
    ASSERT_TRUE(map.outfitByLevel && map.showCharacterUnlock);
    const auto unlocked = map.outfitByLevel(3);
    ASSERT_TRUE(unlocked.has_value());
    // The expected name comes from the catalogue by the id the map returned, so the test holds
    // whichever outfit level 3 unlocks.
    const auto outfit = WardRobeManager::GetOutfitById(unlocked->id);
    ASSERT_NE(outfit, nullptr);

    map.showCharacterUnlock(*unlocked);
    Frames(10);
    const Engine::Image shot = GameTestSupport::DrawShot(Engine::Screen::width, Engine::Screen::height);
    GameTestSupport::KeepShot(shot, "kodran-level-unlock.png");
    auto* popup = panel->transform().parent()->gameObject()->GetComponentInChildren<UnlockedCharacterDisplay>(true);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    EXPECT_EQ(popup->CharacterName->text(), outfit->Name());
    // The fixture resets the home seams but not the map's, so they are cleared here.
    MapServices::Reset();
}

// Android's back key (Escape here) does what HOME does.
TEST_F(StoreScreenAssemblyTest, TheBackKeyStepsBackFromThePacksAndThenClosesTheStore)
{
    // Press and release each get a frame, so two calls count as two separate key presses and not
    // one long hold.
    auto pressBack = [this] {
        Engine::Input::FeedKey(Engine::KeyCode::Escape, true);
        Frames(1);
        Engine::Input::FeedKey(Engine::KeyCode::Escape, false);
        Frames(1);
    };
    Open("coins");
    ASSERT_TRUE(InApp()->isInCoinStore());
    pressBack();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(InApp()->HeaderLabel->text(), "UPGRADES");
    pressBack();
    EXPECT_FALSE(panel->activeSelf());
}
