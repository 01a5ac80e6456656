// The login calendar as the game builds it: the home's calendar button opens
// the panel on a tall phone, the day's cells and buttons sit inside the
// screen, a real tap on CLAIM pays the first day's coins, and the video of
// a video claim covers the whole screen, days and all.

#include "game/screens/CalendarAssembly.h"
#include "game/screens/HomeAssembly.h"
#include "game/screens/PopupAssembly.h"

#include "missions/events/CalendarScript.h"
#include "missions/events/DailyRewardManager.h"
#include "ui/frontend/AndroidBackKeyManager.h"
#include "ui/frontend/PopupManager.h"
#include "ui/frontend/home/HomeServices.h"
#include "ui/frontend/home/MainPanelScript.h"

#include "ads/AdManager.h"
#include "ads/LocalVideoAd.h"
#include "framework/storage/LocalStorage.h"
#include "framework/util/Util.h"
#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Renderer2D.h"
#include "platform/render/Textures.h"
#include "platform/widgets/UICamera.h"
#include "platform/widgets/UIRoot.h"
#include "platform/widgets/UIWidget.h"
#include "profile/PlayerProfile.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

namespace M = Orvel::QuormKodran::Missions;

// Builds the home, the popups and the calendar under one UI root on a 540 by 960 screen, with
// storage and profile emptied first. The tests tap through the input system at the centre of a
// widget's box, then check the panel, the profile or the drawn pixels. World corners serve
// directly as mouse positions and pixel coordinates, so screen size, zero insets and render target
// size have to agree. Profile, ads, links and screen size are shared between tests, hence the long
// TearDown.
class CalendarAssemblyTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // Storage is wiped before the profile's static state is reset, so anything the profile
        // loads afterwards comes from an empty store and no coins or claimed days carry over.
        LocalStorage::Instance().DeleteAll();
        PlayerProfile::ResetStaticState();
        PlayerProfile::SetShouldShowTutorial(false);
        HomeServices::Reset();
        PopupManager::Instance = nullptr;
        savedW_ = Engine::Screen::width;
        savedH_ = Engine::Screen::height;
        Engine::Screen::width = 540;
        Engine::Screen::height = 960;
        // With no insets the whole screen is usable, which is what the limits in ExpectOnScreen
        // assume.
        Engine::UIRoot::SetSafeInsets(0, 0, 0, 0);
        Engine::UICamera::Reset();
        auto* uiRoot = Engine::GameObject::Create("UI Root");
        uiRoot->AddComponent<Engine::UIRoot>();
        home = HomeAssembly::Build(uiRoot)->GetComponent<MainPanelScript>();
        BuildPopups(uiRoot);
        panel = CalendarAssembly::Build(uiRoot);
        Frames(2);
    }
    void TearDown() override
    {
        Engine::Textures::Clear();
        EngineFixture::TearDown();
        Orvel::Ads::AdManager::ResetForTests();
        AndroidBackKeyManager::ClearStack();
        RunUILinks::home.Reset();
        RunUILinks::popups.Reset();
        MainPanelScript::instance = nullptr;
        PopupManager::Instance = nullptr;
        HomeServices::Reset();
        Engine::Screen::width = savedW_;
        Engine::Screen::height = savedH_;
        PlayerProfile::ResetStaticState();
    }

    struct Box {
        float l, b, r, t;
    };
    // Corner 0 is the lower left and corner 2 the upper right, with y growing upwards, so these
    // two give all four edges.
    static Box BoxOf(const Engine::GameObject* go)
    {
        const auto c = go->GetComponent<Engine::UIWidget>()->worldCorners();
        return {c[0].x, c[0].y, c[2].x, c[2].y};
    }
    // The pointer is placed before the button goes down, so the press lands on the widget's
    // centre; a box from 100 to 200 across is tapped at 150. Press and release get a frame each.
    // Unlike a direct call of the handler, this needs the widget to be reachable at that point.
    static void TapOn(const Engine::GameObject* go)
    {
        const Box box = BoxOf(go);
        Engine::Input::FeedMousePosition({(box.l + box.r) / 2.0f, (box.b + box.t) / 2.0f});
        Engine::Input::FeedMouseButton(0, true);
        Frames(1);
        Engine::Input::FeedMouseButton(0, false);
        Frames(1);
    }
    // The limits are inclusive, so a widget may touch the edge. They repeat the size set in SetUp
    // and must change along with it.
    static void ExpectOnScreen(const Engine::GameObject* go)
    {
        const Box box = BoxOf(go);
        EXPECT_GE(box.l, 0.0f) << go->name();
        EXPECT_GE(box.b, 0.0f) << go->name();
        EXPECT_LE(box.r, 540.0f) << go->name();
        EXPECT_LE(box.t, 960.0f) << go->name();
    }

    MainPanelScript* home = nullptr;
    Engine::GameObject* panel = nullptr;
    int savedW_ = 0;
    int savedH_ = 0;
};

}  // namespace

