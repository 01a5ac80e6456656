// The login calendar: one claim a day, a second one early with a video, an
// item doubled after a video, and boxes opened without costing the player
// one of his own.

#include "missions/events/CalendarFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace CalendarTestSupport;

constexpr std::int64_t kDay = M::DailyCalendarReward::kDayLength;

// A new profile has claimed nothing, so day 1 is the day in turn and may be taken either plainly
// or with a video. The later days carry their number as the label and refuse both kinds of claim.
TEST_F(CalendarTest, OnAFreshProfileOnlyTheFirstDayIsOpenAndShowsToday)
{
    struct Row {
        int day;
        const char* label;
        bool claim;
        bool video;
    };
    const Row rows[] = {
        {1, "Today", true, true},
        {2, "Day 2", false, false},
        {3, "Day 3", false, false},
        {5, "Day 5", false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.day);
        const auto reward = DayOf(row.day);
        ASSERT_TRUE(reward);
        EXPECT_EQ(reward->DayDisplayLabel(), row.label);
        EXPECT_EQ(reward->CanClaim(), row.claim);
        EXPECT_EQ(reward->CanClaimWithVideo(), row.video);
        EXPECT_FALSE(reward->HasClaimed());
    }
}

TEST_F(CalendarTest, APlainClaimLeavesTheNextDayToAVideoUntilAFullDayHasPassed)
{
    // Day 2 was claimed exactly one day ago, which is the first second at which day 3 can be
    // claimed plainly.
    ClaimedBefore(2, kDay);
    M::CalendarScript* panel = OpenPanel();
    ASSERT_EQ(SelectedDay(*panel), 3);
    const int coins = PlayerProfile::Coins();
    Tap(panel->ClaimButton.get());

    EXPECT_EQ(PlayerProfile::Coins(), coins + 100);
    EXPECT_EQ(PlayerProfile::LastClaimedDay(), 3);
    EXPECT_EQ(PlayerProfile::LastClaimedTimeStamp(), now);
    EXPECT_EQ(PlayerProfile::NumClaims(), 1);
    EXPECT_EQ(Cell(*panel, 3)->DayLabel->text(), "Claimed");
    // The selection moves on to day 4 by itself. That day can be had only through a video for now,
    // so the plain button goes and the video button stays.
    EXPECT_EQ(SelectedDay(*panel), 4);
    EXPECT_FALSE(panel->ClaimButton->activeSelf());
    EXPECT_TRUE(panel->WatchAdButton->activeSelf());

    const std::int64_t claimedAt = now;
    struct Row {
        std::int64_t elapsed;
        const char* label;
        bool claim;
        int claimsAfter;
    };
    // The boundary is inclusive. At kDay - 1 seconds the day still waits and the claim count reads
    // 1; at kDay the day becomes "Today" and the count reads 0 again.
    const Row rows[] = {
        {0, "Next day", false, 1},
        {kDay - 1, "Next day", false, 1},
        {kDay, "Today", true, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.elapsed);
        // The time is set from the fixed moment of the claim rather than added to, so the rows
        // don't build on each other.
        now = claimedAt + row.elapsed;
        const auto day4 = DayOf(4);
        EXPECT_EQ(day4->DayDisplayLabel(), row.label);
        EXPECT_EQ(day4->CanClaim(), row.claim);
        EXPECT_TRUE(day4->CanClaimWithVideo());
        EXPECT_EQ(PlayerProfile::NumClaims(), row.claimsAfter);
    }
}

TEST_F(CalendarTest, TwoClaimsInOneWindowCloseThePanelAndNothingOpensUntilADayAfterTheSecond)
{
    M::CalendarScript* panel = OpenPanel();
    Tap(panel->ClaimButton.get());
    ASSERT_EQ(SelectedDay(*panel), 2);
    LoadVideo();
    // The minute puts the two claims at different times, so the checks below can tell which of
    // them the wait is counted from.
    now += 60;
    Tap(panel->WatchAdButton.get());
    // The extra 0.3 seconds carry the frames past the end of the video, so that its claim has been
    // made before the checks.
    Seconds(LocalVideoAd::kVideoSeconds + 0.3f);

    EXPECT_EQ(PlayerProfile::LastClaimedDay(), 2);
    EXPECT_EQ(PlayerProfile::NumClaims(), 2);
    EXPECT_FALSE(panel->gameObject()->activeSelf()) << "the second claim of a window closes the panel";
    const std::int64_t second = now;
    // This is at least 59 seconds more than a full day after the first claim. Day 3 staying shut
    // here proves that the second claim restarted the wait.
    now = second + kDay - 1;
    EXPECT_FALSE(DayOf(3)->CanClaim());
    EXPECT_FALSE(DayOf(3)->CanClaimWithVideo());
    EXPECT_EQ(DayOf(3)->DayDisplayLabel(), "Day 3");
    now = second + kDay;
    EXPECT_TRUE(DayOf(3)->CanClaim());
    EXPECT_EQ(PlayerProfile::NumClaims(), 0);
    EXPECT_EQ(DayOf(3)->DayDisplayLabel(), "Today");
}

