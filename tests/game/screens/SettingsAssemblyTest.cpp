// The settings panel as the game builds it, driven through the pointer and
// the back key: it starts closed, every control can be hit by a thumb and is
// on screen in the portrait sizes the game runs at, a refused name opens the
// registry's alert over the panel, and the back key leaves a page before it
// leaves the panel. A picture is kept for a look (KODRAN_SCREENSHOT names it).

#include "game/screens/PopupAssembly.h"
#include "game/support/ScreenShot.h"
#include "game/screens/SettingsAssembly.h"

#include "ui/frontend/AndroidBackKeyManager.h"
#include "ui/frontend/PopupManager.h"
#include "ui/frontend/settings/SettingsScript.h"

#include "framework/storage/LocalStorage.h"
#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Renderer2D.h"
#include "platform/widgets/UIAtlas.h"
#include "platform/widgets/UICamera.h"
#include "platform/widgets/UICollider.h"
#include "platform/widgets/UIInput.h"
#include "platform/widgets/UIPanel.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UIRoot.h"
#include "platform/widgets/UIToggle.h"
#include "profile/PlayerProfile.h"
#include "profile/Settings.h"
#include "run/RunServices.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace {

using Engine::GameObject;
using Engine::Vector2;

class SettingsAssemblyTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        savedW_ = Engine::Screen::width;
        savedH_ = Engine::Screen::height;
        Resize(540, 960);
        LocalStorage::Instance().DeleteAll();
        PlayerProfile::ResetStaticState();
        PlayerProfile::SetPlayerName("Runner");
        PlayerProfile::SetIsLanguageEnglish(true);
        Settings::SetIsSoundFxOn(true);
        Settings::SetIsBackgroundMusicOn(false);
        RunServices::Reset();
        AndroidBackKeyManager::ClearStack();
        PopupManager::Instance = nullptr;
        Engine::UIRoot::SetSafeInsets(0, 0, 0, 0);
        Engine::UICamera::Reset();
        Engine::UICamera::pick3D = nullptr;
        GameObject* uiRoot = GameObject::Create("UI Root");
        root = uiRoot->AddComponent<Engine::UIRoot>();
        BuildPopups(uiRoot);
        panel = SettingsAssembly::Build(uiRoot);
        script = panel->GetComponent<SettingsScript>();
    }
    void TearDown() override
    {
        EngineFixture::TearDown();
        AndroidBackKeyManager::ClearStack();
        RunUILinks::popups.Reset();
        PopupManager::Instance = nullptr;
        Engine::UIAtlas::ClearCache();
        Engine::Screen::width = savedW_;
        Engine::Screen::height = savedH_;
        PlayerProfile::ResetStaticState();
    }

    static void Resize(int w, int h)
    {
        Engine::Screen::width = w;
        Engine::Screen::height = h;
    }
    void Open()
    {
        panel->SetActive(true);
        Frames(2);
    }
    static Vector2 Centre(const GameObject* object)
    {
        const Engine::Rect r = object->GetComponent<Engine::UICollider>()->worldRect();
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    static void Tap(const GameObject* object)
    {
        const Vector2 at = Centre(object);
        Engine::Input::FeedMousePosition(at);
        Frames(1);
        Engine::Input::FeedMouseButton(0, true);
        Frames(1);
        Engine::Input::FeedMouseButton(0, false);
        Frames(1);
    }
    static void PressBack()
    {
        Engine::Input::FeedKey(Engine::KeyCode::Escape, true);
        Frames(1);
        Engine::Input::FeedKey(Engine::KeyCode::Escape, false);
        Frames(1);
    }
    // Every control of the page that is showing, each a thumb's size, on the
    // screen and the first thing the pointer finds at its centre.
    void ExpectEveryControlReachable(const GameObject* page, const std::string& size)
    {
        const float unitsPerPixel = root->pixelSizeAdjustment();
        std::vector<GameObject*> controls;
        for (Engine::UICollider* c : Engine::UICollider::list()) {
            GameObject* o = c->gameObject();
            if (o->activeInHierarchy() && c->enabled() &&
                (o->transform().IsChildOf(page->transform()) || o == script->m_CloseButton.get())) {
                controls.push_back(o);
            }
        }
        ASSERT_FALSE(controls.empty());
        for (GameObject* o : controls) {
            SCOPED_TRACE(size + " " + o->name());
            if (o == script->m_CreditsLabel->gameObject()) {
                // The text runs far past its window on purpose; what counts
                // is that the window's middle takes hold of it.
                const auto corners = script->m_CreditsScroll->panel()->worldCorners();
                const Vector2 middle((corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2);
                EXPECT_EQ(Engine::UICamera::RaycastUI(middle), o);
                continue;
            }
            const Engine::Rect r = o->GetComponent<Engine::UICollider>()->worldRect();
            EXPECT_GE(r.height * unitsPerPixel, 80.0f - 0.5f);
            EXPECT_GE(r.x, 0.0f);
            EXPECT_GE(r.y, 0.0f);
            EXPECT_LE(r.x + r.width, static_cast<float>(Engine::Screen::width));
            EXPECT_LE(r.y + r.height, static_cast<float>(Engine::Screen::height));
            EXPECT_EQ(Engine::UICamera::RaycastUI(Centre(o)), o);
        }
    }

    Engine::UIRoot* root = nullptr;
    GameObject* panel = nullptr;
    SettingsScript* script = nullptr;

private:
    int savedW_ = 0;
    int savedH_ = 0;
};

TEST_F(SettingsAssemblyTest, ThePanelStartsClosedAndOpensOnTheStoredValues)
{
    ASSERT_NE(script, nullptr);
    EXPECT_FALSE(panel->activeSelf());
    Open();
    EXPECT_EQ(script->m_PlayerName->text(), "Runner");
    EXPECT_EQ(script->m_Language->text(), "English");
    EXPECT_EQ(script->m_NameChangeButtonLabel->text(), "Change");
    EXPECT_TRUE(script->m_BGMusicButton->GetComponent<Engine::UIToggle>()->value());  // music off: muted
    EXPECT_FALSE(script->m_SoundFXButton->GetComponent<Engine::UIToggle>()->value());
    EXPECT_EQ(script->m_Version->text().rfind("V ", 0), 0u);
    EXPECT_TRUE(script->m_MainSettingsPanel->activeSelf());
    EXPECT_FALSE(script->m_CreditsPanel->activeSelf());
    EXPECT_FALSE(script->m_LanguagePopup->activeSelf());
}

TEST_F(SettingsAssemblyTest, EveryControlIsAThumbsSizeAndOnScreenInBothPortraitSizes)
{
    for (const auto& [w, h] : {std::pair{540, 960}, std::pair{450, 800}}) {
        const std::string size = std::to_string(w) + "x" + std::to_string(h);
        Resize(w, h);
        Open();
        ExpectEveryControlReachable(script->m_MainSettingsPanel.get(), size);
        script->LanguageButtonOnTap();
        Frames(1);
        ExpectEveryControlReachable(script->m_LanguagePopup.get(), size + " language");
        script->HideLanguagePopup();
        // A developer build opens its ad tester over the credits: the page under it is what counts here.
        script->ShowVideoTest = nullptr;
        script->CreditsButtonOnTap();
        Frames(1);
        ExpectEveryControlReachable(script->m_CreditsPanel.get(), size + " credits");
        script->HideCredits();
        panel->SetActive(false);
        Frames(1);
    }
}

TEST_F(SettingsAssemblyTest, ARefusedNameOpensTheAlertOverThePanel)
{
    Open();
    Tap(script->m_NameChangeButton.get());
    ASSERT_EQ(script->m_NameChangeButtonLabel->text(), "Ok");
    EXPECT_TRUE(script->m_PlayerInput->isSelected());
    Engine::Input::FeedText("Ka");
    Frames(1);
    EXPECT_EQ(script->m_PlayerInput->value(), "Ka");
    Tap(script->m_NameChangeButton.get());

    PopupScript* alert = PopupManager::Instance->PopupAlert.get();
    ASSERT_TRUE(alert->gameObject()->activeInHierarchy());
    EXPECT_EQ(alert->m_HeaderText->text(), "Name Change");
    EXPECT_EQ(alert->m_BodyText->text(), "Name must be at least 3 characters!");
    // Over the panel: the alert's button is what a tap at its centre finds.
    GameObject* ok = alert->m_PositiveButton.get();
    EXPECT_EQ(Engine::UICamera::RaycastUI(Centre(ok)), ok);
    Tap(ok);
    EXPECT_FALSE(alert->gameObject()->activeInHierarchy());
    EXPECT_EQ(script->m_NameChangeButtonLabel->text(), "Ok");
    EXPECT_EQ(PlayerProfile::PlayerName(), "Runner");
}

TEST_F(SettingsAssemblyTest, TheBackKeyLeavesTheCreditsThenThePanel)
{
    Open();
    Tap(script->m_CreditsButton.get());
    ASSERT_TRUE(script->m_CreditsPanel->activeSelf());
    PressBack();
    EXPECT_FALSE(script->m_CreditsPanel->activeSelf());
    EXPECT_TRUE(script->m_MainSettingsPanel->activeSelf());
    EXPECT_TRUE(panel->activeSelf());
    PressBack();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(PopupManager::Instance->PopupAlert->gameObject()->activeInHierarchy()) << "no quit question yet";
}

TEST_F(SettingsAssemblyTest, TheLanguageChooserSetsTheLanguageTheMainPageShows)
{
    Open();
    Tap(script->m_LanguageButton.get());
    ASSERT_TRUE(script->m_LanguagePopup->activeSelf());
    Tap(script->m_LanguagePopup->transform().Find("HinglishButton")->gameObject());
    EXPECT_FALSE(PlayerProfile::IsLanguageEnglish());
    Tap(script->m_LanguageCloseButton.get());
    EXPECT_TRUE(script->m_MainSettingsPanel->activeSelf());
    EXPECT_EQ(script->m_Language->text(), "Hinglish");
}

// The screen as drawn off-screen; KODRAN_SCREENSHOT names the main page's
// file, the credits page goes beside it.
Engine::Image Shoot(const std::string& page)
{
    Engine::Image img = GameTestSupport::DrawShot(Engine::Screen::width, Engine::Screen::height);
    if (img.width > 0) {
        GameTestSupport::KeepShot(img, "kodran-settings-look.png", page == "main" ? "" : "-" + page);
    }
    return img;
}

TEST_F(SettingsAssemblyTest, ThePanelDrawsReadably)
{
    Open();
    const Engine::Image img = Shoot("main");
    ASSERT_GT(img.width, 0);

    // The switches are green (on) and red (muted) where they stand.
    const auto colourAt = [&](const GameObject* o) {
        const Vector2 c = Centre(o);
        return img.GetPixel(static_cast<int>(c.x) + 60, static_cast<int>(c.y) - 30);
    };
    const Engine::Color32 music = colourAt(script->m_BGMusicButton.get());
    const Engine::Color32 sound = colourAt(script->m_SoundFXButton.get());
    EXPECT_GT(music.r, music.g) << "music is off";
    EXPECT_GT(sound.g, sound.r) << "sound is on";

    script->CreditsButtonOnTap();
    Frames(150);  // the text has begun to move up its window
    Shoot("credits");
}

}  // namespace
