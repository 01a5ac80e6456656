/*
 * Creates Lua scripts from source text through GameScriptManager, calls their functions by name
 * and checks both the returned value and what the call did on the host side. The host side here is
 * the script log, the message broker, the local store and a small sink type registered for these
 * tests. Those are shared by the whole process, so tests reset what they count or compare with a
 * count taken before. The sink has to be registered before a script is created, which SetUp sees
 * to. Failures are expected to come back as default values and log lines, leaving the script
 * usable.
 */
#include "framework/scripting/LUAScript.h"

#include "framework/messaging/MessageBroker.h"
#include "framework/scripting/GameScriptManager.h"
#include "framework/storage/LocalStorage.h"
#include "framework/support/FrameworkFixtures.h"

#include "platform/engine/Time.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <regex>
#include <string>

using Engine::Json;
using Engine::Lua::StringDictionary;
using Orvel::GameScripts::IScript;
using Orvel::GameScripts::LUAScript;

namespace {

// A host type that takes a dictionary of strings, the way offers and
// analytics take their parameters.
struct ParamSink {
    // Static because the script calls Take without an object. Both fields keep their values
    // between tests, so a test that counts sets calls to zero first.
    static inline StringDictionary last;
    static inline int calls = 0;
    static void Take(const StringDictionary& d)
    {
        last = d;
        ++calls;
    }
};

void RegisterSink()
{
    // SetUp runs before each test, but the registration is process-wide and must be added only
    // once.
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    // The entry holds a name, a step that registers the type with its static Take, and a step that
    // puts the global paramSink into a given Lua state.
    GameScriptManager::AddHostRegistration(
        {"ParamSink",
         [] { GameScriptManager::RegisterType<ParamSink>("ParamSink").Static("Take", &ParamSink::Take); },
         [](Engine::Lua::LuaState& state) { state.SetStaticGlobal<ParamSink>("paramSink"); }});
}

class LUAScriptTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterSink(); }

    static std::unique_ptr<IScript> Make(const std::string& id, const std::string& code)
    {
        return GameScriptManager::CreateScript(id, code);
    }

    // Searches the whole log text, not just what the current test wrote, so the script id in the
    // searched text is what ties a line to its test.
    static bool LogHas(std::string_view text) { return GameScriptManager::ScriptLog().find(text) != std::string::npos; }
};

}  // namespace

TEST_F(LUAScriptTest, AFreshScriptHasTheHostGlobalsAndTheSandboxedLibraries)
{
    auto script = Make("fresh", "");
    for (const char* name : {"localStorage", "util", "messageBroker", "dateTime", "deviceType", "paramSink", "string",
                             "table", "math", "os", "print"}) {
        EXPECT_TRUE(script->IsMethodPresent(name)) << name;
    }
    // The first three are standard Lua names kept out of the sandbox. The last is a function a
    // script would define itself, and this one has empty source.
    for (const char* name : {"io", "debug", "require", "checkStatus"}) {
        EXPECT_FALSE(script->IsMethodPresent(name)) << name;
    }
    EXPECT_EQ(script->GetGlobal("deviceType").AsString(), "android");

    // CreateScript returns the interface, while the load state and the list of globals are read
    // through the concrete class. The cast is unchecked and relies on the script being a
    // LUAScript.
    auto& lua = static_cast<LUAScript&>(*script);
    EXPECT_TRUE(lua.IsInitialized());
    EXPECT_TRUE(lua.LoadError().empty());
    bool sawStorage = false;
    bool sawMath = false;
    // Host objects and Lua libraries are told apart by kind: localStorage must show as an object,
    // math as a table.
    for (const auto& [name, value] : lua.GetGloabls()) {
        sawStorage = sawStorage || (name == "localStorage" && value.isObject());
        sawMath = sawMath || (name == "math" && value.isTable());
    }
    EXPECT_TRUE(sawStorage);
    EXPECT_TRUE(sawMath);
}

TEST_F(LUAScriptTest, PrintGoesToTheScriptLogWithTheIdAndToTheOwner)
{
    auto script = Make("m1", "function hello() print('x') end");
    std::vector<std::string> owner;
    // The owner gets the bare text "x"; the script log gets the same text behind a time and the
    // script id.
    script->SetDebugPrint([&](std::string_view m) { owner.emplace_back(m); });
    script->Execute("hello");
    ASSERT_EQ(owner, std::vector<std::string>{"x"});
    const auto lines = GameScriptManager::ScriptLogLines();
    // Stops the test here if there are no lines, since back() on an empty vector is undefined.
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(std::regex_match(lines.back(), std::regex(R"(\[\d\d:\d\d:\d\d\] \[m1\] x)"))) << lines.back();
}

