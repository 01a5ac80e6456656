/*
 * Checks when the home shows its live event button, what the button and its popup say, and when
 * new events are fetched. Most tests store an events document, build the screens and then let
 * whole seconds pass, which moves the device clock and the manager's own timers together. Fetches
 * are only recorded; the test answers them through the kept callbacks, late or not at all where
 * that is the point. The time texts are checked on their own, since they need nothing but a number
 * of seconds.
 */
#include "missions/events/EventScreensFixture.h"

#include "server/QuormKodranTarvoApi.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace LiveEventTestSupport;
using Engine::Json;

// A number of seconds left, with the short text for the button and the full countdown expected for
// it.
struct TimeLeftCase {
    std::int64_t remaining;
    const char* label;
    const char* countdown;
};

class TimeLeftTextTest : public ::testing::TestWithParam<TimeLeftCase> {};

TEST_P(TimeLeftTextTest, LabelAndCountdownCountWholeHoursWithTheDays)
{
    const TimeLeftCase& c = GetParam();
    EXPECT_EQ(M::GameEventsManager::ButtonText(c.remaining), c.label);
    EXPECT_EQ(M::GameEventsManager::CountdownText(c.remaining), c.countdown);
}

// The label names only the largest unit and drops the rest, so 90 seconds read "1min left". Days
// are folded into the hours: 2 days and 3 hours make 2 * 24 + 3 = 51, giving "51hrs left" and
// "51:20:00". The plural starts at two, and 0 takes the singular.
INSTANTIATE_TEST_SUITE_P(Edges, TimeLeftTextTest,
                         ::testing::Values(TimeLeftCase{90, "1min left", "00:01:30"},
                                           TimeLeftCase{59, "59secs left", "00:00:59"},
                                           TimeLeftCase{1, "1sec left", "00:00:01"},
                                           TimeLeftCase{3'605, "1hr left", "01:00:05"},
                                           TimeLeftCase{2 * 86'400 + 3 * 3'600 + 20 * 60, "51hrs left", "51:20:00"},
                                           TimeLeftCase{0, "0sec left", "00:00:00"}));

class GameEventsManagerTest : public EventScreensTest {};

TEST_F(GameEventsManagerTest, ALiveMultiplierShowsTheButtonWithTheConstable)
{
    UseEvents(Json::array({Event("double", "MULTIPLIER", kNoon - 60, kNoon + 90, {{"vl", 2}})}));
    MakeScreens();
    ASSERT_TRUE(ButtonShown());
    EXPECT_EQ(ButtonLabel(), "1min left");
    EXPECT_EQ(events->time, "00:01:30");
    EXPECT_TRUE(look->Bruntel->activeSelf());
    EXPECT_FALSE(look->Speaker->activeSelf());
    // The fetch timer is there to find an event, so it has nothing to do while one is running.
    EXPECT_TRUE(fetchCounts.empty()) << "no timed fetch while an event is current";
}

TEST_F(GameEventsManagerTest, TheButtonHidesWhenTheEventEndsOrTheTutorialIsPending)
{
    UseEvents(Json::array({Event("box", "MYSTERY", kNoon - 60, kNoon + 5)}));
    MakeScreens();
    ASSERT_TRUE(ButtonShown());
    EXPECT_TRUE(look->Speaker->activeSelf());
    events->EventButtonTapped();
    ASSERT_TRUE(PopupShown());

    // Five seconds bring the clock to the end second itself, which no longer belongs to the event.
    Wait(5);
    EXPECT_FALSE(ButtonShown());
    EXPECT_FALSE(PopupShown()) << "the popup closes with the button";

    // A new event brings the button back first, so that its hiding afterwards can only be due to
    // the tutorial.
    UseEvents(Json::array({Event("later", "MYSTERY", kNoon - 60, kNoon + 600)}));
    Wait(1);
    ASSERT_TRUE(ButtonShown());
    PlayerProfile::SetShouldShowTutorial(true);
    Wait(1);
    EXPECT_FALSE(ButtonShown()) << "a pending tutorial hides the button even with an event on";
}

TEST_F(GameEventsManagerTest, NoButtonOffTheHome)
{
    UseEvents(Json::array({Event("box", "MYSTERY", kNoon - 60, kNoon + 600)}));
    MakeScreens();
    ASSERT_TRUE(ButtonShown());
    // The event is still on, so leaving the menu state is the only reason for the button to go.
    manager->ChangeGameState(GameState::Store);
    Wait(1);
    EXPECT_FALSE(ButtonShown());
}

TEST_F(GameEventsManagerTest, OutsideEndlessRunsTheButtonStandsStillButLeavesWithTheHome)
{
    UseEvents(Json::array({Event("box", "MYSTERY", kNoon - 60, kNoon + 600)}));
    MakeScreens();
    manager->AllowInfiniteRun = false;
    events->ShowTimeLeft();  // as the home does each time it shows
    ASSERT_TRUE(ButtonShown());
    // After a minute 540 seconds are left, which would read "9mins left" if the label were still
    // counting.
    Wait(60);
    EXPECT_EQ(ButtonLabel(), "10mins left") << "no countdown outside endless runs";
    manager->ChangeGameState(GameState::Store);
    Wait(1);
    EXPECT_FALSE(ButtonShown());
}

TEST_F(GameEventsManagerTest, WithoutEventsOneFetchEveryTenMinutesOnceTheLastIsAnswered)
{
    UseEvents(Json::array());
    MakeScreens();
    // The wait is 600 seconds, counted from the start of the scene. One second short of it nothing
    // may have been sent.
    Wait(599);
    EXPECT_TRUE(fetchCounts.empty());
    Wait(1);
    ASSERT_EQ(fetchCounts, std::vector<int>{50});
    EXPECT_TRUE(events->isFetchingEvents);
    replies.back()(true);
    EXPECT_FALSE(events->isFetchingEvents);
    // An answer clears the flag but sends nothing itself; the next request still comes a full 600
    // seconds after the last one.
    Wait(599);
    EXPECT_EQ(fetchCounts.size(), 1u);
    Wait(1);
    EXPECT_EQ(fetchCounts.size(), 2u);
}

// A failed or silent fetch used to leave the timed refetch idle for the rest
// of the scene: the home never learnt of an event that started later.
struct LostFetchCase {
    const char* name;
    bool answered;  // a failed reply, or none at all
};

// Runs the same steps for a request that fails and for one that gets no answer, since neither may
// stop the timer.
class LostFetchTest : public EventScreensTest, public ::testing::WithParamInterface<LostFetchCase> {};

TEST_P(LostFetchTest, TheTimedRefetchGoesOn)
{
    UseEvents(Json::array());
    MakeScreens();
    Wait(600);
    ASSERT_EQ(fetchCounts.size(), 1u);
    if (GetParam().answered) {
        replies.back()(false);
    }
    Wait(600);
    ASSERT_EQ(fetchCounts.size(), 2u);
    // The first request's late answer is no answer to the second one.
    replies.front()(true);
    // The flag follows the newest request. If any reply could clear it, the late one would mark
    // the second request as answered while it is still open.
    EXPECT_TRUE(events->isFetchingEvents);
    replies.back()(true);
    EXPECT_FALSE(events->isFetchingEvents);
}

INSTANTIATE_TEST_SUITE_P(Replies, LostFetchTest,
                         ::testing::Values(LostFetchCase{"Failed", true}, LostFetchCase{"NeverAnswered", false}),
                         [](const ::testing::TestParamInfo<LostFetchCase>& p) { return std::string(p.param.name); });

TEST_F(GameEventsManagerTest, EventsArrivingFromTheServerShowTheButtonAtOnce)
{
    UseEvents(Json::array());
    MakeScreens();
    ASSERT_FALSE(ButtonShown());
    // Only the server's notice, not the frame's countdown step, may show it.
    events->showTimerCountdown = false;
    UseEvents(Json::array({Event("fresh", "MYSTERY", kNoon - 60, kNoon + 600)}));
    Orvel::Api::QuormKodranTarvoApi::RaiseEventAvailable();
    // No frame runs between the notice and this check, so the button has to be shown by the notice
    // itself.
    EXPECT_TRUE(ButtonShown());
}

TEST_F(GameEventsManagerTest, AnotherEventClosesThePopupAndTheButtonTakesItsLook)
{
    // The first event ends in the very second the second one starts. As the end is exclusive and
    // the start inclusive, exactly one of them is current at each moment and the button never has
    // to hide in between.
    UseEvents(Json::array({Event("box", "MYSTERY", kNoon - 60, kNoon + 10),
                           Event("double", "MULTIPLIER", kNoon + 10, kNoon + 600, {{"vl", 2}})}));
    MakeScreens();
    events->EventButtonTapped();
    ASSERT_TRUE(PopupShown());
    ASSERT_TRUE(look->Speaker->activeSelf());

    Wait(10);
    EXPECT_FALSE(PopupShown());
    EXPECT_TRUE(ButtonShown());
    EXPECT_FALSE(look->Speaker->activeSelf());
    EXPECT_TRUE(look->Bruntel->activeSelf());
    // At ten seconds past noon the second event has 600 - 10 = 590 seconds left, which is nine
    // whole minutes.
    EXPECT_EQ(ButtonLabel(), "9mins left");
    // Decorated once: the constable's moment ends and it comes to rest,
    // rather than starting over every frame the popup still holds the old event.
    Wait(1);
    EXPECT_EQ(look->Bruntel->GetComponent<Engine::UISprite>()->spriteName(), M::EventButtonScript::kBruntelRestSprite);
}

}  // namespace
