/*
 * Drives login, logout, the friends list and the invite list against a scripted Sdk::SocialClient.
 * A test sets the client's behaviour, calls FacebookSDK, then looks at the callback, the connected
 * message and the save. FacebookSDK and the client are both process-wide, and losing them through
 * ResetForTests stands in for a restart. Unless a test holds the answers back, login and friends
 * calls finish before they return, so most checks need no waiting.
 */
#include "server/social/FacebookSDK.h"

#include "framework/messaging/MessageBroker.h"
#include "framework/messaging/Messages.h"
#include "framework/storage/LocalStorage.h"
#include "platform/sdk/social/SocialClient.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Counts the connected messages and records the pauses asked for between tries, for the tests to
// compare.
class FacebookSDKTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        LocalStorage::Instance().DeleteAll();
        Sdk::SocialClient::ResetForTests();
        FacebookSDK::ResetForTests();
        // Runs the postponed action at once and just notes the pause, so retries finish inside the
        // call without real waiting. It is set after the reset, and a test that resets again has
        // to set it again.
        FacebookSDK::later = [this](float seconds, std::function<void()> action) {
            pauses.push_back(seconds);
            action();
        };
        connected = Orvel::MessageBroker::Subscribe(Orvel::Messages::AppFacebookConnected,
                                                    [this](std::string_view, const auto*) { ++connections; });
    }
    void TearDown() override
    {
        // Unsubscribes first, so nothing the resets do can reach this fixture's counter any more.
        connected = {};
        FacebookSDK::ResetForTests();
        Sdk::SocialClient::ResetForTests();
        LocalStorage::Instance().DeleteAll();
        EngineFixture::TearDown();
    }
    // The whole save as text, so a token can be looked for under any key and not just the expected
    // one.
    static std::string SaveText() { return LocalStorage::Instance().GetSerializedData().dump(); }

    std::vector<float> pauses;
    int connections = 0;
    Orvel::Subscription connected;
};

}  // namespace

TEST_F(FacebookSDKTest, ALoginKeepsTheUserIdButNeverTheTokenInTheSave)
{
    // Planted before the first Instance() call since the reset, because it is that call which must
    // remove the old key.
    LocalStorage::Instance().SetString(FacebookSDK::kLegacyTokenKey, "EAAGold-token-from-an-older-save");
    FacebookSDK& fb = FacebookSDK::Instance();
    EXPECT_FALSE(LocalStorage::Instance().HasKey(FacebookSDK::kLegacyTokenKey));
    EXPECT_FALSE(fb.IsLoggedIn());
    EXPECT_EQ(fb.AccessToken(), "");
    EXPECT_EQ(fb.UserId(), "");

    bool answered = false;
    fb.Login([&](bool ok) { answered = ok; });
    ASSERT_TRUE(answered);
    EXPECT_EQ(connections, 1);
    const std::string token = fb.AccessToken();
    ASSERT_FALSE(token.empty());
    EXPECT_EQ(fb.UserId(), Sdk::SocialClient::Instance().behaviour.userId);
    EXPECT_EQ(LocalStorage::Instance().GetStringOrDefault(FacebookSDK::kUserIdKey), fb.UserId());
    // The user id is saved but the token is not, under whatever key; it is held in memory and
    // given out by AccessToken.
    EXPECT_EQ(SaveText().find(token), std::string::npos);
    EXPECT_FALSE(LocalStorage::Instance().HasKey(FacebookSDK::kLegacyTokenKey));

    fb.Logout();
    EXPECT_EQ(fb.AccessToken(), "");
    EXPECT_EQ(fb.UserId(), "");
    EXPECT_FALSE(LocalStorage::Instance().HasKey(FacebookSDK::kUserIdKey));
}

TEST_F(FacebookSDKTest, TwoLoginsInFlightAnswerBothCallers)
{
    std::vector<std::function<void()>> held;
    // Keeps the client's answers instead of delivering them, so the second login starts while the
    // first is still open.
    Sdk::SocialClient::Instance().post = [&](std::function<void()> answer) { held.push_back(std::move(answer)); };
    std::vector<std::string> heard;
    FacebookSDK::Instance().Login([&](bool ok) { heard.push_back(ok ? "first yes" : "first no"); });
    FacebookSDK::Instance().Login([&](bool ok) { heard.push_back(ok ? "second yes" : "second no"); });
    // The answers of the login, then of the profile request it makes.
    for (std::size_t i = 0; i < held.size(); ++i) {
        held[i]();
    }
    EXPECT_EQ(heard, (std::vector<std::string>{"first yes", "second yes"}));
    // Both callers hear yes, yet the shared login is announced once.
    EXPECT_EQ(connections, 1);
}

TEST_F(FacebookSDKTest, ARefusedLoginCountsAFailureAndAnnouncesNothing)
{
    Sdk::SocialClient::Instance().behaviour.acceptLogin = false;
    // Empty until the callback runs, so a login that never answers doesn't pass for a refused one.
    std::optional<bool> answer;
    FacebookSDK::Instance().Login([&](bool ok) { answer = ok; });
    EXPECT_EQ(answer, false);
    EXPECT_EQ(FacebookSDK::Instance().FacebookFailureCount(), 1);
    EXPECT_EQ(connections, 0);
    EXPECT_FALSE(FacebookSDK::Instance().UserProfile());
}

