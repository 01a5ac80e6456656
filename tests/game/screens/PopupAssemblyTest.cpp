// The popups as the scene builds them: the registry finds every popup, the
// back key reaches them, and the level status toast hides on real time while
// the game stands still, then asks for the closing cutscene.

#include "game/screens/PopupAssembly.h"

#include "ui/frontend/AndroidBackKeyManager.h"
#include "ui/frontend/PopupManager.h"

#include "framework/storage/LocalStorage.h"
#include "platform/engine/Application.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UIEventListener.h"
#include "platform/widgets/UIRoot.h"
#include "profile/PlayerProfile.h"
#include "run/RunServices.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Each test gets a fresh popup tree under its own UI root and drives it through the registry, by
// direct calls, clicks and fed keys. The registry pointer, the back key stack, the quit request
// and the time scale are static and would outlive a test, so they are put back around each one.
class PopupAssemblyTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        RunServices::Reset();
        // A quit request left standing from an earlier test would fail the check that "NO" does
        // not quit.
        Engine::Application::ClearQuitRequest();
        PopupManager::Instance = nullptr;
        auto* uiRoot = Engine::GameObject::Create("UI Root");
        uiRoot->AddComponent<Engine::UIRoot>();
        BuildPopups(uiRoot);
        // The instance was nulled before the build, so a registry found here comes from this build
        // and not from an earlier test.
        popups = PopupManager::Instance;
    }
    void TearDown() override
    {
        // The toast test leaves the scale at zero, which would otherwise stay for whatever runs
        // next.
        Engine::Time::timeScale = 1.0f;
        EngineFixture::TearDown();
        AndroidBackKeyManager::ClearStack();
        Engine::Application::ClearQuitRequest();
        RunUILinks::popups.Reset();
        PopupManager::Instance = nullptr;
    }
    // Press and release each get a frame of their own, so two calls in a row count as two separate
    // presses.
    static void PressBack()
    {
        Engine::Input::FeedKey(Engine::KeyCode::Escape, true);
        Frames(1);
        Engine::Input::FeedKey(Engine::KeyCode::Escape, false);
        Frames(1);
    }
    PopupManager* popups = nullptr;
};

TEST_F(PopupAssemblyTest, EveryPopupStartsClosedAndTheRegistryIsTheInterfacesLink)
{
    ASSERT_NE(popups, nullptr);
    EXPECT_EQ(RunUILinks::popups.get(), popups);
    // ForceUpdatePanel is not in this list; its own test checks that it starts closed.
    const std::vector<const Engine::Component*> all = {popups->PopupAlert.get(), popups->SingleButtonPopup.get(),
                                                       popups->NoInternetPopup.get(), popups->FreeRevivePopup.get(),
                                                       popups->RateUsPopup.get(), popups->PermissionPopup.get()};
    for (const Engine::Component* popup : all) {
        ASSERT_NE(popup, nullptr);
        EXPECT_FALSE(popup->gameObject()->activeInHierarchy()) << popup->gameObject()->name();
    }
    EXPECT_FALSE(popups->IsShowingLoading());
}

TEST_F(PopupAssemblyTest, TheConsentNoticeOffersBothAnswersAndATapOnNoIsKept)
{
    // Both the stored values and the profile's static state are cleared, so an answer from an
    // earlier test cannot decide the checks below.
    LocalStorage::Instance().DeleteAll();
    PlayerProfile::ResetStaticState();
    popups->ShowNotificationPopup(true);
    NotificationPopupScript* notice = popups->PermissionPopup.get();
    ASSERT_TRUE(notice->gameObject()->activeInHierarchy());
    ASSERT_TRUE(notice->OkButton->activeInHierarchy());
    ASSERT_TRUE(notice->NoButton->activeInHierarchy());
    EXPECT_EQ(notice->NotificationLabel->text(), NotificationPopupScript::kNotice);
    notice->NoButton->GetComponent<Engine::UIButton>()->OnClick();
    EXPECT_FALSE(notice->gameObject()->activeInHierarchy());
    EXPECT_TRUE(PlayerProfile::IsNotificationShown());
    // Being shown and being accepted are kept apart: after a "no" the notice counts as shown, yet
    // the profile still wants it offered.
    EXPECT_TRUE(PlayerProfile::ShowNotificationPopup()) << "not accepted";
}

