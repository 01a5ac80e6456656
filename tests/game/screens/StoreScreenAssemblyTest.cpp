// The store screen as the game builds it, over the shipped catalogues and
// driven through the pointer: a BUY with enough coins buys the upgrade, one
// without opens the not-enough-coins alert and changes nothing, and a bought
// mystery box opens at once as a paid box without taking one of the
// player's own. A picture is kept for a look (KODRAN_SCREENSHOT names it).

#include "game/screens/PopupAssembly.h"
#include "game/support/ScreenShot.h"
#include "game/screens/StoreScreenAssembly.h"

#include "economy/store/Store.h"
#include "ui/frontend/PopupManager.h"
#include "ui/frontend/PopupScript.h"
#include "ui/frontend/home/HomeServices.h"
#include "ui/run/RunUILinks.h"

#include "framework/storage/LocalStorage.h"
#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Renderer2D.h"
#include "platform/widgets/UIAtlas.h"
#include "platform/widgets/UICamera.h"
#include "platform/widgets/UICollider.h"
#include "platform/widgets/UIRoot.h"
#include "profile/Pickup.h"
#include "profile/PlayerProfile.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

namespace {

using Engine::GameObject;
using Engine::Vector2;
using StoreScreenAssembly::StoreScreenScript;

class RecordingBox : public Engine::Component, public IRunMysteryBox {
public:
    bool IsShowing() const override { return false; }
    void ShowMysterybox(std::string_view spinType, bool isChallenge, bool openOnce) override
    {
        opened.push_back({std::string(spinType), isChallenge, openOnce, PlayerProfile::MysteryBox()});
    }
    struct Opened {
        std::string spinType;
        bool isChallenge, openOnce;
        int boxesHeld;
    };
    std::vector<Opened> opened;
};

class StoreScreenAssemblyTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        savedW_ = Engine::Screen::width;
        savedH_ = Engine::Screen::height;
        Engine::Screen::width = 540;
        Engine::Screen::height = 960;
        LocalStorage::Instance().DeleteAll();
        PlayerProfile::ResetStaticState();
        PopupManager::Instance = nullptr;
        HomeServices::Reset();
        Engine::UIRoot::SetSafeInsets(0, 0, 0, 0);
        Engine::UICamera::Reset();
        Engine::UICamera::pick3D = nullptr;
        GameObject* uiRoot = GameObject::Create("UI Root");
        uiRoot->AddComponent<Engine::UIRoot>();
        BuildPopups(uiRoot);
        panel = StoreScreenAssembly::Build(uiRoot);
        StoreScreenAssembly::FillHomeSeams(HomeServices::Get(), panel);
        script = panel->GetComponent<StoreScreenScript>();
        box = GameObject::Create("Box")->AddComponent<RecordingBox>();
        RunUILinks::mysteryBox.Set(box, box);
    }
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

    void Open()
    {
        ASSERT_TRUE(HomeServices::Get().screens.store);
        HomeServices::Get().showStore("inapp");
        Frames(2);
    }
    const StoreScreenScript::Row* RowFor(std::string_view id) const
    {
        for (const auto& row : script->rows) {
            if (row.id == id) {
                return &row;
            }
        }
        return nullptr;
    }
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
    static bool AlertShowing()
    {
        PopupManager* popups = PopupManager::Instance;
        return popups && popups->PopupAlert && popups->PopupAlert->gameObject()->activeInHierarchy();
    }

    GameObject* panel = nullptr;
    StoreScreenScript* script = nullptr;
    RecordingBox* box = nullptr;

private:
    int savedW_ = 0;
    int savedH_ = 0;
};

}  // namespace