TEST_F(CalendarTest, ClaimTwiceReadsOnlyWhileNoClaimIsMadeInTheWindowAndTheDayIsAnItem)
{
    struct Row {
        const char* what;
        int lastDay;
        std::int64_t ago;
        int claims;
        int selected;
        const char* caption;
    };
    // The second row stores one claim, but a full day has passed, so it no longer counts and the
    // caption offers the double. Ten seconds after a claim it still counts, and a box is not
    // doubled even in a new window.
    const Row rows[] = {
        {"fresh profile, day 1 coins", 0, 0, 0, 1, "Claim 2X"},
        {"a day after day 1, day 2 mirsels", 1, kDay, 1, 2, "Claim 2X"},
        {"just after day 1, day 2 early", 1, 10, 1, 2, "Claim"},
        {"a day after day 4, day 5 a box", 4, kDay, 1, 5, "Claim"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // A last day of 0 leaves the profile as the fixture made it. That row has to come first,
        // because the other rows write their claims to the same profile.
        if (row.lastDay > 0) {
            ClaimedBefore(row.lastDay, row.ago, row.claims);
        }
        M::CalendarScript* panel = OpenPanel();
        EXPECT_EQ(SelectedDay(*panel), row.selected);
        EXPECT_EQ(panel->claimLabel->text(), row.caption);
        Engine::World::Get().DestroyNow(panel->gameObject());
    }
}

// Day 2 gives 5 mirsels worth 10 each, so its quantity is 50, and the video doubles that to 100.
TEST_F(CalendarTest, AVideoClaimOfFiveMirselsWorthTenPaysAHundred)
{
    ClaimedBefore(1, kDay);
    M::CalendarScript* panel = OpenPanel();
    ASSERT_EQ(SelectedDay(*panel), 2);
    ASSERT_EQ(DayOf(2)->Quantity(), 50);
    LoadVideo();
    const int mirsels = PlayerProfile::Mirsels();
    Tap(panel->WatchAdButton.get());
    // The button is hidden through its parent, so the parent is what has to be checked; the
    // button's own activeSelf would not show it.
    EXPECT_FALSE(panel->ClaimButton->transform().parent()->gameObject()->activeSelf())
        << "the buttons wait while the video plays";
    Seconds(LocalVideoAd::kVideoSeconds + 0.3f);

    EXPECT_EQ(PlayerProfile::Mirsels(), mirsels + 100);
    EXPECT_EQ(PlayerProfile::LastClaimedDay(), 2);
    EXPECT_TRUE(panel->ClaimButton->transform().parent()->gameObject()->activeSelf());
}

TEST_F(CalendarTest, AVideoThatIsNotWatchedToTheEndClaimsNothing)
{
    M::CalendarScript* panel = OpenPanel();
    LoadVideo();
    Tap(panel->WatchAdButton.get());
    Seconds(1.0f);
    AdManager::CloseAd();
    Seconds(0.5f);

    EXPECT_EQ(PlayerProfile::LastClaimedDay(), 0);
    EXPECT_EQ(PlayerProfile::NumClaims(), 0);
    EXPECT_FALSE(panel->didWatchVideo);
    // activeInHierarchy needs the button and all its parents to be active, so it covers both the
    // button and the group hidden during the video.
    EXPECT_TRUE(panel->ClaimButton->activeInHierarchy()) << "the buttons come back";
}

TEST_F(CalendarTest, ATapOnACellThatCannotBeSelectedKeepsTheSelection)
{
    M::CalendarScript* panel = OpenPanel();
    ASSERT_EQ(SelectedDay(*panel), 1);
    // On a fresh profile day 3 can be claimed neither plainly nor with a video, so its cell can't
    // take the selection from day 1.
    Tap(Cell(*panel, 3)->gameObject());
    EXPECT_EQ(SelectedDay(*panel), 1);
    EXPECT_TRUE(panel->ClaimButton->activeSelf());
}

TEST_F(CalendarTest, ABoxDayOpensItsBoxWithoutTakingOneOfThePlayersOwn)
{
    // With none held, the box must open without any stock to draw on; with two held, the count
    // must still be 2 afterwards.
    for (int held : {0, 2}) {
        SCOPED_TRACE(held);
        PlayerProfile::SetMysteryBox(held);
        ClaimedBefore(4, kDay);
        // The record of opened boxes outlasts a pass of the loop, so it is emptied to keep the
        // size check at one box for each pass.
        box->opened.clear();
        M::CalendarScript* panel = OpenPanel();
        ASSERT_EQ(SelectedDay(*panel), 5);
        Tap(panel->ClaimButton.get());

        ASSERT_EQ(box->opened.size(), 1u);
        EXPECT_EQ(box->opened[0].type, "rare");
        EXPECT_FALSE(box->opened[0].isChallenge);
        EXPECT_TRUE(box->opened[0].openOnce);
        EXPECT_EQ(PlayerProfile::MysteryBox(), held);
        Engine::World::Get().DestroyNow(panel->gameObject());
    }
}

}  // namespace
