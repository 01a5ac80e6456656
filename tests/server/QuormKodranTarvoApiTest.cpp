// The server facade's player requests (server/QuormKodranTarvoApi*.cpp)
// against a scripted listener on loopback: the guards, what each reply does
// to the profile and the held document, and the answers callers get when the
// exchange fails.

#include "server/ApiClient.h"
#include "server/ApiSession.h"
#include "server/QuormKodranTarvoApi.h"
#include "server/ServerSettings.h"

#include "framework/storage/LocalStorage.h"
#include "framework/util/Util.h"
#include "profile/PlayerProfile.h"
#include "profile/ProfileServices.h"
#include "wire/SignedBody.h"

#include "framework/support/FrameworkFixtures.h"
#include "support/EngineFixture.h"
#include "server/support/ScriptedGameServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>
#include <vector>

using namespace std::chrono_literals;
using Engine::Json;
using Orvel::Util;
using Orvel::Api::ApiClient;
using Orvel::Api::ApiSession;
using Orvel::Api::QuormKodranTarvoApi;
using Orvel::Api::ServerSettings;
using Api = QuormKodranTarvoApi;

namespace {

// The salt the scripted listener works with, under a short name for the test that searches the log
// for it.
constexpr const char* kSalt = ScriptedGameServer::kSalt;

// A full registration reply for the tests that need one to succeed. Its id, name and number, 77,
// "Runner" and 12, are what the profile is checked against afterwards.
const char* kRegistered = R"({"error":false,"msg":"","result":{"player":
    {"_id":"srv-77","nm":"Runner","nms":12,"em":"","wlt":{"coins":0},"gd":{"pts":300,"rf":""},"io":[],"eq":{}}}})";


// Adds to the scripted server a clock the test can move and a record of the analytics id. Register
// makes a player known by id alone, HoldDocument adds a saved document, and RegisterNow goes the
// whole way through the server. Many guards depend on which of these a test used.
class QuormKodranTarvoApiTest : public ScriptedServerTest {
protected:
    void SetUp() override
    {
        ScriptedServerTest::SetUp();
        // Captures the fixture and not a value, so a test that changes clock moves the facade's
        // time at its next reading.
        Api::services().clockSeconds = [this] { return clock; };
        Api::services().setAnalyticsUserId = [this](std::string_view id) { analyticsId = id; };
    }

    // Sets the id in the profile and nothing else: no request goes out and no document is held.
    // Tests for an update need HoldDocument as well.
    static void Register(const std::string& id = "srv-1")
    {
        PlayerProfile::SetPlayerId(id);
    }
    // A held document as a launch would read it from the save.
    static void HoldDocument(const std::string& text)
    {
        // The text goes in first and the reset second, so that the facade drops what it holds and
        // reads the saved document anew.
        LocalStorage::Instance().SetString("api_player", text);
        Api::ResetForTests();
    }
    // Registers through the facade and waits for the callback.
    Api::PlayerPtr RegisterNow(bool& called)
    {
        // The player may rightly be null, so called tells the caller whether there was an answer
        // at all.
        Api::PlayerPtr got;
        Api::PlayerRegister("", {}, "", "", [&](Api::PlayerPtr p) {
            called = true;
            got = std::move(p);
        });
        EXPECT_TRUE(RunUntil([&] { return called; }));
        // A successful registration sends an update and a time request of its own. They are given
        // time to finish here, so that callers can count them.
        Settle();
        return got;
    }

    double clock = 500.0;
    std::string analyticsId;
};

}  // namespace

