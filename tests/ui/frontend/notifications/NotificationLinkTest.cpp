/*
 * Checks which notification data NotificationLink::Checked lets through and which it answers with
 * nothing. One test runs a table of separate payloads; the other repeats a free reward, where the
 * answer depends on earlier calls as well as on the data. Local storage is emptied before each
 * test.
 */
#include "ui/frontend/notifications/NotificationLink.h"

#include "framework/storage/LocalStorage.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

using Engine::Json;

class NotificationLinkTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        LocalStorage::Instance().DeleteAll();
    }
};

}  // namespace

TEST_F(NotificationLinkTest, OnlyTheGamesOwnScreensWithDataOfTheirFormAreOpened)
{
    struct Case {
        Json data;
        bool opened;
    };
    // The refused rows vary one thing at a time: a screen that isn't a known name, an item shaped
    // like a path, a value beyond 32 bits, a negative value, and data that is no object at all.
    const Case cases[] = {
        {{{"screen", "leaderboard"}}, true},
        {{{"screen", "cstore"}, {"item", "out_zen"}}, true},
        {{{"screen", "coins"}, {"value", "250"}}, true},
        {{{"screen", "settings://reset"}}, false},
        {{{"screen", "https://elsewhere.example"}}, false},
        {{{"screen", "cstore"}, {"item", "../../save"}}, false},
        {{{"screen", "coins"}, {"value", "99999999999"}}, false},
        {{{"screen", "coins"}, {"value", "-5"}}, false},
        {Json::array(), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NotificationLink::Checked(c.data).has_value(), c.opened) << c.data.dump();
    }
}

TEST_F(NotificationLinkTest, AFreeRewardIsClaimedOncePerNotificationNeverByReplayingItsData)
{
    const Json gift{{"screen", "free"}, {"item", "mysterybox"}, {"value", "1"}, {"nid", "n-20261228-01"}};
    // This call itself uses up the claim, which is why the same data fails just below.
    const auto first = NotificationLink::Checked(gift);
    ASSERT_TRUE(first);
    EXPECT_EQ((*first)["screen"], "free");
    EXPECT_FALSE(NotificationLink::Checked(gift)) << "the same notification opened again";

    // Another notification with the same reward is a new claim; one without an id is none.
    Json next = gift;
    next["nid"] = "n-20261229-01";
    EXPECT_TRUE(NotificationLink::Checked(next));
    // Without an id a replay couldn't be told from a new gift, so the reward is refused.
    next.erase("nid");
    EXPECT_FALSE(NotificationLink::Checked(next));
}
