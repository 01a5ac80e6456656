// The ad prompts as the scene builds them (game/screens/AdPromptAssembly):
// the registry opens the scene's watch-ad prompt, the back key closes it and
// its opener hears false; the partner popup opens only by the scene and the
// back key closes it too. Both are drawn for a look at 540 by 960.

#include "game/screens/PopupAssembly.h"

#include "ads/local/VelvoNativeAdPopupScript.h"
#include "ads/local/WatchAdScript.h"
#include "game/support/ScreenShot.h"
#include "ui/frontend/AndroidBackKeyManager.h"
#include "ui/frontend/PopupManager.h"

#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"
#include "platform/engine/World.h"
#include "platform/widgets/UIAtlas.h"
#include "platform/widgets/UIRoot.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Builds the popups under a fresh UI root on a 540 by 960 screen, opens each ad prompt and closes
// it with a simulated Escape key. SetUp takes the PopupManager that BuildPopups leaves in the
// static instance, and the tests reach the prompts through it or by searching the world. Screen
// size, back-key stack and popup links are shared state, which TearDown puts back or clears.
class AdPromptAssemblyTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        savedW_ = Engine::Screen::width;
        savedH_ = Engine::Screen::height;
        Engine::Screen::width = 540;
        Engine::Screen::height = 960;
        // Cleared first, so that the instance read after BuildPopups can't be one left by an
        // earlier test.
        PopupManager::Instance = nullptr;
        auto* uiRoot = Engine::GameObject::Create("UI Root");
        uiRoot->AddComponent<Engine::UIRoot>();
        BuildPopups(uiRoot);
        popups = PopupManager::Instance;
    }
    void TearDown() override
    {
        // The engine goes down before the statics are cleared, so anything its objects write to
        // them on the way out is cleared too.
        EngineFixture::TearDown();
        AndroidBackKeyManager::ClearStack();
        RunUILinks::popups.Reset();
        PopupManager::Instance = nullptr;
        Engine::UIAtlas::ClearCache();
        Engine::Screen::width = savedW_;
        Engine::Screen::height = savedH_;
    }
    // The press and the release each get a frame of their own, and the key is up again when this
    // returns.
    static void PressBack()
    {
        Engine::Input::FeedKey(Engine::KeyCode::Escape, true);
        Frames(1);
        Engine::Input::FeedKey(Engine::KeyCode::Escape, false);
        Frames(1);
    }
    // An image of zero width writes no file and fails nothing, so the tests also run where no
    // picture can be drawn.
    static void Keep(const char* file)
    {
        Engine::Image img = GameTestSupport::DrawShot(540, 960);
        if (img.width > 0) {
            GameTestSupport::KeepShot(img, file);
        }
    }
    PopupManager* popups = nullptr;
    int savedW_ = 0;
    int savedH_ = 0;
};

TEST_F(AdPromptAssemblyTest, TheRegistryOpensTheScenesPromptAndTheBackKeyClosesItUnwatched)
{
    ASSERT_NE(popups, nullptr);
    Orvel::Ads::WatchAdScript* prompt = popups->watchAdPopup.get();
    ASSERT_NE(prompt, nullptr);
    EXPECT_FALSE(prompt->gameObject()->activeInHierarchy());
    // A list rather than a single bool: comparing it with {false} also proves that the opener was
    // answered exactly once.
    std::vector<bool> answers;
    popups->ShowWatchAd("DailyReward", [&](bool watched) { answers.push_back(watched); });
    Frames(2);
    ASSERT_TRUE(prompt->gameObject()->activeInHierarchy());
    Keep("kodran-watch-ad-prompt.png");
    PressBack();
    EXPECT_FALSE(prompt->gameObject()->activeInHierarchy());
    EXPECT_EQ(answers, std::vector<bool>{false});
}

TEST_F(AdPromptAssemblyTest, ThePartnerPopupOpensOnlyByTheSceneAndTheBackKeyClosesIt)
{
    Orvel::Ads::VelvoNativeAdPopupScript* partner = nullptr;
    // Keeps the first match, since a partner already found is passed along unchanged.
    for (Engine::Component* c : Engine::World::Get().components()) {
        partner = partner ? partner : dynamic_cast<Orvel::Ads::VelvoNativeAdPopupScript*>(c);
    }
    ASSERT_NE(partner, nullptr);
    popups->ShowVelvoNativeAd();
    EXPECT_FALSE(partner->gameObject()->activeInHierarchy());
    partner->gameObject()->SetActive(true);
    Frames(20);
    Keep("kodran-partner-popup.png");
    PressBack();
    EXPECT_FALSE(partner->gameObject()->activeInHierarchy());
}

}  // namespace