TEST_F(LUAScriptTest, AFailingCallGivesTheDefaultAndIsLoggedWithTheScriptId)
{
    TestSupport::LogCapture engineLog;
    auto script = Make("offer-9", R"(
        function boom() error('broken offer') end
        function wrongType() return {} end
        function spin() while true do end end
        notAFunction = 3
    )");
    struct Case {
        const char* fn;
        const char* inError;
    };
    // Five ways to fail: a raised error, an undefined name, a global that is no function, a result
    // of the wrong type and a loop without end.
    for (const Case c : {Case{"boom", "broken offer"}, Case{"missing", "not defined"},
                         Case{"notAFunction", "not a function"}, Case{"wrongType", "number expected"},
                         Case{"spin", "instruction limit"}}) {
        // ExecuteResult keeps the error text beside the default value, while Execute returns the
        // default alone. Each function is called three times here, so spin runs into the
        // instruction limit three times.
        const auto r = script->ExecuteResult<float>(c.fn);
        EXPECT_EQ(r.value, 0.0f) << c.fn;
        EXPECT_NE(r.error.find(c.inError), std::string::npos) << c.fn << ": " << r.error;
        EXPECT_EQ(script->Execute<float>(c.fn), 0.0f) << c.fn;
        EXPECT_EQ(script->Execute<std::string>(c.fn), "") << c.fn;
    }
    EXPECT_TRUE(engineLog.Contains("[offer-9] spin: "));
    EXPECT_TRUE(LogHas("[offer-9] boom: "));
    // The script is still usable after every one of those.
    script->SetGlobal("n", 2);
    EXPECT_EQ(script->GetGlobal("n").AsNumber(), 2.0);
}

TEST_F(LUAScriptTest, AnEmptyOrBrokenScriptConstructsAndOnlyItsCallsFail)
{
    TestSupport::LogCapture engineLog;
    auto empty = Make("empty", "");
    EXPECT_FALSE(empty->IsMethodPresent("checkStatus"));
    // Calling an undefined function as bool gives false, which a caller cannot tell from a real
    // "not yet"; ExecuteResult is the form that can.
    EXPECT_FALSE(empty->Execute<bool>("checkStatus"));

    // A syntax error still yields a script object. The message is kept in LoadError and written to
    // the engine log and the script log.
    auto broken = Make("broken-7", "function (");
    auto& lua = static_cast<LUAScript&>(*broken);
    EXPECT_FALSE(lua.LoadError().empty());
    EXPECT_TRUE(engineLog.Contains("[broken-7]"));
    EXPECT_TRUE(LogHas("[broken-7] load: "));

    // A top-level error stops the chunk where it stands.
    auto half = Make("half", "first = 1 error('stop') second = 2");
    // Globals assigned before the error stay: first is set, second is never reached.
    EXPECT_TRUE(half->IsMethodPresent("first"));
    EXPECT_FALSE(half->IsMethodPresent("second"));
}

TEST_F(LUAScriptTest, AMissionStyleOwnerGivesGlobalsAndReadsTypedResults)
{
    // target, getDataValue and setWordChallenge are looked up when a function runs, not when the
    // chunk loads, so the owner can supply them after creation.
    auto script = Make("mission-3", R"(
        function checkStatus(data) return getDataValue('coins') + data.bonus >= target end
        function getCompletionPercentage() calls = (calls or 0) + 1 return 0.5 end
        function getUpdateText() setWordChallenge('KODRAN') return 'Collect ' .. target .. ' coins' end
    )");
    std::string word;
    // The std::function type spells out the argument and result types of the host function the
    // script will call.
    script->SetGlobal("getDataValue", std::function<double(std::string)>([](const std::string& k) {
                          return k == "coins" ? 40.0 : 0.0;
                      }));
    // Captures word by reference, so word must be alive whenever the script calls this.
    script->SetGlobal("setWordChallenge", std::function<void(std::string)>([&](const std::string& w) { word = w; }));
    script->SetGlobal("target", 50);
    // The Json object arrives as a table: 40 coins + 10 reaches the target of 50, and 40 + 9 = 49
    // does not.
    EXPECT_TRUE(script->Execute<bool>("checkStatus", Json{{"bonus", 10}}));
    EXPECT_FALSE(script->Execute<bool>("checkStatus", Json{{"bonus", 9}}));
    EXPECT_FLOAT_EQ(script->Execute<float>("getCompletionPercentage"), 0.5f);
    EXPECT_EQ(script->Execute<std::string>("getUpdateText"), "Collect 50 coins");
    EXPECT_EQ(word, "KODRAN");
    // Globals a call changes stay for the next.
    script->Execute<float>("getCompletionPercentage");
    // The first call turned the missing global into 1 and the second made it 2, so both ran in the
    // same Lua state.
    EXPECT_EQ(script->GetGlobal("calls").AsNumber(), 2.0);
}

