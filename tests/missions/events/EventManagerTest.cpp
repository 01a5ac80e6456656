/*
 * Checks which live event is in force and how an event's document is read. The tests store an
 * events document, set the device clock and the server time, and ask for the current id; the
 * selection table covers order, ownership, the edges of the time window and the agreement of the
 * two clocks. Further tests change one input between two questions without stepping a frame, so an
 * answer kept for the frame would show up as stale. The last part reads single fields and derives
 * the icon and type text from an event's type and payload.
 */
#include "missions/events/LiveEventFixture.h"

#include "missions/events/EventTypes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace LiveEventTestSupport;
using Engine::Json;

// The usual window runs an hour to each side of kNoon. Its start second belongs to the event and
// its end second does not.
constexpr std::int64_t kStart = kNoon - 3'600;
constexpr std::int64_t kEnd = kNoon + 3'600;

// The device clock and the server time are given apart because an event needs both: the device
// clock places the moment inside the window, and the server time has to fall on the same UTC day.
struct SelectionCase {
    const char* name;
    Json events;
    std::vector<std::string> owned;
    std::int64_t device;
    std::int64_t server;
    const char* expected;  // "" for no event
};

class EventSelectionTest : public LiveEventTest, public ::testing::WithParamInterface<SelectionCase> {};

TEST_P(EventSelectionTest, PicksTheEventInForce)
{
    const SelectionCase& c = GetParam();
    UseEvents(c.events);
    for (const auto& id : c.owned) {
        PlayerProfile::AddToUnlockedItems(id);
    }
    // Both clocks are set before the first question, so the selection never sees one of them in
    // its default state.
    now = c.device;
    PlayerProfile::SetServerTime(c.server);
    EXPECT_EQ(CurrentId(), c.expected);
}

// Both events cover the same hours, and the second has the higher priority, 9 against 1. Choosing
// "low" therefore shows that document order decides.
const Json kOverlap = Json::array({Event("low", "MULTIPLIER", kStart, kEnd, {{"vl", 2}}, 1),
                                   Event("high", "REWARD_MULTIPLIER", kStart, kEnd, {{"vl", 3}}, 9)});
// The tryout comes first and wins until its item is owned; then the multiplier behind it, which
// runs in the same hours, takes over.
const Json kTryoutFirst = Json::array({Event("tryout", "TRYOUT", kStart, kEnd, {{"id", "IGC-002"}}),
                                       Event("after", "MULTIPLIER", kStart, kEnd, {{"vl", 2}})});
// Around UTC midnight: the event spans it, the two clocks sit either side.
constexpr std::int64_t kMidnight = kNoon + 12 * 3'600;
// Runs from 23:00 to 01:00 UTC, so it is live on both sides of the change of day and only the
// clocks can rule it out.
const Json kAcrossMidnight = Json::array({Event("night", "MYSTERY", kMidnight - 3'600, kMidnight + 3'600)});

