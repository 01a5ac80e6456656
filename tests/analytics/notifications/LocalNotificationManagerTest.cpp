/*
 * Checks which local notifications the manager leaves pending in the notification library, and
 * with what delays. Each test puts the profile into a known state, calls one of the manager's
 * setup methods and reads the library's pending list. Leaving the game yields come-back reminders,
 * while the reward notices depend on when the gift was last given and on the calendar day. The
 * library, the profile and the manager's clock are static, so they have to be reset between tests.
 */
#include "analytics/notifications/LocalNotificationManager.h"

#include "framework/storage/LocalStorage.h"
#include "framework/util/Util.h"
#include "platform/sdk/notifications/LocalNotificationLibrary.h"
#include "profile/GameSettingsManager.h"
#include "profile/PlayerProfile.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Library = Sdk::LocalNotificationLibrary;

class LocalNotificationManagerTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // Storage is emptied before the profile's static state is reset, so no value saved by an
        // earlier test can be read back.
        LocalStorage::Instance().DeleteAll();
        PlayerProfile::ResetStaticState();
        Library::ResetForTests();
    }
    void TearDown() override
    {
        Library::ResetForTests();
        EngineFixture::TearDown();
    }
    static std::vector<Library::Notification> Notices(std::string_view text)
    {
        std::vector<Library::Notification> found;
        for (const auto& n : Library::Instance().pending()) {
            if (n.text == text) {
                found.push_back(n);
            }
        }
        return found;
    }
    // Without settings this gives 0, which the reward test's check for more than 3600 turns into a
    // clear failure.
    static std::int64_t DrwdSeconds()
    {
        const auto settings = GameSettingsManager::ConfigDetails();
        return settings ? settings->DailyRewardDuration() : 0;
    }
};

}  // namespace

TEST_F(LocalNotificationManagerTest, GoingAwaySchedulesSixComeBackRemindersInThePlayersLanguage)
{
    for (const bool english : {false, true}) {
        PlayerProfile::SetIsLanguageEnglish(english);
        const auto& texts = english ? LocalNotificationManager::ENGLISH_MESSAGES()
                                    : LocalNotificationManager::HINGLISH_MESSAGE();
        // A leftover is planted before each setup. Finding exactly six afterwards shows that setup
        // clears what was pending, including the first language's six on the second pass.
        Library::Instance().CreateNotification("old", "left from before", "", 5);
        LocalNotificationManager::SetupBasicNotifications();
        const auto& pending = Library::Instance().pending();
        ASSERT_EQ(pending.size(), 6u) << english;
        for (std::size_t i = 0; i < pending.size(); ++i) {
            EXPECT_EQ(pending[i].title, "Kodran 3d Run");
            // Each delay is one second short of whole days, so a reminder for day 1 would come
            // after 86,399 seconds.
            EXPECT_EQ(pending[i].delaySeconds, LocalNotificationManager::kComeBackDays[i] * 86400 - 1);
            EXPECT_NE(std::find(texts.begin(), texts.end(), pending[i].text), texts.end()) << pending[i].text;
            EXPECT_TRUE(pending[i].data.empty());
        }
    }
    // Back in the game: nothing is left to call the player back.
    LocalNotificationManager::CancelAllNotification();
    EXPECT_TRUE(Library::Instance().pending().empty());
}

TEST_F(LocalNotificationManagerTest, TheRewardNoticesComeWhenTheRewardsDo)
{
    const std::int64_t drwd = DrwdSeconds();
    ASSERT_GT(drwd, 3600) << "the built-in game settings give the free gift a duration";
    const std::int64_t now = Orvel::Util::CurrentUTCTimestamp();
    // The clock is frozen so that the gift's delay can be compared exactly.
    LocalNotificationManager::utcNow = [now] { return now; };
    struct Case {
        std::int32_t rewardGiven;  // 0: never
        std::int32_t calendarDay;
        std::int64_t freeDelay;  // 0: none
        bool daily;
    };
    // A gift given an hour ago has the duration less 3600 seconds left, one never given waits the
    // full duration, and one given a full duration ago is already due and gets no notice. Calendar
    // days 3 and 11 still bring a daily notice, day 12 does not.
    for (const Case c : {Case{static_cast<std::int32_t>(now - 3600), 3, drwd - 3600 - 1, true},
                         Case{0, 11, drwd - 1, true}, Case{static_cast<std::int32_t>(now - drwd), 12, 0, false}}) {
        Library::ResetForTests();
        PlayerProfile::SetDailyRewardTime(c.rewardGiven);
        PlayerProfile::SetLastClaimedDay(c.calendarDay);
        PlayerProfile::SetLastClaimedTimeStamp(0);
        LocalNotificationManager::SetUpGameNotifications();
        const auto free = Notices(LocalNotificationManager::kFreeReward);
        ASSERT_EQ(free.size(), c.freeDelay > 0 ? 1u : 0u) << c.rewardGiven;
        if (c.freeDelay > 0) {
            EXPECT_EQ(free[0].delaySeconds, c.freeDelay);
        }
        const auto daily = Notices(LocalNotificationManager::kDailyReward);
        ASSERT_EQ(daily.size(), c.daily ? 1u : 0u) << c.calendarDay;
        if (c.daily) {
            // One second of leeway is allowed here, so 86,398 to 86,400 passes.
            EXPECT_LE(std::abs(daily[0].delaySeconds - (86400 - 1)), 1);
        }
    }
    LocalNotificationManager::utcNow = nullptr;
}
