/*
 * Opens the popup of a live event and checks its look for four event types and what its action
 * button does. A test writes events through UseEvents before MakeScreens, then taps the event
 * button; the clock stands at kNoon, so an event's window around it decides which one opens. The
 * later fixtures swap callbacks of the shared RunServices for recorders, so a granted reward or a
 * visited screen ends up in a list that the test compares.
 */
#include "missions/events/EventScreensFixture.h"

#include "missions/events/EventLink.h"
#include "framework/storage/LocalStorage.h"
#include "framework/util/Util.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace LiveEventTestSupport;
using Engine::Json;

struct LookCase {
    const char* type;
    const char* action;
    bool popupIcon;
    const char* colour;
    const char* multiplier;  // nullptr: hidden
};

class PopupLookTest : public EventScreensTest, public ::testing::WithParamInterface<LookCase> {};

TEST_P(PopupLookTest, TheTypeDecidesTheActionColourAndMultiplier)
{
    const LookCase& c = GetParam();
    // The value 3 reads "+3" for MULTIPLIER and "3X" for REWARD_MULTIPLIER. The "st" given here
    // goes into the event's data and is the sub header; the start time is a field of the same name
    // outside that data.
    UseEvents(Json::array({Event("e", c.type, kNoon - 60, kNoon + 3'600, {{"vl", 3}, {"st", "Sub"}})}));
    MakeScreens();
    events->EventButtonTapped();
    ASSERT_TRUE(PopupShown());
    EXPECT_EQ(popup->ActionButtonLabel->text(), c.action);
    EXPECT_EQ(popup->PopupIcon->activeSelf(), c.popupIcon);
    const Engine::Color bg = popup->BG->color();
    EXPECT_EQ(bg, Orvel::Util::GetColorByCode(c.colour).value);
    EXPECT_EQ(popup->MultiplierLabel->gameObject()->activeSelf(), c.multiplier != nullptr);
    if (c.multiplier) {
        EXPECT_EQ(popup->MultiplierLabel->text(), c.multiplier);
    }
    EXPECT_EQ(popup->SubHeaderLabel->text(), "Sub");
    // The event ends 3600 seconds after the fixture's noon, hence one full hour.
    EXPECT_EQ(popup->TimerLabel->text(), "01:00:00");
}

INSTANTIATE_TEST_SUITE_P(Types, PopupLookTest,
                         ::testing::Values(LookCase{"MULTIPLIER", "Play Now!", false, "FF2121FF", "+3"},
                                           LookCase{"REWARD_MULTIPLIER", "Try Now!", true, "9B5ADFFF", "3X"},
                                           LookCase{"TRYOUT", "Try Now!", true, "436BFFFF", nullptr},
                                           LookCase{"MYSTERY", "Play Now!", false, "9B5ADFFF", nullptr}),
                         [](const ::testing::TestParamInfo<LookCase>& p) {
                             // GoogleTest asks for test names without underscores, so
                             // REWARD_MULTIPLIER becomes REWARDMULTIPLIER.
                             std::string name = p.param.type;
                             std::erase(name, '_');
                             return name;
                         });

class GameEventsPopupTest : public EventScreensTest {
protected:
    // The callbacks write into the lists below: a grant of five IAC-001 is kept as "IAC-001 x5", a
    // visit to a store item as "store IGC-002".
    GameEventsPopupTest()
    {
        RunServices& run = RunServices::Get();
        run.showOnesignalReward = [this](const std::string& item, int value, bool) {
            granted.push_back(item + " x" + std::to_string(value));
        };
        run.goToStoreItem = [this](const std::string& id) { navigated.push_back("store " + id); };
        run.showMissions = [this] { navigated.emplace_back("missions"); };
    }

    // Drops the cached current event first, so the popup opens for the event that fits the clock
    // now, even after a Wait. The popup has to close again on the tap, whatever the link led to. A
    // failed ASSERT ends this helper but not the test that called it.
    void OpenAndAct()
    {
        M::EventManager::InvalidateCurrentEvent();
        events->EventButtonTapped();
        ASSERT_TRUE(PopupShown());
        popup->ActionButtonTapped();
        EXPECT_FALSE(PopupShown());
    }

    std::vector<std::string> granted;
    std::vector<std::string> navigated;
};

TEST_F(GameEventsPopupTest, ATryoutOfAnOutfitShowsItsOwnIconLarger)
{
    UseEvents(Json::array({Event("t", "TRYOUT", kNoon - 60, kNoon + 600, {{"id", "IGC-002"}})}));
    MakeScreens();
    events->EventButtonTapped();
    EXPECT_TRUE(popup->TryoutIconSprite->gameObject()->activeSelf());
    EXPECT_FALSE(popup->EvtIconSprite->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(popup->TryoutIconSprite->transform().localScale().x, M::GameEventsPopup::kTryoutIconScale);
}

TEST_F(GameEventsPopupTest, ABoardsEventShowsTheBoardsPicture)
{
    UseEvents(Json::array({Event("b", "MYSTERY", kNoon - 60, kNoon + 600, {{"id", "IGF-001"}})}));
    MakeScreens();
    events->EventButtonTapped();
    EXPECT_TRUE(popup->EvtIconSprite->gameObject()->activeSelf());
    EXPECT_EQ(popup->EvtIconSprite->spriteName(), "board_bamboo");
}

TEST_F(GameEventsPopupTest, TheActionFollowsALinkToOneOfTheGamesScreens)
{
    Json tryout = Event("t", "TRYOUT", kNoon - 60, kNoon + 600, {{"id", "IGC-002"}});
    // Event() fills in the data block but no link, so "dl" is added beside it afterwards.
    tryout["dl"] = {{"screen", "cstore"}};
    UseEvents(Json::array({tryout}));
    MakeScreens();
    OpenAndAct();
    EXPECT_EQ(navigated, std::vector<std::string>{"store IGC-002"});
}

// The free reward used to be granted at every tap of the action, in every
// opening of the popup and every launch.
TEST_F(GameEventsPopupTest, AnEventsFreeRewardIsGrantedOnce)
{
    Json gift = Event("gift-1", "REWARD_MULTIPLIER", kNoon - 60, kNoon + 600, {{"id", "IAC-001"}, {"vl", 5}});
    gift["dl"] = {{"screen", "free"}};
    // The second event starts at kNoon + 600, the second the first one ends, so they follow each
    // other without a gap or overlap.
    Json other = gift;
    other["_id"] = "gift-2";
    other["st"] = kNoon + 600;
    other["et"] = kNoon + 1'200;
    UseEvents(Json::array({gift, other}));
    MakeScreens();
    OpenAndAct();
    OpenAndAct();
    EXPECT_EQ(granted, std::vector<std::string>{"IAC-001 x5"});
    EXPECT_TRUE(LocalStorage::Instance().GetStringArray(M::EventLink::kClaimedKey).has_value())
        << "the mark is kept in the save";

    // A later event gives its own reward once.
    Wait(600);
    OpenAndAct();
    OpenAndAct();
    // Both events give the same item and amount, so a mark kept per item would swallow the second
    // grant; two entries after four taps show that the mark tells the events apart.
    EXPECT_EQ(granted, (std::vector<std::string>{"IAC-001 x5", "IAC-001 x5"}));
}

struct HostileLinkCase {
    const char* name;
    Json link;
    const char* item;
};

class HostileLinkTest : public GameEventsPopupTest, public ::testing::WithParamInterface<HostileLinkCase> {};

TEST_P(HostileLinkTest, IsRefusedAndOnlyClosesThePopup)
{
    const HostileLinkCase& c = GetParam();
    Json event = Event("evil", "TRYOUT", kNoon - 60, kNoon + 600, {{"id", c.item}, {"vl", 5}});
    event["dl"] = c.link;
    UseEvents(Json::array({event}));
    MakeScreens();
    OpenAndAct();
    EXPECT_TRUE(navigated.empty());
    EXPECT_TRUE(granted.empty());
}

// The first four cases keep the known item IGC-002 and spoil the link; the last two keep a screen
// that works in the tests above and spoil the item.
INSTANTIATE_TEST_SUITE_P(
    Links, HostileLinkTest,
    ::testing::Values(HostileLinkCase{"AWebAddress", Json{{"screen", "https://evil.example/pay"}}, "IGC-002"},
                      HostileLinkCase{"AnUnknownScreen", Json{{"screen", "debugconsole"}}, "IGC-002"},
                      HostileLinkCase{"NoScreen", Json{{"url", "cstore"}}, "IGC-002"},
                      HostileLinkCase{"AScreenThatIsNoText", Json{{"screen", 7}}, "IGC-002"},
                      HostileLinkCase{"AnItemWithAPath", Json{{"screen", "cstore"}}, "../../save"},
                      HostileLinkCase{"AFreeRewardOfAnUnknownItem", Json{{"screen", "free"}}, "NOPE-1"}),
    [](const ::testing::TestParamInfo<HostileLinkCase>& p) { return std::string(p.param.name); });

}  // namespace
