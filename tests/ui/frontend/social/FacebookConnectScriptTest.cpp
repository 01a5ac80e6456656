/*
 * Drives the connect widget by tapping its connect and log-out buttons, then checks which button
 * shows, how many coins the player has and which outfits are unlocked. The fixture resets the
 * storage, profile and service singletons the tests share before it builds the widget, and it
 * replaces two static hooks of the script with local answers. Logins are answered within the tap
 * itself, so the tests can check the result on the next line. The time-out test is the exception
 * and has to step frames.
 */
#include "ui/frontend/social/FacebookConnectScript.h"

#include "framework/storage/LocalStorage.h"
#include "platform/engine/GameObject.h"
#include "platform/sdk/social/SocialClient.h"
#include "platform/widgets/UIButton.h"
#include "profile/PlayerProfile.h"
#include "server/QuormKodranTarvoApi.h"
#include "server/social/FacebookSDK.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

class FacebookConnectScriptTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        LocalStorage::Instance().DeleteAll();
        PlayerProfile::ResetStaticState();
        Orvel::Api::QuormKodranTarvoApi::ResetForTests();
        Sdk::SocialClient::ResetForTests();
        FacebookSDK::ResetForTests();
        // Both hooks are static and so outlive the widget; TearDown sets them back to null so that
        // no later test runs with these answers.
        FacebookConnectScript::reachable = [] { return true; };
        // Two outfits unlock with a connection, the first one first.
        FacebookConnectScript::outfitUnlockableWithFacebook = [] {
            // The answer follows what the player owns. With nothing unlocked it is out_fb_one,
            // once that is owned it is out_fb_two, and with both owned the loop falls through to
            // the empty string.
            for (const char* id : {"out_fb_one", "out_fb_two"}) {
                const auto owned = PlayerProfile::UnlockedItems();
                if (std::find(owned.begin(), owned.end(), id) == owned.end()) {
                    return std::string(id);
                }
            }
            return std::string();
        };
        widget = Engine::GameObject::Create("Connect");
        // The widget stays inactive until both button fields are set, so the script is not live on
        // a half-wired widget.
        widget->SetActive(false);
        script = widget->AddComponent<FacebookConnectScript>();
        script->m_ConnectButton = Button("ConnectButton");
        script->m_LogOutButton = Button("LogOutButton");
        widget->SetActive(true);
    }
    void TearDown() override
    {
        FacebookConnectScript::reachable = nullptr;
        FacebookConnectScript::outfitUnlockableWithFacebook = nullptr;
        FacebookSDK::ResetForTests();
        Sdk::SocialClient::ResetForTests();
        EngineFixture::TearDown();
    }
    // Parents the new button to the widget, so the widget has to exist before this is called.
    Engine::GameObject* Button(const char* name)
    {
        auto* go = Engine::GameObject::Create(name, &widget->transform());
        go->AddComponent<Engine::UIButton>();
        return go;
    }
    bool Shows(const Engine::ObjectRef<Engine::GameObject>& button) const { return button->activeSelf(); }

    Engine::GameObject* widget = nullptr;
    FacebookConnectScript* script = nullptr;
};

}  // namespace

TEST_F(FacebookConnectScriptTest, TheConnectRewardComesOncePerPlayerNotAtEveryConnect)
{
    const int coins = PlayerProfile::Coins();
    std::vector<bool> ended;
    script->OnConnectEnded.Add([&](bool ok) { ended.push_back(ok); });
    EXPECT_TRUE(Shows(script->m_ConnectButton));
    EXPECT_FALSE(Shows(script->m_LogOutButton));

    script->ConnectButtonOnTap();
    EXPECT_EQ(ended, std::vector<bool>{true});
    EXPECT_EQ(PlayerProfile::Coins(), coins + FacebookConnectScript::kRewardCoins);
    const auto owned = PlayerProfile::UnlockedItems();
    EXPECT_NE(std::find(owned.begin(), owned.end(), "out_fb_one"), owned.end());
    EXPECT_FALSE(Shows(script->m_ConnectButton));
    EXPECT_TRUE(Shows(script->m_LogOutButton));

    // A second outfit is still there to unlock, but this player had the reward.
    script->LogoutButtonOnTap();
    EXPECT_TRUE(Shows(script->m_ConnectButton));
    script->ConnectButtonOnTap();
    EXPECT_EQ(ended, (std::vector<bool>{true, true}));
    EXPECT_EQ(PlayerProfile::Coins(), coins + FacebookConnectScript::kRewardCoins);
    const auto after = PlayerProfile::UnlockedItems();
    // The hook would offer out_fb_two by now, since out_fb_one is owned. Its absence shows that
    // the second connect skipped the reward, not that there was nothing left to give.
    EXPECT_EQ(std::find(after.begin(), after.end(), "out_fb_two"), after.end());
}

TEST_F(FacebookConnectScriptTest, ATimeOutWhileLoggedInLeavesTheLoggedInButtons)
{
    script->ConnectButtonOnTap();
    ASSERT_TRUE(FacebookSDK::Instance().IsLoggedIn());
    int timedOut = 0;
    script->OnFbTimedOut.Add([&] { ++timedOut; });
    // Logged in already: the tap only waits, and the wait runs out.
    script->ConnectButtonOnTap();
    EXPECT_FALSE(Shows(script->m_ConnectButton));
    // Sixty frames are counted for each second of the time-out, and thirty more carry the wait
    // past its end.
    Frames(static_cast<int>(FacebookConnectScript::kTimeOut * 60) + 30);
    EXPECT_EQ(timedOut, 1);
    EXPECT_FALSE(Shows(script->m_ConnectButton));
    EXPECT_TRUE(Shows(script->m_LogOutButton));
}

TEST_F(FacebookConnectScriptTest, ARefusedLoginGrantsNothingAndOffersTheButtonAgain)
{
    // This has to follow SetUp, which resets the client, and come before the tap, which asks for
    // the login at once.
    Sdk::SocialClient::Instance().behaviour.acceptLogin = false;
    const int coins = PlayerProfile::Coins();
    script->ConnectButtonOnTap();
    EXPECT_EQ(PlayerProfile::Coins(), coins);
    EXPECT_TRUE(Shows(script->m_ConnectButton));
    EXPECT_FALSE(Shows(script->m_LogOutButton));
}