TEST_F(QuormKodranTarvoApiTest, RegistrationStoresThePlayerAndFollowsWithAnUpdateAndTheTime)
{
    server().Answer("/Player/Register", kRegistered);
    // The time request follows the registration by itself, so its answer has to be in place before
    // RegisterNow.
    server().Answer("/Util/GetTime", R"({"error":false,"result":{"sts":1000}})");
    bool called = false;
    const Api::PlayerPtr player = RegisterNow(called);

    ASSERT_TRUE(player);
    EXPECT_EQ(PlayerProfile::PlayerId(), "srv-77");
    EXPECT_EQ(PlayerProfile::PlayerName(), "Runner");
    EXPECT_EQ(PlayerProfile::FullName(), "Runner#12");
    EXPECT_EQ(analyticsId, "srv-77");
    // Compares pointers: the callback gets the very object that the facade holds, not a copy.
    EXPECT_EQ(Api::Player(), player);
    const auto saved = Api::ApiPlayerDoc();
    // The saved document is optional, and the next line would read through an empty one.
    ASSERT_TRUE(saved);
    EXPECT_EQ((*saved)["_id"], "srv-77");

    const auto registers = server().SentTo("/Player/Register");
    ASSERT_EQ(registers.size(), 1u);
    const Json& p = registers[0].payload;
    EXPECT_EQ(p["aid"], "kodran3d");
    EXPECT_EQ(p["av"], "1.02");
    EXPECT_EQ(p["dt"], "android");
    EXPECT_EQ(p["em"], "");
    // Present although the caller passed an empty object, so it is the facade that fills it in.
    EXPECT_EQ(p["gd"]["group_id"], 0);
    EXPECT_EQ(server().SentTo("/Player/Update").size(), 1u);
    EXPECT_EQ(server().SentTo("/Util/GetTime").size(), 1u);
    EXPECT_FALSE(Api::IsRegistering());
}

TEST_F(QuormKodranTarvoApiTest, RegistrationNeverLowersTheBestDistanceEarnedOnTheDevice)
{
    // The larger of the two scores has to win, whichever side it comes from: 900 against 300 stays
    // 900, and 300 against 1200 becomes 1200.
    const struct {
        std::int32_t local;
        std::int32_t server;
        std::int32_t kept;
    } cases[] = {{900, 300, 900}, {300, 1200, 1200}, {0, 0, 0}};
    for (const auto& c : cases) {
        // A registered player is refused a second registration, so each case has to start with no
        // id in storage, in the profile or in the facade.
        LocalStorage::Instance().DeleteAll();
        PlayerProfile::ResetStaticState();
        Api::ResetForTests();
        // Set after the wipe, which would otherwise take it away, and before registering, so that
        // there is a local best to defend.
        PlayerProfile::SetMaxDistance(c.local);
        server().Answer("/Player/Register", R"({"error":false,"result":{"player":{"_id":"srv-9","nm":"R","gd":{"pts":)" +
                                                std::to_string(c.server) + "}}}}");
        bool called = false;
        ASSERT_TRUE(RegisterNow(called)) << "local " << c.local;
        EXPECT_EQ(PlayerProfile::MaxDistance(), c.kept) << "local " << c.local << ", server " << c.server;
    }
}

TEST_F(QuormKodranTarvoApiTest, ARegistrationReplyWithoutAUsablePlayerRegistersNobody)
{
    // In order: an empty id, no id, the player as text, no player at all, an error that still
    // carries a good player, and a body that is not JSON. Unlike the update, a registration does
    // not accept the text form.
    const char* replies[] = {
        R"({"error":false,"result":{"player":{"_id":"","nm":"Runner","gd":{"pts":5}}}})",
        R"({"error":false,"result":{"player":{"nm":"Runner"}}})",
        R"({"error":false,"result":{"player":"{\"_id\":\"srv-1\"}"}})",
        R"({"error":false,"result":{}})",
        R"({"error":true,"msg":"nope","result":{"player":{"_id":"srv-1"}}})",
        R"(not json)",
    };
    // No reset between the replies: each failure has to leave the facade ready for another try, or
    // the next call would be refused and its reply never tested.
    for (const char* reply : replies) {
        server().Answer("/Player/Register", reply);
        bool called = false;
        EXPECT_FALSE(RegisterNow(called)) << reply;
        EXPECT_TRUE(called) << reply;
        EXPECT_FALSE(Api::IsRegistered()) << reply;
        EXPECT_FALSE(Api::Player()) << reply;
        EXPECT_FALSE(LocalStorage::Instance().HasKey("api_player")) << reply;
        EXPECT_FALSE(Api::IsRegistering()) << reply;
        // The follow-up update belongs to a successful registration only.
        EXPECT_TRUE(server().SentTo("/Player/Update").empty()) << reply;
    }
}

