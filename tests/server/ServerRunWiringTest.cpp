// The run core's and the score-to-beat's server hooks, filled by
// server/ServerRunWiring, reaching a scripted server.

#include "server/ServerRunWiring.h"

#include "profile/HighScoreServices.h"
#include "profile/PlayerProfile.h"
#include "run/RunServices.h"
#include "server/QuormKodranTarvoApi.h"

#include "server/support/ScriptedGameServer.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// Each test starts with hooks freshly filled by Install. The two service objects are shared by the
// whole process, so they are reset both before and after a test, and hooks that reach this test's
// server don't stay behind for other tests in the same run.
class ServerRunWiringTest : public ScriptedServerTest {
protected:
    void SetUp() override
    {
        ScriptedServerTest::SetUp();
        RunServices::Reset();
        HighScoreServices::Reset();
        // Comes after both resets, which would otherwise empty the hooks it has just filled.
        Orvel::Api::ServerRunWiring::Install();
    }
    void TearDown() override
    {
        ScriptedServerTest::TearDown();
        RunServices::Reset();
        HighScoreServices::Reset();
    }
};

}  // namespace

TEST_F(ServerRunWiringTest, TheScoreToBeatGetsTheChallengersLowestFirstWithTheirPictures)
{
    PlayerProfile::SetPlayerId("srv-1");
    // Ann comes first in the document with the higher score, so finding Bob's 120 at index 0 shows
    // the list is sorted ascending. Ann's nms of 4 turns her name into "Ann#4"; Bob has neither
    // nms nor pc, so his name stays bare and his picture address is empty.
    server().Answer("/GameSession/GetChallengers", R"({"error":false,"result":{"challengers":{
        "x":{"nm":"Ann","nms":4,"sc":300,"pc":"http://pics/ann"},"y":{"nm":"Bob","sc":120}}}})");
    std::optional<HighScoreServices::FriendList> got;
    bool called = false;
    HighScoreServices::Get().fetchChallengers([&](std::optional<HighScoreServices::FriendList> friends) {
        called = true;
        got = std::move(friends);
    });
    ASSERT_TRUE(RunUntil([&] { return called; }));
    ASSERT_TRUE(got);
    ASSERT_EQ(got->size(), 2u);
    EXPECT_EQ((*got)[0].name, "Bob");
    EXPECT_EQ((*got)[0].score, 120);
    EXPECT_EQ((*got)[0].avatarURL, "");
    EXPECT_EQ((*got)[1].name, "Ann#4");
    EXPECT_EQ((*got)[1].avatarURL, "http://pics/ann");
}

TEST_F(ServerRunWiringTest, AFailedFetchLeavesTheRunItsChallengers)
{
    PlayerProfile::SetPlayerId("srv-1");
    server().Answer("/GameSession/GetChallengers", R"({"error":true,"msg":"busy"})");
    // Starts out holding an empty list, so the missing value expected below can come only from the
    // callback and not from the initial state.
    std::optional<HighScoreServices::FriendList> got = HighScoreServices::FriendList{};
    bool called = false;
    HighScoreServices::Get().fetchChallengers([&](std::optional<HighScoreServices::FriendList> friends) {
        called = true;
        got = std::move(friends);
    });
    ASSERT_TRUE(RunUntil([&] { return called; }));
    EXPECT_FALSE(got);
}

TEST_F(ServerRunWiringTest, TheRunsLifeCycleHooksReachTheServer)
{
    PlayerProfile::SetPlayerId("srv-1");
    server().Answer("/Util/GetTime", R"({"error":false,"result":{"sts":1000}})");
    const RunServices& run = RunServices::Get();
    // Stays empty until the callback runs, which lets the wait tell "not answered yet" from an
    // answer of false.
    std::optional<bool> timeOk;
    run.getServerTime([&](bool ok) { timeOk = ok; });
    run.getEvents(50);
    ASSERT_TRUE(RunUntil([&] { return timeOk.has_value(); }));
    // getEvents is given no callback here, and the wait above covers the time request alone.
    Settle();
    EXPECT_EQ(timeOk, true);
    ASSERT_EQ(server().SentTo("/Event/GetNextEvents").size(), 1u);
    EXPECT_EQ(server().SentTo("/Event/GetNextEvents")[0].payload["ct"], 50);
    // These three hooks are checked for being filled, not called.
    EXPECT_TRUE(run.syncData && run.playerUpdate && run.leaderboardUpdateStats);
}

// The splash's pass may find the newer version before the run controller
// listens: a late listener still hears of it, and one that left hears no more.
TEST_F(ServerRunWiringTest, ANewVersionFoundBeforeTheRunListensIsToldAtOnce)
{
    using Api = Orvel::Api::QuormKodranTarvoApi;
    // The game calls itself 1.02 and the server answers 1.1. Read as decimals 1.1 is the higher,
    // but part by part 1 is below 2; the test needs this pair to raise the event.
    Api::services().versionName = [] { return std::optional<std::string>("1.02"); };
    const auto& subscribe = RunServices::Get().subscribeNewVersion;
    ASSERT_TRUE(subscribe);
    int early = 0;
    auto leaveEarly = subscribe([&](const std::string&, const std::string&) { ++early; });
    EXPECT_EQ(early, 0);

    server().Answer("/Status/Version", R"({"error":false,"result":{"vr":"1.1"}})");
    Api::VersionCheck();
    ASSERT_TRUE(RunUntil([&] { return early == 1; }));
    int late = 0;
    auto leaveLate = subscribe([&](const std::string&, const std::string&) { ++late; });
    // No wait stands between subscribing and this check, so the late listener must be called from
    // within subscribe itself.
    EXPECT_EQ(late, 1);

    leaveEarly();
    // Raised by hand after the early listener left: its count stays at 1, while the late one goes
    // from 1 to 2.
    Api::RaiseNewVersionAvailable("", "");
    EXPECT_EQ(early, 1);
    EXPECT_EQ(late, 2);
    // The listener holds a reference to a local counter, so it has to leave before the test
    // returns.
    leaveLate();
}