TEST_F(FacebookSDKTest, AFailingFriendsListIsAskedAgainAFewTimesAPauseApart)
{
    // The number of failing requests scripted, whether a list arrives in the end, and how many
    // pauses that takes.
    struct Case {
        int failures;
        bool delivered;
        std::size_t pauses;
    };
    // Two failures go fail, pause, fail, pause, success: two pauses and a list. With 50 the third
    // failure ends it, again after two pauses, since none follows the last try.
    for (const Case c : {Case{0, true, 0}, Case{2, true, 2}, Case{50, false, 2}}) {
        // Starts each case from a fresh login state, so neither failures nor a friends list carry
        // over from the case before.
        FacebookSDK::ResetForTests();
        Sdk::SocialClient::ResetForTests();
        FacebookSDK::later = [this](float seconds, std::function<void()> action) {
            pauses.push_back(seconds);
            action();
        };
        pauses.clear();
        Sdk::SocialClient::Instance().behaviour.friends = {{{"id", "9"}, {"name", "Ann Lee Ray"}}};
        FacebookSDK::Instance().Login();
        Sdk::SocialClient::Instance().behaviour.failingFriendsRequests = c.failures;
        int answers = 0;
        std::optional<Engine::Json> friends;
        FacebookSDK::Instance().GetFriends([&](const std::optional<Engine::Json>& list) {
            ++answers;
            friends = list;
        });
        // The caller hears one answer, however many tries were made underneath.
        EXPECT_EQ(answers, 1) << c.failures;
        EXPECT_EQ(friends.has_value(), c.delivered) << c.failures;
        EXPECT_EQ(pauses.size(), c.pauses) << c.failures;
        for (float pause : pauses) {
            EXPECT_EQ(pause, FacebookSDK::kFriendsRetryPause);
        }
        if (c.failures == 50) {
            // The client counts its scripted failures down, so what is left shows how many
            // requests were really sent: three tries would leave 47 of the 50.
            EXPECT_EQ(Sdk::SocialClient::Instance().behaviour.failingFriendsRequests, 50 - FacebookSDK::kFriendsTries);
        }
    }
}

TEST_F(FacebookSDKTest, AReturningPlayerIsLoggedInAgainFromTheSdksOwnSession)
{
    // KODRAN_HOME has to be set, as a path can't be made from a null pointer. Any file left by an
    // earlier run is removed, so the first login doesn't start from an old session.
    const auto session = std::filesystem::path(std::getenv("KODRAN_HOME")) / "social-session-test";
    std::filesystem::remove(session);
    Sdk::SocialClient::Instance().sessionFile = session;
    FacebookSDK::Instance().Login();
    const std::string token = FacebookSDK::Instance().AccessToken();
    ASSERT_FALSE(token.empty());

    // A new process: the save has the user id, the SDK its session.
    FacebookSDK::ResetForTests();
    Sdk::SocialClient::ResetForTests();
    // The reset client has lost its session path, so it is given again before FacebookSDK is first
    // used, which is when the session is picked up.
    Sdk::SocialClient::Instance().sessionFile = session;
    connections = 0;
    EXPECT_TRUE(FacebookSDK::Instance().IsLoggedIn());
    EXPECT_EQ(FacebookSDK::Instance().AccessToken(), token);
    // The counter was zeroed after the first login, so this one message belongs to the resumed
    // session: resuming announces itself like a login.
    EXPECT_EQ(connections, 1);
    std::filesystem::remove(session);
}

TEST_F(FacebookSDKTest, OnlyFriendsWithoutTheGameAreOffered)
{
    // Just the friend whose installed is the boolean true is left out. A missing key, false and
    // the text "true" all count as not having the game, which gives 2, 3 and 4.
    Sdk::SocialClient::Instance().behaviour.friends = Engine::Json::parse(
        R"([{"id":"1","name":"Has It","installed":true},{"id":"2","name":"No Key"},
            {"id":"3","name":"Has Not","installed":false},{"id":"4","name":"Text","installed":"true"}])");
    bool answered = false;
    FacebookSDK::Instance().GetFriendsToInvite([&](const auto&) { answered = true; });
    EXPECT_FALSE(answered) << "nothing is asked while logged out";

    FacebookSDK::Instance().Login();
    std::vector<std::string> ids;
    FacebookSDK::Instance().GetFriendsToInvite([&](const std::optional<std::vector<FacebookFriend>>& friends) {
        ASSERT_TRUE(friends);
        for (const FacebookFriend& f : *friends) {
            ids.push_back(f.UserId);
        }
    });
    EXPECT_EQ(ids, (std::vector<std::string>{"2", "3", "4"}));
}

TEST_F(FacebookSDKTest, AnUnreadableListIsNothing)
{
    // The first entry is valid, but the stray text makes the whole list unreadable, so the caller
    // gets no list instead of a list of one.
    Sdk::SocialClient::Instance().behaviour.friends = Engine::Json::parse(R"([{"id":"1"}, "stray"])");
    FacebookSDK::Instance().Login();
    bool nothing = false;
    FacebookSDK::Instance().GetFriendsToInvite(
        [&](const std::optional<std::vector<FacebookFriend>>& friends) { nothing = !friends; });
    EXPECT_TRUE(nothing);
}
