// Analytics events from their topics (analytics/AnalyticsManager and its
// settings): the profile parameters in each event's order after the topic's
// own, the settings' gating per service and group, what each stand-in
// service received, and the user id the services are given.

#include "analytics/AnalyticsManager.h"
#include "analytics/AnalyticsSettingsManager.h"
#include "analytics/providers/FlurryProvider.h"

#include "framework/messaging/MessageBroker.h"
#include "framework/support/FrameworkFixtures.h"
#include "framework/util/Dispatcher.h"
#include "profile/PlayerProfile.h"
#include "profile/support/ProfileFixture.h"

#include "platform/engine/Engine.h"
#include "platform/sdk/amplitude/AmplitudeSdk.h"
#include "platform/sdk/flurry/FlurrySdk.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

using Orvel::Analytics::AnalyticsManager;
using Orvel::Analytics::AnalyticsParams;
using Orvel::Analytics::AnalyticsSettingsManager;
using Orvel::Analytics::Providers::FlurryProvider;

class AnalyticsManagerTest : public TestSupport::ProfileTest {
protected:
    // The world is reset and this thread adopted as the main one before Settings runs Init. Both
    // services start switched on, and a test that needs other gating calls Settings again.
    AnalyticsManagerTest()
    {
        Engine::ResetWorld();
        Engine::MainThread::Adopt();
        Orvel::Dispatcher::Initialize();
        Settings(R"({"prov":"Flurry","isact":true},{"prov":"Amplitude","isact":true})");
    }
    ~AnalyticsManagerTest() override
    {
        AnalyticsManager::ResetForTests();
        std::error_code ec;
        // The error_code overload reports a missing file instead of throwing. An exception leaving
        // a destructor would end the whole test run.
        std::filesystem::remove(Copy(), ec);
        AnalyticsSettingsManager::Instance()->Clear();
        Engine::ResetWorld();
    }
    static std::filesystem::path Copy() { return TestSupport::Persistent() / "jsons" / "analytics"; }
    // The order matters: the file is written first, then the cached settings, the manager and both
    // services' records are dropped, and Init comes last to start from the new file. Calling it in
    // the middle of a test therefore also empties FlurryEvents and AmplitudeCalls.
    static void Settings(const std::string& items)
    {
        TestSupport::WriteFile(Copy(), R"({"analytics":[)" + items + "]}");
        AnalyticsSettingsManager::Instance()->Clear();
        AnalyticsManager::ResetForTests();
        Sdk::FlurrySdk::Agent().Reset();
        Sdk::AmplitudeSdk::Instance().Reset();
        AnalyticsManager::Init();
    }
    // The agent records other calls too, such as "user", so only entries marked "event" count. The
    // result is a copy and survives a later Reset of the agent.
    static std::vector<Sdk::FlurrySdk::Call> FlurryEvents()
    {
        std::vector<Sdk::FlurrySdk::Call> events;
        for (const auto& call : Sdk::FlurrySdk::Agent().received()) {
            if (call.what == "event") {
                events.push_back(call);
            }
        }
        return events;
    }
    static std::vector<Sdk::AmplitudeSdk::Call> AmplitudeCalls(const std::string& what)
    {
        std::vector<Sdk::AmplitudeSdk::Call> calls;
        for (const auto& call : Sdk::AmplitudeSdk::Instance().received()) {
            if (call.what == what) {
                calls.push_back(call);
            }
        }
        return calls;
    }
    // The keys of a packed Flurry parameter, in order.
    static std::vector<std::string> Keys(const std::string& packed)
    {
        std::vector<std::string> keys;
        std::size_t at = 0;
        while (at < packed.size()) {
            // For "VIA:Store;AO:a,b" the first colon is at 3 and the semicolon at 9, giving VIA,
            // and the scan resumes at 10. The next colon is at 12 with no semicolon after it, so
            // AO is added and the scan stops at the size, 16. A value that held a semicolon would
            // be cut there and its remainder read as the start of the next key.
            const std::size_t colon = packed.find(':', at);
            std::size_t end = packed.find(';', colon);
            keys.push_back(packed.substr(at, colon - at));
            at = end == std::string::npos ? packed.size() : end + 1;
        }
        return keys;
    }
};