// What counts between the clocks is the day and not the distance. At 10 seconds past midnight
// against 10 before, they are just 20 seconds apart and nothing plays; at 10 and 5 seconds past,
// the event does. A server time of 0 falls on a day in 1970 and so matches none of these moments.
// An event without an end reads its end as 0, which is long past.
INSTANTIATE_TEST_SUITE_P(
    Rules, EventSelectionTest,
    ::testing::Values(
        SelectionCase{"FirstInDocumentBeatsHigherPriority", kOverlap, {}, kNoon, kNoon, "low"},
        SelectionCase{"UnownedTryoutIsCurrent", kTryoutFirst, {}, kNoon, kNoon, "tryout"},
        SelectionCase{"OwnedTryoutIsSkippedForTheNext", kTryoutFirst, {"IGC-002"}, kNoon, kNoon, "after"},
        SelectionCase{"StartSecondIsPlayable", kOverlap, {}, kStart, kStart, "low"},
        SelectionCase{"EndSecondIsNot", kOverlap, {}, kEnd, kEnd, ""},
        SelectionCase{"ServerTimeFromYesterday", kOverlap, {}, kNoon, kNoon - 86'400, ""},
        SelectionCase{"NoServerTime", kOverlap, {}, kNoon, 0, ""},
        SelectionCase{"ClocksEitherSideOfMidnight", kAcrossMidnight, {}, kMidnight + 10, kMidnight - 10, ""},
        SelectionCase{"BothClocksPastMidnight", kAcrossMidnight, {}, kMidnight + 10, kMidnight + 5, "night"},
        SelectionCase{"NoEvents", Json::array(), {}, kNoon, kNoon, ""},
        SelectionCase{"NoEndTimeIsNeverPlayable", Json::array({Json{{"_id", "open"}, {"tp", "MYSTERY"}, {"st", 1}}}),
                      {}, kNoon, kNoon, ""}),
    [](const ::testing::TestParamInfo<SelectionCase>& p) { return std::string(p.param.name); });

class EventManagerTest : public LiveEventTest {};

TEST_F(EventManagerTest, AReloadIsSeenInTheSameFrame)
{
    UseEvents(Json::array({Event("first", "MYSTERY", kStart, kEnd)}));
    ASSERT_EQ(CurrentId(), "first");
    // As the server facade does after storing a fresh copy.
    const auto path = Engine::Application::persistentDataPath() / "jsons/events";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before Refresh reads it.
    std::ofstream(path) << Engine::JsonIO::Dump(Json{{"events", Json::array({Event("second", "MYSTERY", kStart, kEnd)})}});
    M::EventManager::Instance()->Refresh();
    EXPECT_EQ(CurrentId(), "second");
}

TEST_F(EventManagerTest, AServerTimeFromAnotherDayIsSeenInTheSameFrame)
{
    UseEvents(Json::array({Event("on", "MYSTERY", kStart, kEnd)}));
    ASSERT_EQ(CurrentId(), "on");
    // Going back 86400 seconds is exactly one day, so the time of day stays the same and only the
    // date differs.
    PlayerProfile::SetServerTime(kNoon - 86'400);
    EXPECT_EQ(CurrentId(), "");
}

TEST_F(EventManagerTest, ABuyMidFrameEndsTheTryoutOfThatItem)
{
    UseEvents(kTryoutFirst);
    ASSERT_EQ(CurrentId(), "tryout");
    // The purchase alone has to change the answer: there is no Refresh and no frame between the
    // two questions.
    PlayerProfile::AddToUnlockedItems("IGC-002");
    EXPECT_EQ(CurrentId(), "after");
}

// The document repeats some keys on purpose. The event's id comes from "_id" and not from "id",
// and "st" is the start time at the top level but the subtitle inside "dt".
TEST_F(EventManagerTest, ReadsTheEventsFields)
{
    UseEvents(Json::array({Json{{"_id", "e1"},
                                {"id", "not-this"},
                                {"tp", "TRYOUT"},
                                {"tg", "t"},
                                {"nm", "Title"},
                                {"ds", "Desc"},
                                {"pr", 2.5},
                                {"st", 10},
                                {"et", 20},
                                {"dt", {{"id", "IGC-002"}, {"vl", 4}, {"st", "Sub"}}},
                                {"dl", {{"screen", "cstore"}}}},
                           Json{{"_id", "bare"}}}));
    const auto events = M::EventManager::AllEvents();
    ASSERT_EQ(events.size(), 2u);
    const auto& e = *events[0];
    EXPECT_EQ(e.Id(), "e1");
    EXPECT_EQ(e.Tag(), "t");
    EXPECT_EQ(e.Title(), "Title");
    EXPECT_EQ(e.Description(), "Desc");
    EXPECT_FLOAT_EQ(e.Priority(), 2.5f);
    EXPECT_EQ(e.StartTime(), 10);
    EXPECT_EQ(e.EndTime(), 20);
    EXPECT_EQ(e.Data()->Id(), "IGC-002");
    EXPECT_EQ(e.Data()->Value(), 4);
    EXPECT_EQ(e.SubTitle(), "Sub");
    // Compares pointers, so a payload built anew on each call would fail even with equal contents.
    EXPECT_EQ(e.Data(), e.Data()) << "the payload is built once";
    EXPECT_EQ(e.DeepLink().Find("screen")->get<std::string>(), "cstore");

    // An event without "dt" still has a payload object, with no id and a value of 0, so callers
    // can read through Data() without a null check. Missing times read as 0 and a missing link as
    // empty.
    const auto& bare = *events[1];
    ASSERT_NE(bare.Data(), nullptr);
    EXPECT_FALSE(bare.Data()->Id());
    EXPECT_EQ(bare.Data()->Value(), 0);
    EXPECT_EQ(bare.EndTime(), 0);
    EXPECT_FALSE(bare.DeepLink());
}

TEST_F(EventManagerTest, TheServersSelectorIsReadButNotRun)
{
    const auto path = Engine::Application::persistentDataPath() / "jsons/event_script";
    std::filesystem::create_directories(path.parent_path());
    // Run as a selector, this script would choose no event at all. Getting "on" shows that the
    // choice is made without it, while its text can still be read back.
    const std::string never = "function getPlayableEvent() return nil end";
    std::ofstream(path) << Engine::JsonIO::Dump(Json{{"event_script", {{"sc", never}}}});
    UseEvents(Json::array({Event("on", "MYSTERY", kStart, kEnd)}));
    EXPECT_EQ(CurrentId(), "on");
    EXPECT_EQ(M::EventManager::EvtScript().Code(), never);
}

// One event type with its payload, and the icon and type text expected from the two together.
struct LookCase {
    const char* name;
    const char* type;
    Json data;
    const char* icon;
    const char* typeText;
};

class EventLookTest : public LiveEventTest, public ::testing::WithParamInterface<LookCase> {};

TEST_P(EventLookTest, IconAndTypeText)
{
    const LookCase& c = GetParam();
    UseEvents(Json::array({Event("e", c.type, kStart, kEnd, c.data)}));
    const auto events = M::EventManager::AllEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]->Icon(), c.icon);
    EXPECT_EQ(events[0]->EventTypeText(), c.typeText);
}

