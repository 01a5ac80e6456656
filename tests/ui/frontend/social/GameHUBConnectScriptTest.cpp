/*
 * Taps a sign-in button and a medals button that share one login, and checks that each follows the
 * other's state. The fixture builds both under one root and hands the achievements script to the
 * sign-in script, which is how a sign-in reaches the medals button. Login state lives in static
 * services, so these are reset around each test.
 */
#include "ui/frontend/social/GameHUBConnectScript.h"

#include "ui/frontend/social/AchievementConnectScript.h"

#include "framework/storage/LocalStorage.h"
#include "platform/engine/GameObject.h"
#include "platform/sdk/gameservice/GameServiceClient.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UILabel.h"
#include "profile/PlayerProfile.h"
#include "server/social/GameHubManager.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

class GameHUBConnectScriptTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        LocalStorage::Instance().DeleteAll();
        PlayerProfile::ResetStaticState();
        Sdk::GameServiceClient::ResetForTests();
        GameHubManager::ResetForTests();
        GameHubManager::reachable = [] { return true; };
        root = Engine::GameObject::Create("GameHub");
        // The root is switched on only after the scripts have their buttons and panel, so neither
        // script is live with its fields unset.
        root->SetActive(false);
        auto* medals = Engine::GameObject::Create("Medals", &root->transform());
        medals->AddComponent<Engine::UIButton>();
        achievements = medals->AddComponent<AchievementConnectScript>();
        // The script sits on the very object it uses as its button, so MedalsTakeTaps reads the
        // UIButton added just above.
        achievements->ConnectButton = medals;
        auto* button = Engine::GameObject::Create("SignIn", &root->transform());
        button->AddComponent<Engine::UIButton>();
        label = Engine::GameObject::Create("Label", &button->transform())->AddComponent<Engine::UILabel>();
        script = root->AddComponent<GameHUBConnectScript>();
        script->ConnectButton = button;
        script->AchievementPanel = achievements;
        root->SetActive(true);
    }
    void TearDown() override
    {
        EngineFixture::TearDown();
        GameHubManager::ResetForTests();
        Sdk::GameServiceClient::ResetForTests();
    }
    bool MedalsTakeTaps() const
    {
        return achievements->ConnectButton->GetComponent<Engine::UIButton>()->isEnabled();
    }

    Engine::GameObject* root = nullptr;
    GameHUBConnectScript* script = nullptr;
    AchievementConnectScript* achievements = nullptr;
    Engine::UILabel* label = nullptr;
};

}  // namespace

TEST_F(GameHUBConnectScriptTest, SigningInAndOutTurnsTheLabelAndTheMedalsButton)
{
    EXPECT_EQ(label->text(), "Login");
    EXPECT_FALSE(MedalsTakeTaps());

    script->ConnectButtonTapped();
    EXPECT_EQ(label->text(), "Logout");
    EXPECT_TRUE(MedalsTakeTaps());
    EXPECT_TRUE(PlayerProfile::IsGameHubConnected());

    // The same method serves both ways: the first tap signed in, so this one signs out and takes
    // the medals button's taps away again.
    script->ConnectButtonTapped();
    EXPECT_EQ(label->text(), "Login");
    EXPECT_FALSE(MedalsTakeTaps());
    EXPECT_FALSE(PlayerProfile::IsGameHubConnected());
}

TEST_F(GameHUBConnectScriptTest, TheMedalsButtonSignsInFirstAndThenOpensTheViewOnce)
{
    achievements->ConnectButtonTapped();
    EXPECT_TRUE(GameHubManager::IsLoggedIn());
    // One tap made while signed out does both jobs, the login and then the view. ShowView must be
    // false again afterwards, and the next tap adds exactly one view, taking the count from 1 to
    // 2.
    EXPECT_EQ(Sdk::GameServiceClient::Instance().achievementViews(), 1);
    EXPECT_FALSE(achievements->ShowView);
    achievements->ConnectButtonTapped();
    EXPECT_EQ(Sdk::GameServiceClient::Instance().achievementViews(), 2);
}
