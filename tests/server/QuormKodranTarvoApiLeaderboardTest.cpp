// The facade's leaderboard, upload, challenger and event requests
// (server/QuormKodranTarvoApiLeaderboard.cpp) against a scripted listener on
// loopback: the guards, what goes out, and what callers get back.

#include "server/ChallengerCollection.h"
#include "server/Leaderboard.h"
#include "server/QuormKodranTarvoApi.h"

#include "framework/storage/LocalStorage.h"
#include "framework/storage/LocalStorageKeys.h"
#include "platform/engine/Application.h"
#include "profile/PlayerProfile.h"

#include "framework/support/FrameworkFixtures.h"
#include "server/support/ScriptedGameServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using Engine::Json;
using Orvel::Api::Leaderboard;
using Api = Orvel::Api::QuormKodranTarvoApi;

namespace {

// 2026-05-20 23:59:30 UTC; the tests run in UTC so the day keys are fixed.
constexpr std::int64_t kLateOnTheTwentieth = 1'779'321'570;

// Where the facade writes the events document. The fixture deletes it before a test, and the event
// tests seed or read it through this one path.
std::filesystem::path EventsFile() { return Engine::Application::persistentDataPath() / "jsons" / "events"; }

// Sets up a scripted server, a clock stopped thirty seconds before midnight and a leaderboard
// without remembered state. Tests fill the day store with StoreDays, send it with Upload and look
// at what is left with StoredDays. Whatever replaces Leaderboard::now here must be undone in
// TearDown, because it is static and outlives the test object.
class QuormKodranTarvoApiLeaderboardTest : public ScriptedServerTest {
protected:
    void SetUp() override
    {
        ScriptedServerTest::SetUp();
        setenv("TZ", "UTC", 1);
        // setenv alone only changes the environment. tzset makes the C library take up the new
        // zone, on which the day keys depend if they are made from local time.
        tzset();
        Leaderboard::ResetForTests();
        Leaderboard::now = [] { return kLateOnTheTwentieth; };
        std::error_code ec;
        // The error_code overload does not throw, so a file that cannot be removed does not end
        // the set-up with an exception.
        std::filesystem::remove(EventsFile(), ec);
    }
    void TearDown() override
    {
        ScriptedServerTest::TearDown();
        // A null clock takes the fixed time away again, so that tests of other fixtures in this
        // process do not run on it.
        Leaderboard::now = nullptr;
        Leaderboard::ResetForTests();
    }

    // Puts a day store in place as if an earlier run had saved it. The reset has to follow the
    // write: Leaderboard would otherwise go on with the days it already holds in memory, such as
    // those of an UpdateRaceData call before.
    static void StoreDays(const char* json)
    {
        LocalStorage::Instance().SetString(LocalStorageKeys::LEADERBOARD_SYNC_DATA, json);
        Leaderboard::ResetForTests();
    }
    // Reads the saved text itself and not Leaderboard's copy, so a test sees what was really
    // persisted. Text that does not parse gives a null Json, which equals no object and so fails
    // the comparison.
    static Json StoredDays()
    {
        auto parsed = Engine::JsonIO::Parse(
            LocalStorage::Instance().GetStringOrDefault(LocalStorageKeys::LEADERBOARD_SYNC_DATA));
        return parsed ? *parsed.value : Json();
    }
    // Uploads and waits for the answer; nothing when no callback came.
    static std::optional<bool> Upload()
    {
        // Three outcomes have to stay apart: true or false from the callback, and nullopt when it
        // never ran. A plain bool would mix up "rejected" and "not answered".
        std::optional<bool> got;
        Api::LeaderboardUpdateStats([&](bool updated) { got = updated; });
        // Waiting for the callback would hang on the cases where none is due, so the helper lets
        // things settle instead. The lambda writes to a local, so an answer has to arrive before
        // this returns.
        Settle();
        return got;
    }
};

}  // namespace

// ---- pages ------------------------------------------------------------------------

