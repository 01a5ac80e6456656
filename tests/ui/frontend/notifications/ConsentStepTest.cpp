// The consent step from the in-run interface to the notice and back
// (RunUIManager's ShowNotificationPopup and AskNotificationPermissions, the
// popup registry's notice, the start-up's plug-ins).

#include "ui/frontend/PopupManager.h"
#include "ui/frontend/notifications/NotificationPopupScript.h"
#include "ui/run/RunUIManager.h"

#include "framework/startup/Etcetera.h"
#include "framework/startup/GameInitializer.h"
#include "framework/storage/LocalStorage.h"
#include "platform/engine/GameObject.h"
#include "platform/sdk/android/AndroidStandIn.h"
#include "profile/PlayerProfile.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

// Joins the real parts of the step: the in-run interface opens the notice through the popup
// registry, the notice's button calls its static hook, the hook goes back to RunUIManager, and the
// start-up's finishFirstRun is the end of the path. Only that last call is replaced, by a counter.
class ConsentStepTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        Sdk::AndroidStandIn::Reset();
        Etcetera::ResetForTests();
        LocalStorage::Instance().DeleteAll();
        PlayerProfile::ResetStaticState();
        GameInitializer::ResetServices();
        // Has to follow ResetServices, which would otherwise drop the counter again.
        GameInitializer::services().finishFirstRun = [this] { ++firstRunsFinished; };
        // Looks up the instance when the answer comes, not now: RunUIManager is created only at
        // the end of SetUp.
        NotificationPopupScript::askNotificationPermissions = [](bool accepted) {
            RunUIManager::instance->AskNotificationPermissions(accepted);
        };
        Engine::GameObject::Create("GameInitializer")->AddComponent<GameInitializer>();

        Engine::GameObject* registry = Engine::GameObject::Create("PopupManager");
        registry->SetActive(false);
        auto* popups = registry->AddComponent<PopupManager>();
        Engine::GameObject* noticeObject = Engine::GameObject::Create("NotificationPopup");
        // Starts hidden, so activeSelf in the tests tells whether the step opened the notice.
        noticeObject->SetActive(false);
        notice = noticeObject->AddComponent<NotificationPopupScript>();
        popups->PermissionPopup = notice;
        // The registry wakes only after PermissionPopup is filled in.
        registry->SetActive(true);
        ui = Engine::GameObject::Create("RunUI")->AddComponent<RunUIManager>();
    }
    void TearDown() override
    {
        NotificationPopupScript::askNotificationPermissions = nullptr;
        // The counter's lambda holds this fixture's address, so the services are reset before the
        // fixture goes.
        GameInitializer::ResetServices();
        Etcetera::ResetForTests();
        Sdk::AndroidStandIn::Reset();
        EngineFixture::TearDown();
    }

    RunUIManager* ui = nullptr;
    NotificationPopupScript* notice = nullptr;
    int firstRunsFinished = 0;
};

}  // namespace

TEST_F(ConsentStepTest, TheNoticeOpensAndItsAnswerEndsTheFirstRun)
{
    ui->ShowNotificationPopup(true);
    EXPECT_TRUE(notice->gameObject()->activeSelf());
    EXPECT_TRUE(notice->IsFirstTime);
    EXPECT_EQ(firstRunsFinished, 0) << "the first run's ads wait for the answer";

    notice->NoButtonTapped();
    EXPECT_EQ(firstRunsFinished, 1);
    // True is the refusing state, whatever the name suggests: a No sets it, and an accepted notice
    // turns it to false.
    EXPECT_TRUE(PlayerProfile::ShowNotificationPopup());
    EXPECT_TRUE(PlayerProfile::IsNotificationShown());
}

// Before runtime permissions there is nothing to ask: the answer is taken at once.
TEST_F(ConsentStepTest, AnOldDeviceSkipsTheNotice)
{
    // Android asks for permissions at run time from API level 23, so 22 is the highest level
    // without a question.
    Etcetera::ANDROID_DEVICE_SDK_CODE = 22;
    ui->ShowNotificationPopup(true);
    EXPECT_FALSE(notice->gameObject()->activeSelf());
    EXPECT_EQ(firstRunsFinished, 1);
    EXPECT_TRUE(PlayerProfile::IsNotificationShown());
}