TEST_F(AnalyticsManagerTest, ARunsEndAPurchaseAndAMissionClaimCarryTheirParametersFirstThenTheProfiles)
{
    // This value comes back in each case as the user property v_finish, showing that profile
    // values are read when the topic is published.
    PlayerProfile::SetVideoCompleted(7);
    struct Case {
        const char* name;
        const char* topic;
        Orvel::MessageParameters params;
        const char* event;
        std::vector<std::string> first;  // the topic's own, in order
        const char* firstProfile;        // the profile parameter right after them
    };
    // The last case expects i_start instead of AO after the topic's own parameter, because the
    // order of the profile parameters depends on the event.
    const Case cases[] = {
        {"a run's end revived by a video",
         "//video/saveme",
         {{"VIA", "SAVEME"}, {"PROV", "iron"}, {"TYPE", "VIDEO"}, {"curr_runs", 3}, {"curr_missions", 1}},
         "Video_SAVEME_Watched",
         {"VIA", "PROV", "TYPE", "curr_runs", "curr_missions"},
         "AO"},
        {"a purchase", "//store/character_purchased", {{"AP", "Kodran"}}, "Character_Purchased", {"AP"}, "AO"},
        {"a mission claim's box", "//myb/opened", {{"VIA", "Game"}}, "Mysterybox_Opened", {"VIA"}, "AO"},
        {"an interstitial's end", "//inter/watched", {{"VIA", "GAMEOVER"}}, "Inter_Watched", {"VIA"}, "i_start"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both records are emptied for each case, so the exact counts below cover one publish
        // only.
        Sdk::FlurrySdk::Agent().Reset();
        Sdk::AmplitudeSdk::Instance().Reset();
        Orvel::MessageBroker::Publish(c.topic, c.params);
        const auto flurry = FlurryEvents();
        ASSERT_EQ(flurry.size(), 1u);
        EXPECT_EQ(flurry[0].name, c.event);
        // Flurry gets a single parameter, PP, with everything packed into its value. The order can
        // be checked only by unpacking that string.
        ASSERT_EQ(flurry[0].params.size(), 1u);
        EXPECT_EQ(flurry[0].params[0].first, "PP");
        const auto keys = Keys(flurry[0].params[0].second);
        // The profile adds 32 keys after the topic's own, so the first case, with five of its own,
        // expects 37.
        ASSERT_EQ(keys.size(), c.first.size() + 32);
        EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.begin() + c.first.size()), c.first);
        EXPECT_EQ(keys[c.first.size()], c.firstProfile);

        // Amplitude gets the same data in two calls: for the first case, five event properties and
        // 32 user properties. The topic's own parameters must not leak into the user properties.
        const auto events = AmplitudeCalls("event");
        const auto users = AmplitudeCalls("user_properties");
        ASSERT_EQ(events.size(), 1u);
        ASSERT_EQ(users.size(), 1u);
        EXPECT_EQ(events[0].properties.size(), c.first.size()) << "the topic's own are event properties";
        EXPECT_EQ(users[0].properties.size(), 32u);
        EXPECT_EQ(users[0].properties.value("v_finish", ""), "7");
    }
}

