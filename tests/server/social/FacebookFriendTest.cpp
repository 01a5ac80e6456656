#include "server/social/FacebookFriend.h"

#include "framework/storage/LocalStorage.h"
#include "platform/sdk/social/SocialClient.h"
#include "server/social/FacebookSDK.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

TEST(FacebookFriendTest, ReadsTheLaterKeyAndTurnsMinusOneIntoNA)
{
    const FacebookFriend f(
        Engine::Json::parse(R"({"id":"7","fb":"9","name":"Ann Lee Ray","tr":"-1","rp":"12","lv":"4","zn":2})"));
    EXPECT_EQ(f.UserId, "9");
    EXPECT_EQ(f.FirstName(), "Ann");
    EXPECT_EQ(f.LastName(), "Ray");
    EXPECT_EQ(f.Trophies, "NA");
    EXPECT_EQ(f.RacesPlayed, "12");
    EXPECT_EQ(f.LevelNumber, 4);
    EXPECT_EQ(f.ZoneNumber, 2);
    EXPECT_FALSE(f.ChallengesCompleted.has_value());
}

TEST(FacebookFriendTest, ChallengeFlagsFollowTheList)
{
    const struct {
        const char* json;
        std::array<bool, 3> flags;
    } cases[] = {
        {R"({"cc":[1,0]})", {true, false, false}},
        {R"({"cc":[]})", {false, false, false}},
        {R"({"cc":["1",1,1,1]})", {true, true, true}},
    };
    for (const auto& c : cases) {
        const FacebookFriend f(Engine::Json::parse(c.json));
        ASSERT_TRUE(f.ChallengesCompleted) << c.json;
        EXPECT_EQ(*f.ChallengesCompleted, c.flags) << c.json;
    }
}

TEST(FacebookFriendTest, AListWithANonObjectIsNothing)
{
    EXPECT_FALSE(FacebookFriend::GetFriendsFromJson(std::string_view(R"([{"id":"1"}, 3])")));
    EXPECT_FALSE(FacebookFriend::GetFriendsFromJson(std::string_view("")));
    EXPECT_FALSE(FacebookFriend::GetFriendsFromJson(std::string_view("{not json")));
    const auto two = FacebookFriend::GetFriendsFromJson(std::string_view(R"([{"id":"1"},{"id":"2"}])"));
    ASSERT_TRUE(two);
    EXPECT_EQ(two->size(), 2u);
}

TEST(FacebookFriendTest, ZoneAndLevelComeFromTheKey)
{
    FacebookFriend f;
    f.PopulateZoneAndLevelFromKey("Zone3_12");
    EXPECT_EQ(f.ZoneNumber, 3);
    EXPECT_EQ(f.LevelNumber, 12);
}

class FriendsToInviteTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        LocalStorage::Instance().DeleteAll();
        Sdk::SocialClient::ResetForTests();
        FacebookSDK::ResetForTests();
        FacebookSDK::later = [](float, std::function<void()> action) { action(); };
    }
    void TearDown() override
    {
        FacebookSDK::ResetForTests();
        Sdk::SocialClient::ResetForTests();
        LocalStorage::Instance().DeleteAll();
        EngineFixture::TearDown();
    }
};

TEST_F(FriendsToInviteTest, OnlyFriendsWithoutTheGameAreOffered)
{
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

TEST_F(FriendsToInviteTest, AnUnreadableListIsNothing)
{
    Sdk::SocialClient::Instance().behaviour.friends = Engine::Json::parse(R"([{"id":"1"}, "stray"])");
    FacebookSDK::Instance().Login();
    bool nothing = false;
    FacebookSDK::Instance().GetFriendsToInvite(
        [&](const std::optional<std::vector<FacebookFriend>>& friends) { nothing = !friends; });
    EXPECT_TRUE(nothing);
}

}  // namespace