TEST_F(QuormKodranTarvoApiLeaderboardTest, UnregisteredPlayersGetNoBoardButTheFriendsOne)
{
    using Request = void (*)(int, int, Api::PageCallback);
    // Three of the four boards share one guard and one signature, so they run through the same
    // checks. The friends board is asked separately below, because it has no such guard.
    for (Request request : {&Api::LeaderboardWeekly, &Api::LeaderboardAllTime, &Api::LeaderboardDaily}) {
        int calls = 0;
        // Starts as a real object, so that a null afterwards can only have come from the callback.
        Api::LeaderboardPtr page = std::make_shared<Leaderboard>();
        request(1, 50, [&](Api::LeaderboardPtr p) {
            ++calls;
            page = std::move(p);
        });
        EXPECT_EQ(calls, 1) << "the guard answers within the call";
        EXPECT_FALSE(page);
    }
    // Gives a request that slipped past the guard time to reach the listener; without the wait the
    // empty list would prove nothing.
    Settle();
    EXPECT_TRUE(server().sent().empty());

    bool answered = false;
    Api::LeaderboardFriends(1, 50, [&](Api::LeaderboardPtr) { answered = true; });
    ASSERT_TRUE(RunUntil([&] { return answered; }));
    const auto sent = server().SentTo("/Leaderboard/Friends");
    // An ASSERT, because the lines below index the first request and must not run on an empty
    // list.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].payload["_id"], "");
    EXPECT_EQ(sent[0].payload["dt"], "android");
    EXPECT_TRUE(sent[0].payload["si"].is_null());
}

TEST_F(QuormKodranTarvoApiLeaderboardTest, APageComesBackRankedAndAskedForWithItsMembersInOrder)
{
    PlayerProfile::SetPlayerId("srv-1");
    // The rows carry no rank, only their order, and the second one has the id of the registered
    // player. The first has a name number and the second has none.
    server().Answer("/Leaderboard/Weekly", R"({"error":false,"msg":"","result":{"pg":1,"rp":50,"lb":[
        {"nm":"Ann","nms":2,"gd":{"pts":900},"eq":{"out":"o1","brd":"b1"},"fbid":"","id":"x"},
        {"nm":"Me","gd":{"pts":400},"eq":{},"id":"srv-1"}]}})");
    Api::LeaderboardPtr page;
    bool answered = false;
    Api::LeaderboardWeekly(1, 50, [&](Api::LeaderboardPtr p) {
        answered = true;
        page = std::move(p);
    });
    ASSERT_TRUE(RunUntil([&] { return answered; }));
    ASSERT_TRUE(page);
    ASSERT_EQ(page->Items().Count(), 2);
    // The name is put together from nm and nms: "Ann" and 2 give "Ann#2".
    EXPECT_EQ(page->Items().Item(0)->FullName(), "Ann#2");
    // The rank comes from the position in the reply, counted from one, so the second row is 2.
    EXPECT_EQ(page->Items().Item(1)->Rank(), 2);
    EXPECT_FALSE(page->Items().Item(0)->IsCurrentPlayer());
    // Decided by the row's id against the profile's, here "srv-1" on both sides; the name "Me"
    // plays no part.
    EXPECT_TRUE(page->Items().Item(1)->IsCurrentPlayer());

    const auto sent = server().SentTo("/Leaderboard/Weekly");
    ASSERT_EQ(sent.size(), 1u);
    // Collected into a vector because the order counts: a moved, added or missing member all fail
    // the comparison.
    std::vector<std::string> keys;
    for (auto it = sent[0].payload.begin(); it != sent[0].payload.end(); ++it) {
        keys.push_back(it.key());
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"aid", "av", "api", "di", "_id", "pg", "rp"}));
    EXPECT_EQ(sent[0].payload["_id"], "srv-1");
    EXPECT_EQ(sent[0].payload["pg"], 1);
    EXPECT_EQ(sent[0].payload["rp"], 50);
}