TEST_F(AnalyticsManagerTest, AParameterTheTopicCarriesKeepsTheTopicsValue)
{
    Orvel::MessageBroker::Publish("//me/tap", Orvel::MessageParameters{{"group_id", "topic"}, {"", "x"}});
    const auto flurry = FlurryEvents();
    ASSERT_EQ(flurry.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test:
    // the topic's group_id leads, followed by the profile's AO.
    EXPECT_EQ(flurry[0].params[0].second.rfind("group_id:topic;AO:", 0), 0u) << flurry[0].params[0].second;
    EXPECT_EQ(Keys(flurry[0].params[0].second).size(), 32u) << "the empty key is dropped, group_id not repeated";
}

TEST_F(AnalyticsManagerTest, TotalMissionsCountsTheConfigurationFromMultiplierThirty)
{
    // The replaced callback makes the configured count a known 120, so the two sources can be told
    // apart.
    AnalyticsManager::services().missionCount = [] { return 120; };
    struct Case {
        int multiplier;
        std::string expected;
    };
    // Multiplier 29 still reports the profile's completed missions, and 30 is the first to report
    // the configured count. The expected text for 29 is computed before the loop changes any
    // multiplier.
    for (const Case& c : {Case{29, std::to_string(PlayerProfile::CompletedMissionCount())}, Case{30, "120"}}) {
        PlayerProfile::UpdateScoreMultiplier(c.multiplier);
        EXPECT_EQ(AnalyticsManager::GetParameterValue("total_missions"), c.expected) << c.multiplier;
    }
    EXPECT_EQ(AnalyticsManager::GetParameterValue("nothing"), "NA");
    // The services are shared static state, so the default set is put back before another test can
    // meet the fixed count.
    AnalyticsManager::services() = {};
}

TEST_F(AnalyticsManagerTest, TheSettingsGateEachServiceByActivityExclusionAndGroup)
{
    // The profile holds the group as the number 3, while the settings below name it as the string
    // "3".
    PlayerProfile::SetGroupId(3);
    struct Case {
        const char* name;
        std::string settings;
        bool flurryGetsMeTap;
    };
    // Exclusions and group lists use the event name, Me_Tap, not the topic //me/tap. A list for
    // the player's own group admits only what it includes, so an empty one blocks the event, while
    // a list for group 4 does not restrict a player in group 3.
    const Case cases[] = {
        {"on", R"({"prov":"Flurry","isact":true})", true},
        {"off", R"({"prov":"Flurry","isact":false})", false},
        {"lower-case type matches nothing", R"({"prov":"flurry","isact":true})", false},
        {"excluded", R"({"prov":"Flurry","isact":true,"excl":["Me_Tap"]})", false},
        {"the group's list lacks it", R"({"prov":"Flurry","isact":true,"grp":[{"id":"3","incl":["Video_Watched"]}]})",
         false},
        {"another group's list", R"({"prov":"Flurry","isact":true,"grp":[{"id":"4","incl":[]}]})", true},
        {"an empty list for the group", R"({"prov":"Flurry","isact":true,"grp":[{"id":"3","incl":[]}]})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Settings(c.settings);
        Orvel::MessageBroker::Publish("//me/tap");
        EXPECT_EQ(FlurryEvents().size(), c.flurryGetsMeTap ? 1u : 0u);
    }
}

TEST_F(AnalyticsManagerTest, TheServicesGetADerivedUserIdNeverTheServersOwn)
{
    AnalyticsManager::SetUserId("player-42");
    // Init may already have left records here, so the test looks at the last one rather than at a
    // count.
    const auto flurry = Sdk::FlurrySdk::Agent().received();
    ASSERT_FALSE(flurry.empty());
    EXPECT_EQ(flurry.back().what, "user");
    EXPECT_NE(flurry.back().name, "player-42");
    EXPECT_EQ(flurry.back().name, AnalyticsManager::DerivedId("player-42"));
    // Two ids must derive to different values, or two players would be merged into one user.
    EXPECT_NE(AnalyticsManager::DerivedId("player-43"), AnalyticsManager::DerivedId("player-42"));
    const auto amplitude = AmplitudeCalls("user");
    ASSERT_EQ(amplitude.size(), 1u);
    EXPECT_EQ(amplitude[0].name, flurry.back().name);
}

TEST_F(AnalyticsManagerTest, ATopicPublishedOffTheMainThreadIsLoggedOnIt)
{
    std::thread sdk([] { Orvel::MessageBroker::Publish("//video/started", Orvel::MessageParameters{{"VIA", "X"}}); });
    // Joining first guarantees that the publish has finished, so the empty list below shows the
    // event was held back rather than not yet sent.
    sdk.join();
    EXPECT_TRUE(FlurryEvents().empty()) << "not on the SDK's thread";
    // Stepping frames runs the work queued for the main thread, and the event appears only then.
    Engine::StepFrames(2, 1.0f / 30.0f);
    ASSERT_EQ(FlurryEvents().size(), 1u);
    EXPECT_EQ(FlurryEvents()[0].name, "Video_Started");
}

TEST(FlurryPackingTest, EntriesJoinInOrderAndTrailingSemicolonsGo)
{
    EXPECT_EQ(FlurryProvider::FlurryParamStrFromDict({{"VIA", "Store"}, {"AO", "a,b"}}), "VIA:Store;AO:a,b");
    // Semicolons at the end go even when they belong to the last value: "A:x;;" becomes "A:x".
    EXPECT_EQ(FlurryProvider::FlurryParamStrFromDict({{"A", "x;;"}}), "A:x");
    EXPECT_EQ(FlurryProvider::FlurryParamStrFromDict({}), "");
}

}  // namespace