TEST_F(CalendarAssemblyTest, TheCalendarButtonOpensThePanelAndAClaimPaysTheFirstDaysCoins)
{
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(home->CalendarButton->activeInHierarchy());
    // Checked before the tap, so that the open panel afterwards is the tap's doing.
    ASSERT_FALSE(panel->activeSelf());
    TapOn(home->CalendarButton.get());
    ASSERT_TRUE(panel->activeSelf()) << "the home's button opens the calendar";
    Frames(20);

    auto* calendar = panel->GetComponent<M::CalendarScript>();
    ASSERT_NE(calendar, nullptr);
    ASSERT_FALSE(calendar->ItemList.empty());
    for (const auto& cell : calendar->ItemList) {
        ExpectOnScreen(cell->gameObject());
    }
    ExpectOnScreen(calendar->ClaimButton.get());
    ASSERT_NE(calendar->Selected(), nullptr);
    ASSERT_EQ(calendar->Selected()->Day(), 1);
    // Balance and reward are both read before the claim, because claiming may move the selection
    // to another day. With 100 coins and a reward of 50, the balance must then be 150.
    const int coins = PlayerProfile::Coins();
    const int dayCoins = calendar->Selected()->Quantity();
    EXPECT_GT(dayCoins, 0);

    TapOn(calendar->ClaimButton.get());
    EXPECT_EQ(PlayerProfile::Coins(), coins + dayCoins);
    EXPECT_EQ(PlayerProfile::LastClaimedDay(), 1);
    EXPECT_EQ(calendar->ItemList.front()->DayLabel->text(), "Claimed");
    EXPECT_TRUE(panel->activeSelf()) << "one claim leaves the video claim of the next day open";
}

TEST_F(CalendarAssemblyTest, TheDailyRewardButtonShowsItsCountdown)
{
    ASSERT_TRUE(home->DailyRewardButton->activeInHierarchy());
    auto* manager = home->DailyRewardButton->GetComponent<M::DailyRewardManager>();
    ASSERT_NE(manager, nullptr);
    // The static instance must be the manager on this home's button, not one from an earlier
    // build.
    EXPECT_EQ(M::DailyRewardManager::Instance, manager);
    EXPECT_GT(PlayerProfile::DailyRewardTime(), 0) << "the first showing starts the countdown";
    ASSERT_TRUE(manager->rewardTimer);
    EXPECT_NE(manager->rewardTimer->displayLabel->text(), "");
}

TEST_F(CalendarAssemblyTest, TheVideoOfAVideoClaimCoversEveryDay)
{
    // Connection and fill are in place before RefreshAds runs, so the request it makes meets both.
    // The wait after it counts the load time at 60 frames a second plus 10 spare frames: 130 for a
    // load of 2 seconds.
    Orvel::Util::IsInternetReachable(true);
    Orvel::Ads::AdManager::SetFill(true);
    Orvel::Ads::AdManager::RefreshAds();
    Frames(static_cast<int>(Orvel::Ads::LocalVideoAd::kLoadSeconds * 60.0f) + 10);
    TapOn(home->CalendarButton.get());
    Frames(20);
    auto* calendar = panel->GetComponent<M::CalendarScript>();
    ASSERT_NE(calendar, nullptr);
    ASSERT_TRUE(calendar->WatchAdButton->activeInHierarchy());
    TapOn(calendar->WatchAdButton.get());
    Frames(10);
    // The first half guards the second: showing() is asked only once an ad exists.
    ASSERT_TRUE(Orvel::Ads::LocalVideoAd::Existing() && Orvel::Ads::LocalVideoAd::Existing()->showing());

    // Drawn at the same size as the screen, so a cell's box can index the pixels without scaling.
    auto target = Engine::RenderTarget::CreateOffscreen(540, 960);
    ASSERT_NE(target, nullptr);
    Engine::Renderer2D r2d(*target);
    target->BeginFrame(Engine::Color::black());
    Engine::RenderSystem::Get().RenderTo(*target, r2d);
    const Engine::Image img = target->ReadPixels();
    // Where each day's coloured tile would show there is only the video's
    // black and white.
    for (const auto& cell : calendar->ItemList) {
        const Box box = BoxOf(cell->gameObject());
        const Engine::Color32 c =
            img.GetPixel(static_cast<int>((box.l + box.r) / 2.0f), static_cast<int>((box.b + box.t) / 2.0f));
        // The gap between the strongest and weakest channel tells colour from grey. A tile of 200,
        // 120, 40 gives 160 and fails, while a near grey of 128, 130, 127 gives 3 and passes. The
        // limit of 16 leaves room for a slight tint.
        const int spread = std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b});
        EXPECT_LT(spread, 16) << cell->gameObject()->name() << ": " << int(c.r) << "," << int(c.g) << "," << int(c.b);
    }
}

