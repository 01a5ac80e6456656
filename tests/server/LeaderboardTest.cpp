// The day's statistics that each finished run records until a server takes them.

#include "server/Leaderboard.h"

#include "framework/storage/LocalStorage.h"
#include "framework/storage/LocalStorageKeys.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace {

using Orvel::Api::Leaderboard;

// 2026-05-20 23:59:30 UTC; the tests run in UTC so the day keys are fixed.
constexpr std::int64_t kLateOnTheTwentieth = 1'779'321'570;

class LeaderboardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("TZ", "UTC", 1);
        tzset();
        LocalStorage::Instance().DeleteAll();
        Leaderboard::ResetForTests();
        Leaderboard::now = [this] { return clock; };
    }
    void TearDown() override
    {
        Leaderboard::now = nullptr;
        Leaderboard::ResetForTests();
        LocalStorage::Instance().DeleteAll();
    }
    // What the save holds, read back as a later launch would.
    static Engine::Json Saved()
    {
        auto parsed = Engine::JsonIO::Parse(
            LocalStorage::Instance().GetStringOrDefault(LocalStorageKeys::LEADERBOARD_SYNC_DATA));
        return parsed ? *parsed.value : Engine::Json();
    }

    std::int64_t clock = kLateOnTheTwentieth;
};

}  // namespace

TEST_F(LeaderboardTest, TheDayKeepsItsBestScoreAndCountsEveryRun)
{
    Leaderboard::UpdateRaceData(500, 1);
    Leaderboard::UpdateRaceData(300, 1);
    const Engine::Json saved = Saved();
    ASSERT_TRUE(saved.contains("20260520")) << saved.dump();
    EXPECT_EQ(saved["20260520"]["pts"], 500);
    EXPECT_EQ(saved["20260520"]["dth"], 2);
    // The day starts from the default game data, untouched but for the two.
    EXPECT_EQ(saved["20260520"]["rf"], "");
    EXPECT_EQ(saved["20260520"]["group_id"], 0);
}

TEST_F(LeaderboardTest, ARunJustAfterMidnightStartsTheNextDay)
{
    Leaderboard::UpdateRaceData(163, 1);
    clock += 60;
    Leaderboard::UpdateRaceData(90, 1);
    const Engine::Json saved = Saved();
    EXPECT_EQ(saved["20260520"]["pts"], 163);
    EXPECT_EQ(saved["20260521"]["pts"], 90);
    EXPECT_EQ(saved["20260521"]["dth"], 1);
}

TEST_F(LeaderboardTest, AStoredValueThatIsNoObjectIsReplacedByAnEmptyOne)
{
    for (const char* stored : {"[]", "not json", "12"}) {
        SCOPED_TRACE(stored);
        LocalStorage::Instance().SetString(LocalStorageKeys::LEADERBOARD_SYNC_DATA, stored);
        Leaderboard::ResetForTests();
        EXPECT_TRUE(Leaderboard::DataToSyncDoc().empty());
        EXPECT_EQ(LocalStorage::Instance().GetStringOrDefault(LocalStorageKeys::LEADERBOARD_SYNC_DATA), "{ }");
    }
}

TEST_F(LeaderboardTest, AnAcceptedUploadKeepsOnlyTheLastTenDays)
{
    LocalStorage::Instance().SetString(LocalStorageKeys::LEADERBOARD_SYNC_DATA,
                                       R"({"20260510":{"pts":1},"20260511":{"pts":2},"20260520":{"pts":3},)"
                                       R"("20260521":{"pts":4}})");
    Leaderboard::MarkDataAsSynced();
    const Engine::Json saved = Saved();
    EXPECT_FALSE(saved.contains("20260510"));
    EXPECT_TRUE(saved.contains("20260511"));
    EXPECT_TRUE(saved.contains("20260520"));
    EXPECT_FALSE(saved.contains("20260521")) << "a day after today comes from a clock set back";
}

TEST_F(LeaderboardTest, TheTenDayWindowCountsCalendarDaysAcrossAClockChange)
{
    // Central Europe moves its clocks forward on 29 March 2026, a day of 23
    // hours; ten days back from 2 April are 24 March to 2 April all the same.
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    tzset();
    clock = 1'775'082'600;  // 2026-04-02 00:30 CEST
    ASSERT_EQ(Leaderboard::DayKey(clock), "20260402");
    LocalStorage::Instance().SetString(LocalStorageKeys::LEADERBOARD_SYNC_DATA,
                                       R"({"20260323":{"pts":1},"20260324":{"pts":2},"20260329":{"pts":3}})");
    Leaderboard::MarkDataAsSynced();
    const Engine::Json saved = Saved();
    EXPECT_TRUE(saved.contains("20260329")) << saved.dump();
    EXPECT_TRUE(saved.contains("20260324")) << saved.dump();
    EXPECT_FALSE(saved.contains("20260323")) << saved.dump();
}