TEST_F(QuormKodranTarvoApiLeaderboardTest, APageReplyWithoutRowsIsAFailure)
{
    PlayerProfile::SetPlayerId("srv-1");
    // Three ways to fail: a good reply without lb, an error reply that does have an lb, and a body
    // that is not JSON. The second shows that the error flag wins over a usable result.
    for (const char* reply : {R"({"error":false,"msg":"","result":{"pg":1,"rp":50}})",
                              R"({"error":true,"msg":"down","result":{"lb":[]}})", R"(<html>busy</html>)"}) {
        SCOPED_TRACE(reply);
        server().Answer("/Leaderboard/Global", reply);
        bool answered = false;
        // Non-null at the start, so that the null below is the callback's doing.
        Api::LeaderboardPtr page = std::make_shared<Leaderboard>();
        Api::LeaderboardAllTime(1, 50, [&](Api::LeaderboardPtr p) {
            answered = true;
            page = std::move(p);
        });
        ASSERT_TRUE(RunUntil([&] { return answered; }));
        EXPECT_FALSE(page);
    }
}

// ---- the day-statistics upload ------------------------------------------------------------

TEST_F(QuormKodranTarvoApiLeaderboardTest, NothingIsUploadedForAnUnregisteredPlayerOrAnEmptyStore)
{
    // Puts a day into the store first, so that the missing registration and not an empty store is
    // what stops the upload.
    Leaderboard::UpdateRaceData(500, 1);
    EXPECT_EQ(Upload(), std::nullopt) << "unregistered: not even the callback";

    std::optional<bool> direct;
    // The two forms differ when refused: this one calls back with false before it returns, so
    // there is no wait here, while the form without a document stays silent.
    Api::LeaderboardUpdateStats(Leaderboard::DataToSyncDoc(), [&](bool updated) { direct = updated; });
    EXPECT_EQ(direct, false) << "the form with a document answers false at once";

    PlayerProfile::SetPlayerId("srv-1");
    // The player is registered by now, which leaves the empty store as the only reason to send
    // nothing.
    StoreDays("{}");
    EXPECT_EQ(Upload(), std::nullopt) << "an empty store: no request, no callback";
    EXPECT_TRUE(server().SentTo("/Leaderboard/UpdateStats").empty());
}

TEST_F(QuormKodranTarvoApiLeaderboardTest, AnAcceptedUploadPrunesTheStoreAndARejectedOneKeepsIt)
{
    PlayerProfile::SetPlayerId("srv-1");
    // With the clock on the 20th, the 11th is nine days back and the 5th is fifteen, so only the
    // 5th lies outside the ten days that are kept.
    const char* days = R"({"20260505":{"pts":1},"20260511":{"pts":2},"20260520":{"pts":3,"dth":1}})";

    StoreDays(days);
    // The request succeeds but the server did not take the days. That must count as a rejection,
    // or days it never stored would be dropped.
    server().Answer("/Leaderboard/UpdateStats", R"({"error":false,"msg":"","result":{"updated":false}})");
    EXPECT_EQ(Upload(), false);
    // Even the 5th is still there: pruning waits for an accepted upload.
    EXPECT_EQ(StoredDays(), Json::parse(days));

    server().Answer("/Leaderboard/UpdateStats", R"({"error":false,"msg":"","result":{"updated":true}})");
    EXPECT_EQ(Upload(), true);
    // The 5th is gone, while the 11th and today stay although they were just accepted.
    EXPECT_EQ(StoredDays(), Json::parse(R"({"20260511":{"pts":2},"20260520":{"pts":3,"dth":1}})"));

    const auto sent = server().SentTo("/Leaderboard/UpdateStats");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].payload["_id"], "srv-1");
    EXPECT_EQ(sent[1].payload["gd"]["20260520"]["pts"], 3);
}

