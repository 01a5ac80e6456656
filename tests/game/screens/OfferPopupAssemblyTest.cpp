// The special offers in the booted game: after a third lost run the home
// shows the current offer's button with its countdown, a tap opens the
// popup on that offer, and its action closes it while the store is absent.

#include "game/screens/OfferPopupAssembly.h"

#include "economy/boards/Board.h"
#include "economy/boards/BoardSwitcher.h"
#include "economy/offers/SpecialOfferManager.h"
#include "economy/store/MainStorePanelScript.h"
#include "economy/wardrobe/MeStorePanelScript.h"
#include "economy/wardrobe/Outfit.h"
#include "economy/wardrobe/WardRobeSwitcher.h"
#include "economy/offers/SpecialOffersUI.h"
#include "framework/storage/LocalStorage.h"
#include "platform/engine/GameObject.h"
#include "profile/PlayerProfile.h"
#include "ui/frontend/home/MainPanelScript.h"

#include "game/support/BootedGame.h"

#include <gtest/gtest.h>

namespace {

class OfferPopupAssemblyTest : public GameTestSupport::BootedGameTest {
protected:
    void SetUp() override
    {
        // Offers read by an earlier home without the game's script types
        // stay hidden: start from the game's own, unread.
        SpecialOfferManager::Instance()->Clear();
        BootedGameTest::SetUp();
    }
    void TearDown() override
    {
        BootedGameTest::TearDown();
        SpecialOfferManager::Instance()->Clear();
    }
};

// Found only while it shows.
SpecialOffersUI* Popup() { return Engine::GameObject::FindObjectOfType<SpecialOffersUI>(); }

}  // namespace

TEST_F(OfferPopupAssemblyTest, AfterThreeDeathsTheHomeShowsTheCurrentOfferAndATapOpensIt)
{
    MainPanelScript* home = MainPanelScript::instance;
    ASSERT_NE(home, nullptr);
    EXPECT_FALSE(home->FrisbeeOfferButton->activeSelf());
    EXPECT_FALSE(home->CharacterOfferButton->activeSelf());

    // The third death comes in a run; the home reloads frames later.
    PlayerProfile::SetDeathsTotal(3);
    Frames(1);
    home->ReloadMainMenu();
    Frames(2);

    const auto offer = SpecialOfferManager::CurrentOffer();
    ASSERT_TRUE(offer);
    const bool character = offer->ContentType() == "character";
    Engine::GameObject* button = character ? home->CharacterOfferButton.get() : home->FrisbeeOfferButton.get();
    Engine::UILabel* timer =
        character ? home->CharacterOfferButtonTimerLabel.get() : home->FrisbeeOfferButtonTimerLabel.get();
    EXPECT_TRUE(button->activeInHierarchy());
    EXPECT_EQ(timer->text().size(), 8u) << timer->text();
    EXPECT_TRUE(LocalStorage::Instance().HasKey("Exp:" + *offer->Id()));

    home->OffersButtonTapped();
    SpecialOffersUI* popup = Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->gameObject()->activeInHierarchy());
    EXPECT_EQ(popup->CurrentOffer, offer);
    EXPECT_EQ(popup->HeaderLabel->text(), offer->Fields().Title().value_or(""));
    Frames(1);
    EXPECT_EQ(popup->TimerLabel->text().size(), 8u);

    popup->ActionButtonTapped();
    EXPECT_FALSE(popup->gameObject()->activeInHierarchy());
    Frames(30);  // the carousel turns to the item once it can snap
    EXPECT_EQ(GameManager::instance->m_GameState, GameState::Store) << "the action opens the store at the item";
    ASSERT_NE(MainStorePanelScript::instance, nullptr);
    EXPECT_TRUE(MainStorePanelScript::instance->MeStoreScreen->activeInHierarchy());
    if (character) {
        const auto* me = MainStorePanelScript::instance->MeStoreScreen->GetComponent<MeStorePanelScript>();
        ASSERT_TRUE(me->wRobeSwitcher->SelectedOutfit);
        EXPECT_EQ(me->wRobeSwitcher->SelectedOutfit->Id(), offer->StoreTargetId());
    }
}

// The board deal, once its board is open on the map: the popup's action
// opens the board screen on it, whose buy button charges the deal's price
// once and gives the board to ride.
TEST_F(OfferPopupAssemblyTest, TheBoardDealsActionOpensItsBoardWhichIsPaidForOnceAndRidden)
{
    MainPanelScript* home = MainPanelScript::instance;
    ASSERT_NE(home, nullptr);
    // The outfit deal and the evening bundle out of the way, whatever the hour.
    PlayerProfile::AddFeatureToInventory("IGC-004");
    PlayerProfile::AddFeatureToInventory("SPL-003");
    PlayerProfile::SetLevelComplete(4);
    PlayerProfile::SetDeathsTotal(3);
    PlayerProfile::SetCoins(5000);
    Frames(1);
    home->ReloadMainMenu();
    Frames(2);
    const auto offer = SpecialOfferManager::CurrentOffer();
    ASSERT_TRUE(offer);
    ASSERT_EQ(offer->ContentType(), "frisbee");
    const std::string board = offer->StoreTargetId();
    ASSERT_FALSE(PlayerProfile::IsPurchased(board));
    EXPECT_TRUE(home->FrisbeeOfferButton->activeInHierarchy());

    home->OffersButtonTapped();
    SpecialOffersUI* popup = Popup();
    ASSERT_NE(popup, nullptr);
    popup->ActionButtonTapped();
    Frames(120);  // the carousel springs to the board
    ASSERT_NE(MainStorePanelScript::instance, nullptr);
    auto* me = MainStorePanelScript::instance->MeStoreScreen->GetComponent<MeStorePanelScript>();
    BoardSwitcher* boards = me->bSwitcher.get();
    ASSERT_NE(boards, nullptr);
    EXPECT_TRUE(boards->gameObject()->activeInHierarchy());
    ASSERT_TRUE(boards->SelectedBoard);
    EXPECT_EQ(boards->SelectedBoard->Id(), board);
    EXPECT_TRUE(boards->BuyButton->activeInHierarchy());
    EXPECT_TRUE(boards->OnSaleSprite->activeInHierarchy());
    const int price = static_cast<int>(offer->Cost());
    EXPECT_EQ(boards->BuyButtonLabel->text(), std::to_string(price));

    boards->PurchaseButtonTapped();
    boards->PurchaseButtonTapped();
    Frames(2);
    EXPECT_EQ(PlayerProfile::Coins(), 5000 - price) << "charged once, at the deal's price";
    EXPECT_TRUE(PlayerProfile::IsPurchased(board));
    EXPECT_EQ(PlayerProfile::CurrentBoardId(), board);
    EXPECT_TRUE(PlayerProfile::IsPurchased(offer->Id().value_or("")));
}