TEST_F(QuormKodranTarvoApiTest, OnlyOneRegistrationGoesOutAtATime)
{
    server().Answer("/Player/Register", kRegistered);
    int firstCalls = 0;
    int secondCalls = 0;
    // Starts as a real player, so that the null below shows what the refused call handed over.
    Api::PlayerPtr second = std::make_shared<Orvel::Api::Player>();
    Api::PlayerRegister("", {}, "", "", [&](Api::PlayerPtr) { ++firstCalls; });
    // Issued straight after the first, with nothing run in between, so the first is still on its
    // way.
    Api::PlayerRegister("", {}, "", "", [&](Api::PlayerPtr p) {
        ++secondCalls;
        second = std::move(p);
    });
    // The refused call is answered at once, with nobody.
    EXPECT_EQ(secondCalls, 1);
    EXPECT_FALSE(second);
    ASSERT_TRUE(RunUntil([&] { return firstCalls > 0; }));
    // Leaves time for a second request or a second callback to show up before they are counted.
    Settle();
    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(server().SentTo("/Player/Register").size(), 1u);

    // Registered now: a further call is answered null and sends nothing.
    int thirdCalls = 0;
    // Adds 1 for a null and 10 for a player, so a total of 1 means exactly one call, and that with
    // nobody.
    Api::PlayerRegister("", {}, "", "", [&](Api::PlayerPtr p) { thirdCalls += p ? 10 : 1; });
    EXPECT_EQ(thirdCalls, 1);
    Settle();
    EXPECT_EQ(server().SentTo("/Player/Register").size(), 1u);
}

TEST_F(QuormKodranTarvoApiTest, AnUpdateWithoutAHeldDocumentSendsNothingAndAnswersFalse)
{
    // Only the id is set. The player passes the registration guard, and the missing document alone
    // stops the update.
    Register();
    int calls = 0;
    // Starts as true, so the false has to come from the callback.
    bool result = true;
    Api::PlayerUpdate([&](bool updated) {
        ++calls;
        result = updated;
    });
    // Checked before any waiting, so the answer must have come within the call.
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(result);
    Settle();
    EXPECT_TRUE(server().sent().empty());
}

TEST_F(QuormKodranTarvoApiTest, AnUpdateSendsTheDocumentRebuiltFromTheProfile)
{
    Register("srv-1");
    // Each value the profile owns is stale here: name "Old", 1 coin, 1 point. The email and rf
    // have no counterpart set in the profile and show what is carried over from the held document.
    HoldDocument(R"({"_id":"srv-1","nm":"Old","em":"a@b.c","wlt":{"coins":1},"gd":{"pts":1,"rf":"x"},"io":[],"eq":{}})");
    PlayerProfile::SetPlayerName("Runner");
    PlayerProfile::SetCoins(55);
    PlayerProfile::SetMaxDistance(700);
    // The id comes from a hook and is asked for when the body is built; the held document has no
    // fbid.
    Api::services().facebookUserId = [] { return std::string("fb-1"); };
    bool done = false;
    Api::PlayerUpdate([&](bool) { done = true; });
    ASSERT_TRUE(RunUntil([&] { return done; }));

    const auto updates = server().SentTo("/Player/Update");
    ASSERT_EQ(updates.size(), 1u);
    const Json& p = updates[0].payload;
    EXPECT_EQ(p["_id"], "srv-1");
    EXPECT_EQ(p["nm"], "Runner");
    EXPECT_EQ(p["em"], "a@b.c");
    EXPECT_EQ(p["fbid"], "fb-1");
    EXPECT_EQ(p["fbtk"], "");
    // Sent as an empty array although the held document has no such member.
    EXPECT_EQ(p["ph"], Json::array());
    EXPECT_EQ(p["wlt"]["coins"], 55);
    // The profile's best of 700 replaces the 1 of the held document, while rf next to it survives.
    EXPECT_EQ(p["gd"]["pts"], 700);
    EXPECT_EQ(p["gd"]["rf"], "x");
    EXPECT_TRUE(p["io"].is_array());
}

