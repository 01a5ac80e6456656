/*
 * Runs the notice alone, from Show to one of its three ends: No, OK, or leaving the game. The
 * result is read in two places, the profile's flags and the static askNotificationPermissions
 * hook, which here only stores the answer in `asked`. The buttons do both; leaving the game writes
 * the profile alone.
 */
#include "ui/frontend/notifications/NotificationPopupScript.h"

#include "framework/storage/LocalStorage.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UILabel.h"
#include "profile/PlayerProfile.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

class NotificationPopupScriptTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        LocalStorage::Instance().DeleteAll();
        PlayerProfile::ResetStaticState();
        // The hook is static but holds this fixture's address, so TearDown has to clear it.
        NotificationPopupScript::askNotificationPermissions = [this](bool accepted) { asked = accepted; };
        popup = Engine::GameObject::Create("NotificationPopup");
        popup->SetActive(false);
        script = popup->AddComponent<NotificationPopupScript>();
        // Goes over the addresses of the two fields, so one loop body creates and assigns both
        // buttons.
        for (auto* slot : {&script->OkButton, &script->NoButton}) {
            auto* button = Engine::GameObject::Create("Button", &popup->transform());
            button->AddComponent<Engine::UIButton>();
            *slot = button;
        }
        script->NotificationLabel =
            Engine::GameObject::Create("Label", &popup->transform())->AddComponent<Engine::UILabel>();
    }
    void TearDown() override
    {
        NotificationPopupScript::askNotificationPermissions = nullptr;
        EngineFixture::TearDown();
    }

    Engine::GameObject* popup = nullptr;
    NotificationPopupScript* script = nullptr;
    // Empty means the hook was never called, which a plain bool couldn't tell from a No.
    std::optional<bool> asked;
};

}  // namespace

TEST_F(NotificationPopupScriptTest, NoIsOfferedAndARefusalIsKept)
{
    script->Show(true);
    EXPECT_TRUE(PlayerProfile::IsNotificationShown());
    EXPECT_TRUE(script->NoButton->activeSelf());
    // The greeting is exactly 25 characters long; the text after it is left unchecked.
    EXPECT_EQ(script->NotificationLabel->text().substr(0, 25), "Thank you for Installing!");

    script->NoButtonTapped();
    EXPECT_EQ(asked, false);
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_TRUE(PlayerProfile::ShowNotificationPopup()) << "no reminders, no push";

    // A later notice accepted turns them on.
    script->Show(false);
    script->OKButtonTapped();
    EXPECT_EQ(asked, true);
    EXPECT_FALSE(PlayerProfile::ShowNotificationPopup());
}

TEST_F(NotificationPopupScriptTest, LeavingTheGameWithTheFirstNoticeOpenCountsAsNo)
{
    script->Show(true);
    script->OnApplicationPause(true);
    EXPECT_TRUE(PlayerProfile::ShowNotificationPopup());
    // The refusal is stored, but no permission step is started while the game is going away.
    EXPECT_FALSE(asked.has_value());
}
