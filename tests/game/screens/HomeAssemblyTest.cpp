// The home screen as the game builds it: on a tall phone every shown button
// sits on the screen apart from the others, play is big enough for a thumb,
// and a real tap on play leaves the home and asks for the run.

#include "game/screens/HomeAssembly.h"

#include "ui/frontend/home/HomeServices.h"
#include "ui/frontend/home/MainPanelScript.h"

#include "framework/storage/LocalStorage.h"
#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"
#include "platform/widgets/UICamera.h"
#include "platform/widgets/UIRoot.h"
#include "platform/widgets/UIWidget.h"
#include "profile/PlayerProfile.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class HomeAssemblyTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        LocalStorage::Instance().DeleteAll();
        PlayerProfile::ResetStaticState();
        HomeServices::Reset();
        savedW_ = Engine::Screen::width;
        savedH_ = Engine::Screen::height;
        Engine::Screen::width = 540;
        Engine::Screen::height = 960;
        Engine::UIRoot::SetSafeInsets(0, 0, 0, 0);
        Engine::UICamera::Reset();
        auto* uiRoot = Engine::GameObject::Create("UI Root");
        uiRoot->AddComponent<Engine::UIRoot>();
        panel = HomeAssembly::Build(uiRoot);
        home = panel->GetComponent<MainPanelScript>();
        Frames(2);
    }
    void TearDown() override
    {
        RunUILinks::home.Reset();
        MainPanelScript::instance = nullptr;
        HomeServices::Reset();
        EngineFixture::TearDown();
        Engine::Screen::width = savedW_;
        Engine::Screen::height = savedH_;
        PlayerProfile::ResetStaticState();
    }

    struct Box {
        std::string name;
        float l, b, r, t;
    };
    static Box BoxOf(const Engine::GameObject* go)
    {
        const auto c = go->GetComponent<Engine::UIWidget>()->worldCorners();
        return {go->name(), c[0].x, c[0].y, c[2].x, c[2].y};
    }

    Engine::GameObject* panel = nullptr;
    MainPanelScript* home = nullptr;
    int savedW_ = 0;
    int savedH_ = 0;
};

}  // namespace

TEST_F(HomeAssemblyTest, OnATallPhoneTheShownButtonsFitTheScreenApartAndPlayTakesAThumb)
{
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(RunUILinks::home.get(), home);
    const Engine::UIWidget* play = home->StartButton->GetComponent<Engine::UIWidget>();
    EXPECT_GE(play->width(), 120);
    EXPECT_GE(play->height(), 120);

    std::vector<Box> shown;
    for (const char* name : {"StartButton", "SettingsButton", "StoryButton", "Title", "CoinCounter",
                             "MirselCounter", "FreeVideoButton"}) {
        const Engine::Transform* found = panel->transform().Find(name);
        const Engine::GameObject* go = found ? found->gameObject() : nullptr;
        ASSERT_NE(go, nullptr) << name;
        if (go->activeInHierarchy()) {
            shown.push_back(BoxOf(go));
        }
    }
    for (const Box& a : shown) {
        EXPECT_GE(a.l, 0.0f) << a.name;
        EXPECT_GE(a.b, 0.0f) << a.name;
        EXPECT_LE(a.r, 540.0f) << a.name;
        EXPECT_LE(a.t, 960.0f) << a.name;
        for (const Box& o : shown) {
            if (&a != &o) {
                const bool apart = a.r <= o.l || o.r <= a.l || a.t <= o.b || o.t <= a.b;
                EXPECT_TRUE(apart) << a.name << " overlaps " << o.name;
            }
        }
    }
}

TEST_F(HomeAssemblyTest, ATapOnPlayOpensTheLevelMap)
{
    ASSERT_TRUE(HomeServices::Get().showMap) << "the game fills the map seam";
    int maps = 0;
    HomeServices::Get().showMap = [&](bool) { ++maps; };
    const Box play = BoxOf(home->StartButton.get());
    Engine::Input::FeedMousePosition({(play.l + play.r) / 2.0f, (play.b + play.t) / 2.0f});
    Engine::Input::FeedMouseButton(0, true);
    Frames(1);
    Engine::Input::FeedMouseButton(0, false);
    Frames(1);
    EXPECT_EQ(maps, 1);
    EXPECT_FALSE(home->StartButton->activeSelf()) << "the home's buttons make way for the map";
}

TEST_F(HomeAssemblyTest, WithoutTheMapATapOnPlayLeavesTheHomeAndAsksForTheRun)
{
    HomeServices::Get().showMap = nullptr;
    int plays = 0;
    HomeServices::Get().playRequested = [&] { ++plays; };
    const Box play = BoxOf(home->StartButton.get());
    Engine::Input::FeedMousePosition({(play.l + play.r) / 2.0f, (play.b + play.t) / 2.0f});
    Engine::Input::FeedMouseButton(0, true);
    Frames(1);
    Engine::Input::FeedMouseButton(0, false);
    Frames(1);
    EXPECT_TRUE(home->ShouldMoveOutTrain);
    Frames(60);
    EXPECT_EQ(plays, 1);
    EXPECT_FALSE(panel->activeSelf());
}