TEST_F(QuormKodranTarvoApiTest, OnlyTheUpdateReplysOwnDocumentAsTextIsTakenBack)
{
    // The document says 100 while the profile below is given 800, so the expected 800 can only
    // come from the profile.
    const std::string held = R"({"_id":"srv-1","nm":"Old","gd":{"pts":100},"wlt":{},"eq":{}})";
    const struct {
        const char* reply;
        bool replaced;
        std::int32_t best;
        const char* why;
    } cases[] = {
        {R"({"error":false,"result":{"updated":true,"player":"{\"_id\":\"srv-1\",\"nm\":\"New\",\"nms\":3,\"gd\":{\"pts\":5000}}"}})",
         true, 5000, "the text form with a higher score"},
        {R"({"error":false,"result":{"updated":true,"player":"{\"_id\":\"srv-1\",\"nm\":\"New\",\"gd\":{\"pts\":10}}"}})",
         true, 800, "a lower score never lowers the best"},
        {R"({"error":false,"result":{"updated":true,"player":{"_id":"srv-1","nm":"New","gd":{"pts":5000}}}})", false,
         800, "the object form is not read back"},
        {R"({"error":false,"result":{"updated":false,"player":"{\"_id\":\"srv-1\",\"nm\":\"New\"}"}})", false, 800,
         "not updated"},
        {R"({"error":false,"result":{"updated":true,"player":"{\"_id\":\"someone-else\",\"nm\":\"New\"}"}})", false,
         800, "another player's document"},
    };
    // Each case starts from the same player, name and best, because a document taken over in one
    // case would decide the next.
    for (const auto& c : cases) {
        LocalStorage::Instance().DeleteAll();
        PlayerProfile::ResetStaticState();
        Register("srv-1");
        PlayerProfile::SetPlayerName("Old");
        PlayerProfile::SetMaxDistance(800);
        // Has to come after DeleteAll, which empties the storage it writes to.
        HoldDocument(held);
        server().Answer("/Player/Update", c.reply);
        bool done = false;
        Api::PlayerUpdate([&](bool) { done = true; });
        ASSERT_TRUE(RunUntil([&] { return done; })) << c.why;
        // Asks whether the new name arrived and compares that with the table, so the same line
        // checks both the replies taken over and those ignored. The held player, the profile and
        // the saved text must agree.
        EXPECT_EQ(Api::Player()->PlayerName() == "New", c.replaced) << c.why;
        EXPECT_EQ(PlayerProfile::PlayerName() == "New", c.replaced) << c.why;
        EXPECT_EQ(Api::ApiPlayerStr() != held, c.replaced) << c.why;
        // The best only rises: 5000 replaces 800, but a reply with 10 leaves 800 even though its
        // name is taken.
        EXPECT_EQ(PlayerProfile::MaxDistance(), c.best) << c.why;
    }
    EXPECT_EQ(PlayerProfile::Distance(), 0);
}

TEST_F(QuormKodranTarvoApiTest, ANameCheckHandsBackTheNameAsTheServerWouldTakeIt)
{
    Register();
    // The number in the reply becomes the suffix, so 7 gives "Runner#7", and a missing number
    // counts as 0. A banned name comes back bare, even though that reply has the number 3.
    const struct {
        const char* reply;
        bool available;
        const char* name;
    } cases[] = {
        {R"({"error":false,"result":{"available":false,"banned":false,"nms":7}})", false, "Runner#7"},
        {R"({"error":false,"result":{"available":false,"banned":false}})", false, "Runner#0"},
        {R"({"error":false,"result":{"available":true,"banned":false,"nms":0}})", true, "Runner#0"},
        {R"({"error":false,"msg":"That name is not allowed","result":{"available":false,"banned":true,"nms":3}})",
         false, "Runner"},
    };
    for (const auto& c : cases) {
        server().Answer("/Player/CheckName", c.reply);
        std::optional<Api::NameCheck> got;
        Api::PlayerCheckName("Runner", [&](const Api::NameCheck& check) { got = check; });
        ASSERT_TRUE(RunUntil([&] { return got.has_value(); })) << c.reply;
        // A taken or banned name is still an answered check; the status speaks of the exchange and
        // not of the name.
        EXPECT_EQ(got->status, Api::NameCheckStatus::Answered) << c.reply;
        EXPECT_EQ(got->available, c.available) << c.reply;
        EXPECT_EQ(got->name, c.name) << c.reply;
    }
    const auto sent = server().SentTo("/Player/CheckName");
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent[0].payload["nm"], "Runner");
    EXPECT_EQ(sent[0].payload["nms"], 1);
}