TEST_F(QuormKodranTarvoApiLeaderboardTest, AStoreThatGrewWhileUploadsFailedSendsOnlyItsLastTenDays)
{
    // Months of failed uploads must not make a body the server refuses for
    // ever: days it has no board for stay home.
    PlayerProfile::SetPlayerId("srv-1");
    Json days = Json::object();
    // Two hundred keys counting back from today, so that 190 of them are too old to be sent.
    for (int back = 0; back < 200; ++back) {
        days[Leaderboard::DayKey(kLateOnTheTwentieth, back)] = Json::parse(R"({"pts":7,"dth":1})");
    }
    StoreDays(days.dump().c_str());
    server().Answer("/Leaderboard/UpdateStats", R"({"error":false,"msg":"","result":{"updated":true}})");
    EXPECT_EQ(Upload(), true);

    const auto sent = server().SentTo("/Leaderboard/UpdateStats");
    ASSERT_EQ(sent.size(), 1u);
    const Json& gd = sent[0].payload["gd"];
    // Today counts as the first of the ten, so the window runs from the 20th back to the 11th, and
    // the 10th is the first day left out.
    EXPECT_EQ(gd.size(), 10u);
    EXPECT_TRUE(gd.contains("20260520"));
    EXPECT_TRUE(gd.contains("20260511"));
    EXPECT_FALSE(gd.contains("20260510"));
    // The accepted upload prunes the store to the same ten days, so it shrinks again after a long
    // run of failures.
    EXPECT_EQ(StoredDays().size(), 10u);
}

// ---- challengers ------------------------------------------------------------------------

TEST_F(QuormKodranTarvoApiLeaderboardTest, ChallengersArriveLowestFirstAndOtherShapesAreNoAnswer)
{
    bool called = false;
    // A non-null start again, so the null answer is seen to come from the callback.
    Api::ChallengersPtr got = std::make_shared<Orvel::Api::ChallengerCollection>();
    Api::GameSessionChallengers([&](Api::ChallengersPtr c) {
        called = true;
        got = std::move(c);
    });
    EXPECT_TRUE(called) << "unregistered: answered within the call";
    EXPECT_FALSE(got);

    PlayerProfile::SetPlayerId("srv-1");
    struct Case {
        const char* reply;
        std::vector<int> scores;  // empty: a null answer
    };
    // The first reply lists 300, 100, 200 and has to arrive as 100, 200, 300. The others give
    // null: an array in place of the keyed object, a result without challengers, and an error.
    for (const Case& c : {Case{R"({"error":false,"result":{"challengers":{"a":{"nm":"A","sc":300},
                                   "b":{"nm":"B","sc":100},"c":{"nm":"C","sc":200}}}})",
                               {100, 200, 300}},
                          Case{R"({"error":false,"result":{"challengers":[{"nm":"A","sc":3}]}})", {}},
                          Case{R"({"error":false,"result":{}})", {}}, Case{R"({"error":true,"msg":"no"})", {}}}) {
        SCOPED_TRACE(c.reply);
        server().Answer("/GameSession/GetChallengers", c.reply);
        // Both are cleared for each reply, or the wait below would end at once on the answer
        // before and its collection would be checked again.
        called = false;
        got.reset();
        Api::GameSessionChallengers([&](Api::ChallengersPtr collection) {
            called = true;
            got = std::move(collection);
        });
        ASSERT_TRUE(RunUntil([&] { return called; }));
        if (c.scores.empty()) {
            // called is already true here, so this null is an answer and not a missing one.
            EXPECT_FALSE(got);
            continue;
        }
        ASSERT_TRUE(got);
        std::vector<int> scores;
        for (const auto& row : got->ChallengerList()) {
            scores.push_back(row->Score());
        }
        EXPECT_EQ(scores, c.scores);
    }
}

// ---- live events ---------------------------------------------------------------------------

