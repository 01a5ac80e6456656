/*
 * Runs live events through the wiring that joins them to the player's profile and to the run. The
 * tests give the fixture a list of events, let the manager or EventWiring act on it, and read the
 * result back from PlayerProfile, GameElement or the service hooks. Wiring is in place for the
 * whole life of each test, because the fixture's constructor and destructor hold it.
 */
#include "missions/events/LiveEventFixture.h"

#include "game/wiring/EventWiring.h"
#include "profile/GameElement.h"
#include "profile/GameElementManager.h"
#include "server/QuormKodranTarvoApi.h"

#include <gtest/gtest.h>

namespace {

using namespace LiveEventTestSupport;
using Engine::Json;

// The window runs one hour to either side of kNoon. Its end is a moment the tryout test moves the
// clock to.
constexpr std::int64_t kStart = kNoon - 3'600;
constexpr std::int64_t kEnd = kNoon + 3'600;

class EventWiringTest : public LiveEventTest {
protected:
    // Wired in the constructor, which GoogleTest runs before SetUp, and undone in the destructor,
    // after TearDown, so set-up and teardown both see the hooks.
    EventWiringTest() { EventWiring::Wire(); }
    ~EventWiringTest() override { EventWiring::Reset(); }
};

TEST_F(EventWiringTest, AMultiplierEventAddsToTheProfilesMultiplier)
{
    UseEvents(Json::array({Event("x2", "MULTIPLIER", kStart, kEnd, {{"vl", 2}})}));
    PlayerProfile::UpdateScoreMultiplier(3);
    PlayerProfile::SetRewardMultiplier(4);
    MakeRun();
    manager->CheckMuliplierEvent();
    // Has to follow the event check, which stores the event's 2 in the profile. The run then adds
    // it to the score multiplier: 3 + 2 = 5.
    attributes->UpdateMulitplier();
    EXPECT_EQ(PlayerProfile::EventMultiplier(), 2);
    EXPECT_FLOAT_EQ(attributes->MultiplierValue, 5);
    EXPECT_EQ(PlayerProfile::RewardMultiplier(), 4) << "a score event leaves the box reward alone";
}

TEST_F(EventWiringTest, ARewardMultiplierEventSetsTheBoxReward)
{
    UseEvents(Json::array({Event("boxes", "REWARD_MULTIPLIER", kStart, kEnd, {{"vl", 3}})}));
    PlayerProfile::SetEventMultiplier(2);
    MakeRun();
    manager->CheckMuliplierEvent();
    EXPECT_EQ(PlayerProfile::RewardMultiplier(), 3);
    EXPECT_EQ(PlayerProfile::EventMultiplier(), 2);
}

TEST_F(EventWiringTest, WithoutAnEventBothMultipliersGoBack)
{
    // This event ended at kStart, an hour before kNoon, so it is in the list but not running. The
    // multipliers set below must fall to their resting values, which differ: 0 for the event's,
    // since it is added, and 1 for the box reward.
    UseEvents(Json::array({Event("over", "MULTIPLIER", kStart - 7'200, kStart, {{"vl", 2}})}));
    PlayerProfile::SetEventMultiplier(2);
    PlayerProfile::SetRewardMultiplier(3);
    MakeRun();
    manager->CheckMuliplierEvent();
    EXPECT_EQ(PlayerProfile::EventMultiplier(), 0);
    EXPECT_EQ(PlayerProfile::RewardMultiplier(), 1);
}

struct TryoutCase {
    const char* name;
    const char* item;
    // A plain function pointer, so the lambdas in the table below may not capture anything.
    std::optional<std::string> (*current)();
    const char* owned;
};

class TryoutEndTest : public EventWiringTest, public ::testing::WithParamInterface<TryoutCase> {};

TEST_P(TryoutEndTest, ALapsedTryoutGivesBackWhatWasWorn)
{
    const TryoutCase& c = GetParam();
    UseEvents(Json::array({Event("try", "TRYOUT", kStart, kEnd, {{"id", c.item}})}));
    ASSERT_TRUE(GameElement::Rent(GameElementManager::GetGameElementById(c.item)));
    ASSERT_EQ(c.current(), c.item);

    EventWiring::UpdateTryouts();
    EXPECT_EQ(c.current(), c.item) << "still inside the event";

    // The end itself is already outside the event: at exactly kEnd the rented item goes and the
    // owned one is worn again.
    SetTime(kEnd);
    EventWiring::UpdateTryouts();
    EXPECT_EQ(c.current(), c.owned);
    EXPECT_EQ(GameElement::RentedCharacterId(), "");
    EXPECT_EQ(GameElement::RentedBoardId(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, TryoutEndTest,
    ::testing::Values(TryoutCase{"Outfit", "IGC-002", [] { return PlayerProfile::CurrentOutfitId(); }, "IGC-001"},
                      TryoutCase{"Board", "IGF-001", [] { return PlayerProfile::CurrentBoardId(); }, "IGF-009"}),
    [](const ::testing::TestParamInfo<TryoutCase>& p) { return std::string(p.param.name); });

TEST_F(EventWiringTest, FetchedEventsReachTheGameThroughTheFacadesReload)
{
    UseEvents(Json::array());
    ASSERT_FALSE(RunServices::Get().hasCurrentEvent());
    const auto path = Engine::Application::persistentDataPath() / "jsons/events";
    // The stream is a temporary, destroyed at the end of this statement. That flushes and closes
    // the file before refreshEvents reads it.
    std::ofstream(path) << Engine::JsonIO::Dump(Json{{"events", Json::array({Event("new", "MYSTERY", kStart, kEnd)})}});
    Orvel::Api::QuormKodranTarvoApi::services().refreshEvents();
    EXPECT_TRUE(RunServices::Get().hasCurrentEvent());
    const auto live = ProfileServices::Get().currentEvent();
    ASSERT_TRUE(live);
    EXPECT_EQ(live->type, "MYSTERY");
    EXPECT_EQ(live->endTime, kEnd);
}

}  // namespace