TEST_F(QuormKodranTarvoApiTest, ANameCheckThatCannotReachTheServerIsANetworkProblemNotABan)
{
    Register();
    ServerSettings unreachable = ServerSettings::Current();
    // A free port has nobody listening, so the connection itself fails and no reply is ever read.
    unreachable.baseUrl = "http://127.0.0.1:" + std::to_string(LocalHttpServer::FreePort());
    // Without this the request would go to the listener and test another path, so the test stops
    // if the settings are refused.
    ASSERT_EQ(ServerSettings::Apply(unreachable), "");
    std::optional<Api::NameCheck> got;
    Api::PlayerCheckName("Runner", [&](const Api::NameCheck& check) { got = check; });
    ASSERT_TRUE(RunUntil([&] { return got.has_value(); }));
    // The failure has a status of its own, so that a caller need not guess from available being
    // false, which a taken name gives too.
    EXPECT_EQ(got->status, Api::NameCheckStatus::NetworkFailure);
    EXPECT_FALSE(got->available);
    EXPECT_FALSE(got->banned);
    // No text a screen could show under "Banned Name".
    EXPECT_FALSE(got->message.has_value());
}

TEST_F(QuormKodranTarvoApiTest, ANameCheckTheServerRefusesIsAServerErrorNotABan)
{
    Register();
    // Here a reply does arrive, but with the error flag set. That keeps it apart both from a
    // failed connection and from an answered check with banned set.
    server().Answer("/Player/CheckName", R"({"error":true,"msg":"bad signature","result":{}})");
    std::optional<Api::NameCheck> got;
    Api::PlayerCheckName("Runner", [&](const Api::NameCheck& check) { got = check; });
    ASSERT_TRUE(RunUntil([&] { return got.has_value(); }));
    EXPECT_EQ(got->status, Api::NameCheckStatus::ServerError);
    EXPECT_FALSE(got->banned);
}

TEST_F(QuormKodranTarvoApiTest, UnregisteredNameRequestsAnswerAtOnceAndSendNothing)
{
    std::optional<Api::NameCheck> check;
    Api::PlayerCheckName("Runner", [&](const Api::NameCheck& c) { check = c; });
    // No wait before this: the guard has to answer within the call.
    ASSERT_TRUE(check);
    EXPECT_EQ(check->status, Api::NameCheckStatus::NotRegistered);
    EXPECT_FALSE(check->name);

    int calls = 0;
    Api::PlayerUpdateName("Runner", [&](bool updated, const std::optional<std::string>& message) {
        ++calls;
        EXPECT_FALSE(updated);
        EXPECT_FALSE(message);
    });
    // The expectations inside the callback would pass unnoticed if it never ran, so the calls are
    // counted as well.
    EXPECT_EQ(calls, 1);
    Settle();
    EXPECT_TRUE(server().sent().empty());
}