TEST_F(StoreScreenAssemblyTest, ABuyWithEnoughCoinsUpgradesAndOneWithoutIsRefusedWithTheAlert)
{
    EXPECT_FALSE(panel->activeSelf());
    PlayerProfile::SetCoins(499);
    Open();
    const auto* jetpack = RowFor("IGU-006-00");
    ASSERT_NE(jetpack, nullptr);
    EXPECT_EQ(jetpack->detail->text(), "LEVEL 0");
    EXPECT_EQ(jetpack->price->text(), "500 coins");

    Tap(jetpack->buy.get());
    EXPECT_TRUE(AlertShowing());
    EXPECT_EQ(PlayerProfile::Coins(), 499);
    EXPECT_FALSE(PlayerProfile::IsPurchased("IGU-006-1"));
    PopupManager::Instance->PopupAlert->gameObject()->SetActive(false);
    Frames(1);

    PlayerProfile::SetCoins(2000);
    Tap(jetpack->buy.get());
    EXPECT_FALSE(AlertShowing());
    EXPECT_EQ(PlayerProfile::Coins(), 1500);
    EXPECT_TRUE(PlayerProfile::IsPurchased("IGU-006-1"));
    EXPECT_EQ(jetpack->detail->text(), "LEVEL 1") << "the row follows the purchase";
    EXPECT_EQ(jetpack->price->text(), "1500 coins");
}

TEST_F(StoreScreenAssemblyTest, ABoughtMysteryBoxOpensAsAPaidBoxOnTheBoxJustBought)
{
    PlayerProfile::SetCoins(10000);
    PlayerProfile::UpdateMysteryBoxes(2);
    Open();
    const auto* boxes = RowFor("IGU-007");
    ASSERT_NE(boxes, nullptr);
    EXPECT_EQ(boxes->detail->text(), "HELD 2");
    Tap(boxes->buy.get());
    ASSERT_EQ(box->opened.size(), 1u);
    EXPECT_EQ(box->opened[0].spinType, "paid");
    EXPECT_FALSE(box->opened[0].isChallenge);
    EXPECT_TRUE(box->opened[0].openOnce);
    EXPECT_EQ(box->opened[0].boxesHeld, 3) << "the box was in the stock before it opened";
    EXPECT_EQ(PlayerProfile::Coins(), 7500);

    // The box popup spends it and says so; the row follows.
    PlayerProfile::UpdateMysteryBoxes(-1);
    Orvel::MessageBroker::Publish("//myb/myb_open");
    EXPECT_EQ(boxes->detail->text(), "HELD 2");
}

TEST_F(StoreScreenAssemblyTest, EveryRowIsAThumbsHeightAndHomeClosesThePanel)
{
    Open();
    ASSERT_GE(script->rows.size(), 7u) << "three power-ups and four boosters";
    const float unitsPerPixel =
        panel->transform().root().gameObject()->GetComponent<Engine::UIRoot>()->pixelSizeAdjustment();
    for (const auto& row : script->rows) {
        SCOPED_TRACE(row.id);
        const Engine::Rect r = row.buy->GetComponent<Engine::UICollider>()->worldRect();
        EXPECT_GE(r.height * unitsPerPixel, 80.0f - 0.5f);
        EXPECT_GE(r.y, 0.0f);
        EXPECT_LE(r.y + r.height, 960.0f);
    }
    Tap(script->homeButton.get());
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(StoreScreenAssemblyTest, ThePanelDrawsOverTheWholeScreen)
{
    PlayerProfile::SetCoins(2500);
    Open();
    const Engine::Image img = GameTestSupport::DrawShot(Engine::Screen::width, Engine::Screen::height);
    ASSERT_GT(img.width, 0);
    GameTestSupport::KeepShot(img, "kodran-store-look.png");

    // The BUY buttons are green where they stand.
    const Engine::Rect r = script->rows.front().buy->GetComponent<Engine::UICollider>()->worldRect();
    const Engine::Color32 buy = img.GetPixel(static_cast<int>(r.x + 8), static_cast<int>(r.y + 8));
    EXPECT_GT(buy.g, buy.r);
}