TEST_F(PopupAssemblyTest, TheBackKeyAsksToQuitAndAPressOfYesQuits)
{
    PressBack();
    PopupScript* alert = popups->PopupAlert.get();
    ASSERT_TRUE(alert->gameObject()->activeInHierarchy());
    EXPECT_EQ(alert->m_BodyText->text(), "Do you want to exit the game?");
    PressBack();  // "NO"
    EXPECT_FALSE(alert->gameObject()->activeInHierarchy());
    EXPECT_FALSE(Engine::Application::quitRequested());

    // The refusal closed the alert, so it has to be raised again before "yes" can be pressed.
    PressBack();
    Engine::UIEventListener::Get(alert->m_PositiveButton.get())->OnClick();
    EXPECT_TRUE(Engine::Application::quitRequested());
}

TEST_F(PopupAssemblyTest, TheBackKeyOnTheFreeReviveTakesItInsteadOfAskingToQuit)
{
    // Keeping every answer checks the count as well as the value: a second callback on the later
    // press would make the size 2.
    std::vector<bool> answers;
    ASSERT_TRUE(popups->ShowFreeRevive([&](bool taken) { answers.push_back(taken); }));
    Frames(1);
    PressBack();
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_FALSE(popups->FreeRevivePopup->isOpen());
    EXPECT_FALSE(popups->PopupAlert->gameObject()->activeInHierarchy()) << "the quit prompt over the offer";
    // Answered, the offer is off the stack: the next press asks to quit.
    PressBack();
    EXPECT_EQ(answers.size(), 1u);
    EXPECT_TRUE(popups->PopupAlert->gameObject()->activeInHierarchy());
}

TEST_F(PopupAssemblyTest, TheStatusToastHidesOnRealTimeAtTimeScaleZeroAndAsksForTheClosingCutscene)
{
    int cutscenes = 0;
    popups->playGameOverTimeLine = [&] { ++cutscenes; };
    Frames(1);  // the registry's first frame hooks the toast
    // Stopped only after the hooking frame, so the toast's whole showing passes at scale zero; a
    // timer on scaled time would never run out.
    Engine::Time::timeScale = 0.0f;
    popups->ShowGameEndStatus(true, "Collect 50 coins");
    EXPECT_EQ(popups->GameEndStatusToast->ToastLabel->text(), "LEVEL SUCCESSFUL");
    Frames(60);
    EXPECT_EQ(cutscenes, 0);
    // The request must come after frame 60 and by frame 180, and exactly once.
    Frames(120);
    EXPECT_EQ(cutscenes, 1);
}

}  // namespace

TEST_F(PopupAssemblyTest, TheUpdatePopupClosesByTheBackKeyOnlyWhenTheUpdateIsNotRequired)
{
    ForceUpdatePopup* update = popups->ForceUpdatePanel.get();
    ASSERT_NE(update, nullptr);
    EXPECT_FALSE(update->isOpen());
    popups->ShowForceUpdate("", "A new version", "", false);
    ASSERT_TRUE(update->isOpen());
    EXPECT_EQ(update->ButtonLabel->text(), "UPDATE");
    PressBack();
    EXPECT_FALSE(update->isOpen());

    // The last argument marks the update as required: the close button goes and the back key no
    // longer closes the popup, which leaves the OK button.
    popups->ShowForceUpdate("", "A new version", "", true);
    EXPECT_FALSE(update->CloseButton->activeSelf());
    PressBack();
    EXPECT_TRUE(update->isOpen());
    Engine::UIEventListener::Get(update->OkButton.get())->OnClick();
    EXPECT_FALSE(update->isOpen());
}
