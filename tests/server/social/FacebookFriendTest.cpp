/*
 * Checks how a friend record is built from the short JSON keys, from a whole list and from a map
 * key such as "Zone3_12". Numbers may arrive as text or as JSON numbers, and a missing list is
 * kept apart from an empty one.
 */
#include "server/social/FacebookFriend.h"

#include <gtest/gtest.h>

#include <array>

namespace {

TEST(FacebookFriendTest, ReadsTheLaterKeyAndTurnsMinusOneIntoNA)
{
    // The user id comes from fb, not id, when both are there. The name is split at its ends,
    // dropping "Lee". Trophies and races stay text, while the level "4" becomes a number.
    const FacebookFriend f(
        Engine::Json::parse(R"({"id":"7","fb":"9","name":"Ann Lee Ray","tr":"-1","rp":"12","lv":"4","zn":2})"));
    EXPECT_EQ(f.UserId, "9");
    EXPECT_EQ(f.FirstName(), "Ann");
    EXPECT_EQ(f.LastName(), "Ray");
    EXPECT_EQ(f.Trophies, "NA");
    EXPECT_EQ(f.RacesPlayed, "12");
    EXPECT_EQ(f.LevelNumber, 4);
    EXPECT_EQ(f.ZoneNumber, 2);
    // Without a cc key there are no flags at all, unlike the empty list below, which gives three
    // false ones.
    EXPECT_FALSE(f.ChallengesCompleted.has_value());
}

TEST(FacebookFriendTest, ChallengeFlagsFollowTheList)
{
    // The list is fitted to three flags: short lists are padded with false, a fourth entry is
    // ignored, and the text "1" counts like the number 1.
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
    // One stray entry discards the whole list, including the valid friend before it.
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

}  // namespace