TEST_F(QuormKodranTarvoApiTest, ANameChangeTakesTheNewNameOnlyWhenTheServerUpdatedIt)
{
    Register("srv-1");
    PlayerProfile::SetPlayerName("Old");
    // The player is an object here and its name is taken, whereas a plain update reads only the
    // text form.
    server().Answer("/Player/Update", R"({"error":false,"msg":"ok","result":{"updated":true,"player":{"nm":"Dash","nms":4}}})");
    std::optional<std::string> message;
    bool done = false;
    // No document is held in this test, and still the request goes out: a name change does not
    // need one, unlike PlayerUpdate.
    Api::PlayerUpdateName("Dash", [&](bool updated, const std::optional<std::string>& m) {
        done = true;
        EXPECT_TRUE(updated);
        message = m;
    });
    ASSERT_TRUE(RunUntil([&] { return done; }));
    EXPECT_EQ(PlayerProfile::PlayerName(), "Dash");
    EXPECT_EQ(PlayerProfile::FullName(), "Dash#4");
    EXPECT_EQ(message, "ok");
    const auto sent = server().SentTo("/Player/Update");
    ASSERT_EQ(sent.size(), 1u);
    // A name change does not send the whole player; the wallet stays out of it.
    EXPECT_FALSE(sent[0].payload.contains("wlt"));

    server().Answer("/Player/Update", R"({"error":false,"msg":"taken","result":{"updated":false}})");
    // Still true from the first change, and would end the wait below at once.
    done = false;
    Api::PlayerUpdateName("Other", [&](bool updated, const std::optional<std::string>& m) {
        done = true;
        EXPECT_FALSE(updated);
        EXPECT_EQ(m, "taken");
    });
    ASSERT_TRUE(RunUntil([&] { return done; }));
    // The refused name "Other" leaves the last accepted one in place.
    EXPECT_EQ(PlayerProfile::PlayerName(), "Dash");
}

TEST_F(QuormKodranTarvoApiTest, ANewerVersionIsAnnouncedComparedAsNumbers)
{
    // Read as decimal numbers, 1.1 is above 1.02 and is announced; read part by part, 1 would lie
    // below 2. An installed name that is no number does not hold back 1.5, a server version that
    // is no number announces nothing, and an unquoted 1.3 counts like the text.
    const struct {
        const char* vr;
        const char* installed;  // nullptr: off a device, no version name
        bool raised;
    } cases[] = {
        {"\"1.1\"", "1.02", true},  {"\"1.02\"", "1.02", false}, {"\"1.5\"", "not a number", true},
        {"\"1.02\"", nullptr, false}, {"\"abc\"", "1.02", false}, {"1.3", "1.02", true},
    };
    for (const auto& c : cases) {
        // The second case expects no announcement right after one that raised it, so the flag must
        // not carry over.
        Api::ResetForTests();
        // A copy of the pointer for the hook to capture by value, so that it does not depend on
        // the loop variable.
        const char* installed = c.installed;
        Api::services().versionName = [installed]() -> std::optional<std::string> {
            return installed ? std::optional<std::string>(installed) : std::nullopt;
        };
        server().Answer("/Status/Version", std::string(R"({"error":false,"result":{"vr":)") + c.vr + "}}");
        int raised = 0;
        Api::AddOnNewVersionAvailable([&](const std::string& message, const std::string& picture) {
            ++raised;
            EXPECT_EQ(message, "");
            EXPECT_EQ(picture, "");
        });
        // The listener's record grows over the cases, so the wait looks for one request more than
        // before and not for a first one.
        const std::size_t before = server().SentTo("/Status/Version").size();
        Api::VersionCheck();
        ASSERT_TRUE(RunUntil([&] { return server().SentTo("/Status/Version").size() > before; }));
        // VersionCheck has no callback to wait for. The request having arrived does not mean that
        // its reply has been handled.
        Settle();
        EXPECT_EQ(raised, c.raised ? 1 : 0) << c.vr << " against " << (installed ? installed : "none");
        EXPECT_EQ(Api::IsNewVersionAvailable(), c.raised);
    }
}