TEST_F(QuormKodranTarvoApiLeaderboardTest, EventsAreStoredWholeThenAnnounced)
{
    // All three observers append to one list, which turns their relative order into something that
    // can be compared.
    std::vector<std::string> order;
    Api::services().refreshEvents = [&] {
        // Reads the file at the moment of the hook, so the entry proves that the document was
        // complete on disk before the refresh was asked for.
        order.push_back("refresh:" + TestSupport::ReadFile(EventsFile()));
    };
    const auto handler = Api::AddOnEventAvailable([&] { order.push_back("available"); });
    server().Answer("/Event/GetNextEvents",
                    R"({"error":false,"msg":"","result":{"events":[{"tp":"MULTIPLIER","et":99}],"sts":5}})");
    std::optional<Json> got;
    bool called = false;
    Api::GetEvents(50, [&](std::optional<Json> result) {
        called = true;
        got = std::move(result);
        order.push_back("callback");
    });
    ASSERT_TRUE(RunUntil([&] { return called; }));

    // Only the result member is stored, without error and msg around it, and with its members in
    // the order they came.
    const std::string stored = R"({"events":[{"tp":"MULTIPLIER","et":99}],"sts":5})";
    EXPECT_EQ(order, (std::vector<std::string>{"refresh:" + stored, "available", "callback"}));
    ASSERT_TRUE(got);
    EXPECT_EQ(*got, Json::parse(stored));
    const auto sent = server().SentTo("/Event/GetNextEvents");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].payload["ct"], 50);
    EXPECT_TRUE(sent[0].payload.contains("pid"));
    // The handler refers to the local list, so it is taken off before that list goes away.
    Api::RemoveOnEventAvailable(handler);
}

TEST_F(QuormKodranTarvoApiLeaderboardTest, AnEventsReplyWithoutEventsChangesNothing)
{
    // A known document on disk shows whether a bad reply overwrites or deletes it; with no file
    // only a new one would show.
    TestSupport::WriteFile(EventsFile(), R"({"events":[]})");
    int announced = 0;
    Api::AddOnEventAvailable([&] { ++announced; });
    // A result without events, an error, and valid JSON that is not an object.
    for (const char* reply : {R"({"error":false,"msg":"","result":{"sts":5}})", R"({"error":true,"msg":"no"})",
                              R"([1,2])"}) {
        SCOPED_TRACE(reply);
        server().Answer("/Event/GetNextEvents", reply);
        bool called = false;
        // Holds a value at first, so that the empty optional below must have been handed over by
        // the callback.
        std::optional<Json> got = Json::object();
        Api::GetEvents(50, [&](std::optional<Json> result) {
            called = true;
            got = std::move(result);
        });
        ASSERT_TRUE(RunUntil([&] { return called; }));
        EXPECT_FALSE(got);
    }
    // Checked after the loop, so it covers all three replies.
    EXPECT_EQ(announced, 0);
    EXPECT_EQ(TestSupport::ReadFile(EventsFile()), R"({"events":[]})");
}

// ---- requests the game does not make ------------------------------------------------------------

TEST_F(QuormKodranTarvoApiLeaderboardTest, DailyMissionsNeedASessionAndGameScriptsAnswerOnlyOnSuccess)
{
    // Registered on purpose: the refusal below then comes from the missing session and not from
    // the registration guard.
    PlayerProfile::SetPlayerId("srv-1");
    bool called = false;
    std::optional<Json> missions = Json::array();
    Api::GetDailyMissions([&](std::optional<Json> m) {
        called = true;
        missions = std::move(m);
    });
    // No wait before this, so the refusal has to be answered within the call.
    EXPECT_TRUE(called);
    EXPECT_FALSE(missions);

    server().Answer("/GameScripts/Execute", R"({"error":true,"msg":"no such script"})");
    int answers = 0;
    Api::GameScriptExecute("reward", Json::parse(R"({"a":1})"), [&](const Json&) { ++answers; });
    // Silence is the expected outcome, so there is no answer to wait for.
    Settle();
    EXPECT_EQ(answers, 0);

    server().Answer("/GameScripts/Execute", R"({"error":false,"result":{"ok":1}})");
    Json result;
    Api::GameScriptExecute("reward", Json::parse(R"({"a":1})"), [&](const Json& r) {
        ++answers;
        result = r;
    });
    // The count can reach one only if the failed call above never ran its callback.
    ASSERT_TRUE(RunUntil([&] { return answers == 1; }));
    EXPECT_EQ(result["ok"], 1);
    EXPECT_TRUE(server().SentTo("/DailyMissions/Get").empty());
    const auto scripts = server().SentTo("/GameScripts/Execute");
    // Both calls went out; the failed one was silent only towards its caller.
    ASSERT_EQ(scripts.size(), 2u);
    EXPECT_EQ(scripts[1].payload["st"], "reward");
    EXPECT_EQ(scripts[1].payload["sp"]["a"], 1);
}
