/*
 * Checks which addresses may receive the login token, and that the wardrobe's free gift logs in
 * through the shared Facebook login. Install fills the panel's connect hook, and the simulated
 * social client decides whether a login is accepted.
 */
#include "game/wiring/SocialWiring.h"

#include "economy/wardrobe/FreeGiftPanelScript.h"
#include "framework/storage/LocalStorage.h"
#include "platform/sdk/social/SocialClient.h"
#include "server/social/FacebookSDK.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <optional>

TEST(SocialWiringTest, TheTokenGoesToTheServerOnlyOverHttps)
{
    struct Case {
        const char* url;
        bool sent;
    };
    // The third address begins with the right letters but has another scheme, so a loose prefix
    // match would fail here. Empty and null addresses are answered with false.
    for (const Case c : {Case{"https://api.kodran.example", true}, Case{"http://127.0.0.1:8080", false},
                         Case{"HTTPS-looking://x", false}, Case{"", false}, Case{nullptr, false}}) {
        EXPECT_EQ(SocialWiring::MaySendToken(c.url), c.sent) << (c.url ? c.url : "null");
    }
}

namespace {

class SocialWiringFixture : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        LocalStorage::Instance().DeleteAll();
        Sdk::SocialClient::ResetForTests();
        FacebookSDK::ResetForTests();
        // A static hook: cleared here, so that finding it set later proves Install filled it.
        FreeGiftPanelScript::connect = nullptr;
    }
    void TearDown() override
    {
        FreeGiftPanelScript::connect = nullptr;
        FacebookSDK::ResetForTests();
        Sdk::SocialClient::ResetForTests();
        LocalStorage::Instance().DeleteAll();
        EngineFixture::TearDown();
    }
};

}  // namespace

// The wardrobe's free gift connects through the game's one Facebook login.
TEST_F(SocialWiringFixture, TheFreeGiftConnectsThroughTheFacebookLogin)
{
    SocialWiring::Install();
    ASSERT_TRUE(FreeGiftPanelScript::connect);
    Sdk::SocialClient::Instance().behaviour.acceptLogin = false;
    // Empty until the callback runs, which keeps "no answer" apart from "refused".
    std::optional<bool> answer;
    FreeGiftPanelScript::connect([&](bool ok) { answer = ok; });
    Frames(2);
    ASSERT_TRUE(answer.has_value());
    EXPECT_FALSE(*answer);
    EXPECT_FALSE(FacebookSDK::Instance().IsLoggedIn());

    Sdk::SocialClient::Instance().behaviour.acceptLogin = true;
    // Without this, the first refusal would still count as an answer to the second try.
    answer.reset();
    FreeGiftPanelScript::connect([&](bool ok) { answer = ok; });
    Frames(2);
    ASSERT_TRUE(answer.has_value());
    EXPECT_TRUE(*answer);
    EXPECT_TRUE(FacebookSDK::Instance().IsLoggedIn());
}