TEST_F(QuormKodranTarvoApiTest, TheServerTimeRunsOnFromWhenItCame)
{
    EXPECT_EQ(Api::ServerTimestamp(), 0);
    server().Answer("/Util/GetTime", R"({"error":false,"result":{"sts":1000}})");
    std::optional<bool> got;
    Api::GetServerTime([&](bool ok) { got = ok; });
    ASSERT_TRUE(RunUntil([&] { return got.has_value(); }));
    EXPECT_TRUE(*got);
    // The server sent 1000 and the profile keeps 1001, one second more.
    EXPECT_EQ(PlayerProfile::ServerTime(), 1001);
    clock += 75.4;
    // Local time that has passed is added to the kept value: 1001 and 75.4 make 1076.4, given out
    // as 1076.
    EXPECT_EQ(Api::ServerTimestamp(), 1076);

    // A time that is not whole seconds changes nothing.
    server().Answer("/Util/GetTime", R"({"error":false,"result":{"sts":2000.5}})");
    // Cleared, or the answer of the first request would end the next wait.
    got.reset();
    Api::GetServerTime([&](bool ok) { got = ok; });
    ASSERT_TRUE(RunUntil([&] { return got.has_value(); }));
    EXPECT_FALSE(*got);
    // The rejected reply does not disturb the running time, which still counts from the first one.
    EXPECT_EQ(Api::ServerTimestamp(), 1076);
    // The profile keeps the value as it arrived; only ServerTimestamp moves on with the clock.
    EXPECT_EQ(PlayerProfile::ServerTime(), 1001);
}

TEST_F(QuormKodranTarvoApiTest, BeforeAnyServerTimeTheDateIsTheMinimumAndTheServerIsAsked)
{
    // Reading the date is also what sends the request: nothing else in this test asks for the
    // time.
    EXPECT_EQ(Api::ServerTime().Ticks, 0);
    ASSERT_TRUE(RunUntil([] { return !server().SentTo("/Util/GetTime").empty(); }));
}

TEST_F(QuormKodranTarvoApiTest, TheRegistrationGuardAnswersWithTheCallbacksEmptyValues)
{
    // Three different argument types, none given a value by the caller, to show that the guard
    // makes up an empty one for each.
    std::function<void(bool, std::shared_ptr<int>, std::string)> three = [](bool b, std::shared_ptr<int> p,
                                                                             std::string s) {
        EXPECT_FALSE(b);
        EXPECT_FALSE(p);
        EXPECT_EQ(s, "");
    };
    EXPECT_FALSE(Api::CanMakeRegisteredCall(three));
    int got = 0;
    std::function<void(int)> withDefault = [&](int v) { got = v; };
    // A value passed after the callback is handed over in place of the empty one, so the caller
    // gets 9 and not 0.
    EXPECT_FALSE(Api::CanMakeRegisteredCall(withDefault, 9));
    EXPECT_EQ(got, 9);
    Register();
    // Set back to 0, so that a guard which lets the call through but still runs the callback would
    // show as 9.
    got = 0;
    EXPECT_TRUE(Api::CanMakeRegisteredCall(withDefault, 9));
    EXPECT_EQ(got, 0);
    // No session is ever held, so a session call is refused even when registered.
    EXPECT_FALSE(Api::CheckSession(withDefault, 4));
    EXPECT_EQ(got, 4);
}

TEST_F(QuormKodranTarvoApiTest, TheSaltNeverReachesTheLog)
{
    // Has to exist before the first request, since the registration is among the things that may
    // log.
    TestSupport::LogCapture log;
    server().Answer("/Player/Register", kRegistered);
    // An unreadable reply takes the update that follows the registration down its failure path, so
    // that its messages are searched too.
    server().Answer("/Player/Update", "not json");
    bool called = false;
    RegisterNow(called);
    // Sent without a callback, as only the log is of interest here.
    Api::PlayerCheckName("Runner", {});
    Settle();
    EXPECT_FALSE(log.Contains(kSalt));
    // The settings' own description is searched separately, because it is text that could be
    // logged elsewhere.
    EXPECT_EQ(ServerSettings::Current().Describe().find(kSalt), std::string::npos);
}