// A known item brings its own icon to a multiplier or a tryout. An unknown one falls back to the
// type's default: "MultiplierIcon" for a multiplier, "challengeBox" for a tryout.
// REWARD_MULTIPLIER looks and reads like a mystery event, and a type that isn't recognised, even
// by case alone, gets the plain "EVENT".
INSTANTIATE_TEST_SUITE_P(
    Types, EventLookTest,
    ::testing::Values(
        LookCase{"MultiplierWithoutPayload", "MULTIPLIER", Json::object(), "MultiplierIcon", "Multiplier\nEVENT"},
        LookCase{"MultiplierWithAnItem", "MULTIPLIER", {{"id", "IAC-001"}}, "Coin heap_button", "Multiplier\nEVENT"},
        LookCase{"MultiplierWithAnUnknownItem", "MULTIPLIER", {{"id", "nope"}}, "MultiplierIcon", "Multiplier\nEVENT"},
        LookCase{"RewardMultiplier", "REWARD_MULTIPLIER", {{"vl", 2}}, "challengeBox", "Mystery\nEVENT"},
        LookCase{"Mystery", "MYSTERY", Json::object(), "challengeBox", "Mystery\nEVENT"},
        LookCase{"BoardTryout", "TRYOUT", {{"id", "IGF-001"}}, "SkatesIcon", "Tryout\nEVENT"},
        LookCase{"TryoutOfAnUnknownItem", "TRYOUT", {{"id", "nope"}}, "challengeBox", "Tryout\nEVENT"},
        LookCase{"OtherType", "SPECIAL", Json::object(), "challengeBox", "EVENT"},
        LookCase{"TypesAreCaseSensitive", "multiplier", Json::object(), "challengeBox", "EVENT"}),
    [](const ::testing::TestParamInfo<LookCase>& p) { return std::string(p.param.name); });

}  // namespace