TEST_F(LUAScriptTest, ADictionaryOfStringsQuotesItsStringsAndAnArrayFailsCleanly)
{
    auto script = Make("dict", R"(
        function send(t) paramSink.Take(t) end
        function mixed() send({a = 'x', b = 2, c = true}) end
        function array() send({1, 2, 3}) end
        function empty() send({}) end
    )");
    ParamSink::calls = 0;
    ASSERT_TRUE(script->ExecuteResult("mixed").ok());
    ASSERT_EQ(ParamSink::calls, 1);
    // Strings arrive with their quotes, as JSON text, so that 'x' becomes three characters;
    // numbers and booleans arrive bare.
    EXPECT_EQ(*ParamSink::last.Find("a"), "\"x\"");
    EXPECT_EQ(*ParamSink::last.Find("b"), "2");
    EXPECT_EQ(*ParamSink::last.Find("c"), "true");

    const auto r = script->ExecuteResult("array");
    EXPECT_NE(r.error.find("invalid cast"), std::string::npos) << r.error;
    // Still 1: the conversion failed before Take was entered.
    EXPECT_EQ(ParamSink::calls, 1);

    // Lua has one kind of table, so {} could be either an empty list or an empty dictionary; here
    // it must pass as a dictionary. It also replaces the three entries left by mixed.
    ASSERT_TRUE(script->ExecuteResult("empty").ok());
    EXPECT_EQ(ParamSink::calls, 2);
    EXPECT_TRUE(ParamSink::last.empty());
}

TEST_F(LUAScriptTest, APublicationFromAScriptReachesTheHostAsADictionary)
{
    std::optional<Json> received;
    std::string topic;
    // Subscribes to the parent topic and hears the topics below it. The payload pointer is null
    // for a bare publication, and a payload is copied so it can be examined after Publish returns.
    auto sub = Orvel::MessageBroker::Subscribe("//script/test", [&](std::string_view m, const Json* p) {
        topic = m;
        received = p ? std::optional<Json>(*p) : std::nullopt;
    });
    // The function named table replaces the library global of that name in this script, which is
    // harmless because nothing here uses the library.
    auto script = Make("pub", R"(
        function table() messageBroker.Publish('//script/test/a', {coins = 5, label = 'x', nested = {1, 2}}) end
        function pair() messageBroker.Publish('//script/test/b', 'mid', '7') end
        function bare() messageBroker.Publish('//script/test/c') end
        function array() messageBroker.Publish('//script/test/d', {1, 2}) end
    )");
    script->Execute("table");
    EXPECT_EQ(topic, "//script/test/a");
    ASSERT_TRUE(received);
    // A script table has no member order of its own; compare by key.
    EXPECT_EQ(received->size(), 3u);
    EXPECT_EQ(received->value("coins", Json()), Json(5));
    EXPECT_EQ(received->value("label", Json()), Json("x"));
    EXPECT_EQ(received->value("nested", Json()), Json::array({1, 2}));
    script->Execute("pair");
    // The form with three arguments builds an object with one member, mid, and '7' stays a string.
    EXPECT_EQ(*received, (Json{{"mid", "7"}}));
    script->Execute("bare");
    EXPECT_EQ(topic, "//script/test/c");
    EXPECT_FALSE(received);
    // Cleared so that the last check proves the handler was not called for the array.
    topic.clear();
    EXPECT_NE(script->ExecuteResult("array").error.find("invalid cast"), std::string::npos);
    EXPECT_TRUE(topic.empty());
}