// A server whose store was reset answers "Unknown player" to every request
// of a known id. The device registers again, once per launch, and the new
// player starts from the device's progress, not from nothing.
TEST_F(QuormKodranTarvoApiTest, APlayerTheServerForgotRegistersAgainOnceWithTheDevicesProgress)
{
    Register("srv-old");
    // The document holds 10 points and the profile is given 4200 below, which shows later which of
    // the two the new registration starts from.
    HoldDocument(R"({"_id":"srv-old","nm":"Runner","em":"","wlt":{},"gd":{"pts":10,"rf":""},"io":[],"eq":{}})");
    PlayerProfile::SetPlayerName("Runner");
    PlayerProfile::SetMaxDistance(4200);
    PlayerProfile::SetCoins(77);
    // Stays in place for the whole test, so updates under the new id are answered as unknown too.
    // That is what would set off a second registration if there were no limit.
    server().Answer("/Player/Update", R"({"error":true,"msg":"Unknown player","result":{}})");
    server().Answer("/Player/Register",
                    R"({"error":false,"result":{"player":{"_id":"srv-new","nm":"Player","nms":0,"wlt":{},"gd":{"pts":4200},"io":[],"eq":{}}}})");
    server().Answer("/Util/GetTime", R"({"error":false,"result":{"sts":1000}})");
    // The first pass causes the registration; the other two are there to try for another.
    for (int pass = 0; pass < 3; ++pass) {
        bool done = false;
        Api::PlayerUpdate([&](bool) { done = true; });
        ASSERT_TRUE(RunUntil([&] { return done; })) << pass;
        Settle();
    }

    const auto registers = server().SentTo("/Player/Register");
    // One registration in three passes, although each update got the same answer.
    ASSERT_EQ(registers.size(), 1u);
    // The best from the profile, not the 10 of the held document.
    EXPECT_EQ(registers[0].payload["gd"]["pts"], 4200);
    EXPECT_EQ(PlayerProfile::PlayerId(), "srv-new");
    // The server's default name does not replace the player's own.
    EXPECT_EQ(PlayerProfile::PlayerName(), "Runner");
    EXPECT_EQ(PlayerProfile::MaxDistance(), 4200);
    // The update the registration sends carries the rest: the wallet, the name.
    const auto updates = server().SentTo("/Player/Update");
    // At least two, since the one under the old id has to be followed by one under the new; the
    // exact number is left open.
    ASSERT_GE(updates.size(), 2u);
    // The last update, because the first ones still carry the old id.
    EXPECT_EQ(updates.back().payload["_id"], "srv-new");
    EXPECT_EQ(updates.back().payload["nm"], "Runner");
    EXPECT_EQ(updates.back().payload["wlt"]["coins"], 77);
}

TEST_F(QuormKodranTarvoApiTest, OnlyAnUnknownPlayerRegistersAgainAndAFailedTryKeepsTheOldId)
{
    Register("srv-old");
    HoldDocument(R"({"_id":"srv-old","nm":"Runner","gd":{"pts":10}})");
    // The registration is made to fail, so that the test can see what happens to the old id.
    server().Answer("/Player/Register", R"({"error":true,"msg":"Server error","result":{}})");
    // Sends one update with the given answer and waits until any registration it causes has come
    // and gone, so the counts below are final.
    const auto update = [this](const char* answer) {
        server().Answer("/Player/Update", answer);
        bool done = false;
        Api::PlayerUpdate([&](bool) { done = true; });
        EXPECT_TRUE(RunUntil([&] { return done; }));
        Settle();
    };
    // Both replies are errors like the one below and differ only in their message, so it is the
    // message that decides about registering again.
    update(R"({"error":true,"msg":"Player belongs to another device","result":{}})");
    update(R"({"error":true,"msg":"Server error","result":{}})");
    EXPECT_TRUE(server().SentTo("/Player/Register").empty());

    update(R"({"error":true,"msg":"Unknown player","result":{}})");
    EXPECT_EQ(server().SentTo("/Player/Register").size(), 1u);
    // The old id and document are kept until a new player has really arrived, so a failed try does
    // not leave the device without one.
    EXPECT_EQ(PlayerProfile::PlayerId(), "srv-old");
    EXPECT_EQ((*Api::ApiPlayerDoc())["_id"], "srv-old");
    // The failed try has used up the one allowed, so the same answer again does not send another
    // registration.
    update(R"({"error":true,"msg":"Unknown player","result":{}})");
    EXPECT_EQ(server().SentTo("/Player/Register").size(), 1u);
}