TEST_F(LUAScriptTest, AScriptPublishesOnlyTheTopicsAScriptHasReasonToSend)
{
    struct Case {
        const char* topic;
        bool delivered;
    };
    // The first two topics are allowed as whole names: adding "/x" or a letter makes them refused.
    // Below "//script/" further names are allowed, but the bare prefix is not.
    const Case cases[] = {
        {"//mission/update", true},
        {"//app/sploffer_refresh", true},
        {"//script/session/over", true},
        // Commands to the game's own listeners: wearing an outfit, rewards.
        {"//facebook/facebook_connect_complete", false},
        {"//video/saveme", false},
        {"//myb/doubleup", false},
        // Delivery goes by prefix, so near misses must not pass either.
        {"//mission/update/x", false},
        {"//mission/updated", false},
        {"//script/", false},
        {"//scriptx/a", false},
        {"/", false},
    };
    // Three ways to publish: with a payload, without one, and through the broker instance. The
    // same topic rule must hold for each.
    auto script = Make("sender", R"(
        function send(topic) messageBroker.Publish(topic, {oid = 'IGC-020'}) end
        function sendBare(topic) messageBroker.Publish(topic) end
        function sendAtRoot(topic) messageBroker.Instance():Publish(topic, {oid = 'IGC-020'}) end
    )");
    for (const Case& c : cases) {
        for (const char* how : {"send", "sendBare", "sendAtRoot"}) {
            int heard = 0;
            // The root subscription hears topics of whatever name, and the comparison counts exact
            // matches only. Expecting 1 rather than "some" also catches a double delivery.
            auto sub = Orvel::MessageBroker::Subscribe("/", [&](std::string_view m, const Json*) { heard += m == c.topic; });
            script->Execute(how, std::string(c.topic));
            EXPECT_EQ(heard, c.delivered ? 1 : 0) << c.topic << " by " << how;
        }
    }
}

TEST_F(LUAScriptTest, ARefusedPublicationIsLoggedOncePerTopicAndFrame)
{
    auto script = Make("chatty", R"(
        function spam() for i = 1, 50 do messageBroker.Publish('//facebook/facebook_connect_complete', {oid = 'IGC-020'}) end end
    )");
    // Counts over the whole log, so the test compares with the count taken before the first call.
    const auto count = [] {
        int n = 0;
        for (const auto& line : GameScriptManager::ScriptLogLines()) {
            n += line.find("[GameScriptManager] script 'chatty' may not publish '//facebook/facebook_connect_complete'") !=
                 std::string::npos;
        }
        return n;
    };
    const int before = count();
    script->Execute("spam");
    // Fifty refusals within one frame add a single line.
    EXPECT_EQ(count(), before + 1);
    // Moves the frame on by hand, after which the same topic may be logged once more.
    ++Engine::Time::frameCount;
    script->Execute("spam");
    EXPECT_EQ(count(), before + 2);
}

TEST_F(LUAScriptTest, AScriptSubscribesAndUnsubscribesItself)
{
    // id is a global on purpose: stop needs the value that start received, together with the same
    // topic.
    auto script = Make("listener", R"(
        got = 0
        function start() id = messageBroker.Subscribe('//test/listen', function(m, p) got = got + p.n end) end
        function stop() return messageBroker.UnSubscribe('//test/listen', id) end
    )");
    script->Execute("start");
    Orvel::MessageBroker::Publish("//test/listen/x", Json{{"n", 3}});
    EXPECT_EQ(script->GetGlobal("got").AsNumber(), 3.0);
    EXPECT_TRUE(script->Execute<bool>("stop"));
    Orvel::MessageBroker::Publish("//test/listen/x", Json{{"n", 3}});
    // Would be 6 if the subscription were still in place.
    EXPECT_EQ(script->GetGlobal("got").AsNumber(), 3.0);
}

TEST_F(LUAScriptTest, TheSaveStoreUtilitiesAndDatesFromAScript)
{
    // localStorage is called with a colon because its functions take the object; util and dateTime
    // are called with a dot as static functions.
    auto script = Make("tools", R"(
        function store() localStorage:SetInt('curr_miss_comp', 5) return localStorage:GetInt('curr_miss_comp') end
        function digest() return util.SHA1Encode('abc') end
        function epochDay() return util.ToUnixTimestamp(dateTime.FromParts(1970, 1, 2)) end
        function leapDay() return dateTime.AddDays(dateTime.FromParts(2024, 2, 28), 1).Day end
        function unique() return #util.UniqueList({1, 2, 2, 3, 1}) end
    )");
    EXPECT_EQ(script->Execute<int>("store"), 5);
    // Read from the host side to show that the script wrote to the game's own store and not to a
    // copy.
    EXPECT_EQ(LocalStorage::Instance().GetInt("curr_miss_comp"), 5);
    EXPECT_EQ(script->Execute<std::string>("digest"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    // One day after the epoch is 24 * 3600 = 86400 seconds, so no time zone offset may slip in.
    EXPECT_EQ(script->Execute<double>("epochDay"), 86400.0);
    // 2024 is a leap year, so the day after 28 February is the 29th and not 1 March.
    EXPECT_EQ(script->Execute<int>("leapDay"), 29);
    // Five entries with 1 and 2 repeated leave 1, 2 and 3.
    EXPECT_EQ(script->Execute<int>("unique"), 3);
}
