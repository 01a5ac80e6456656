/*
 * Checks the manager that loads scripts from a JSON document, subscribes them to their topics and
 * runs onMessage for each matching publish. The fixture supplies three small scripts, and the
 * tests publish through the static MessageBroker and then read the scripts' globals to see what
 * ran. The manager is shared by the whole program, so each test leaves it cleared for the next.
 * Further tests cover host registrations, refreshing, access to host lists from Lua, the bounded
 * script log and the built-in scripts.
 */
#include "framework/scripting/GameScriptManager.h"

#include "framework/messaging/MessageBroker.h"
#include "framework/support/FrameworkFixtures.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

using Engine::Json;

namespace {

// Two scripts on the broker (the first always fails) and one that listens
// to nothing.
constexpr const char* kScripts = R"({"script":[
  {"id":"bad","name":"bad-script","uri":["//app"],"code":"function onMessage(m, p) error('always fails') end"},
  {"id":"hud","name":"hud-script","uri":["//app"],"code":"count = 0\nfunction onMessage(m, p)\n  count = count + 1\n  last = m\n  coins = p and p.coins or -1\nend"},
  {"id":"quiet","name":"quiet-script","code":"function onMessage(m, p) heard = true end"}
]})";

class GameScriptManagerTest : public ::testing::Test {
protected:
    // The resource has to be in place before the first Instance() call in a test, because that
    // call loads the document.
    void SetUp() override { data_.AddResource("jsons/script", kScripts); }
    void TearDown() override
    {
        // Clearing drops the loaded scripts and their subscriptions, which would otherwise still
        // react to topics published by later tests.
        if (auto m = GameScriptManager::Instance()) {
            m->Clear();
        }
    }

    static GameScript& Item(GameScriptManager& m, std::size_t i) { return *m.Items()->at(i); }
    // Reads the global that hud-script raises by one per message. It suits only that script, since
    // the other two do not define it.
    static double Count(GameScript& g) { return g.Script().GetGlobal("count").AsNumber(); }

    TestSupport::TempDataRoot data_;
};

}  // namespace

TEST_F(GameScriptManagerTest, InitializeRegistersOnceAndLateRegistrationsRunAtOnce)
{
    int early = 0;
    int late = 0;
    GameScriptManager::AddHostRegistration({"early", [&] { ++early; }, {}});
    GameScriptManager::Initialize();
    // The repeated call must not run "early" a second time.
    GameScriptManager::Initialize();
    EXPECT_TRUE(GameScriptManager::IsInitialized());
    EXPECT_EQ(early, 1);
    // Registered after initialization, so it cannot wait for the next Initialize. The call that
    // follows shows it is not run again there either.
    GameScriptManager::AddHostRegistration({"late", [&] { ++late; }, {}});
    GameScriptManager::Initialize();
    EXPECT_EQ(late, 1);
    EXPECT_EQ(early, 1);
}

TEST_F(GameScriptManagerTest, ScriptsOfTheDocumentRunOnTheirTopicsAndOneFailureStopsNothing)
{
    // Opened before Instance(), since the subscription lines are written while the document loads.
    TestSupport::LogCapture log;
    auto manager = GameScriptManager::Instance();
    ASSERT_EQ(manager->Items()->size(), 3u);
    EXPECT_TRUE(log.Contains("about to subscribe to //app for item hud"));
    EXPECT_TRUE(log.Contains("[GAME SCRIPT MANAGER] Accessing ROOT KEY. THIS SHOULD BE PRINTED"));
    GameScript& hud = Item(*manager, 1);
    EXPECT_EQ(hud.Name(), "hud-script");
    EXPECT_EQ(hud.Script().Id(), "hud-script");

    // The failing script comes first in the document and listens to the same area. Its error goes
    // to the log under its name, and hud-script still receives the message.
    Orvel::MessageBroker::Publish("//app/coins_hud_refresh", Json{{"coins", 12}});
    EXPECT_EQ(Count(hud), 1.0);
    EXPECT_EQ(hud.Script().GetGlobal("last").AsString(), "//app/coins_hud_refresh");
    EXPECT_EQ(hud.Script().GetGlobal("coins").AsNumber(), 12.0);
    EXPECT_TRUE(log.Contains("[bad-script] onMessage: "));

    // No parameters reach the script as nil.
    Orvel::MessageBroker::Publish("//app/coins_hud_refresh");
    EXPECT_EQ(Count(hud), 2.0);
    // With p nil, the script's "p and p.coins or -1" falls through to -1.
    EXPECT_EQ(hud.Script().GetGlobal("coins").AsNumber(), -1.0);

    // Outside its topics, and for the script without topics, nothing runs.
    Orvel::MessageBroker::Publish("//game/on_game_over");
    EXPECT_EQ(Count(hud), 2.0);
    EXPECT_TRUE(Item(*manager, 2).Script().GetGlobal("heard").isNil());
}

TEST_F(GameScriptManagerTest, AfterRefreshEachScriptIsSubscribedOnce)
{
    TestSupport::LogCapture log;
    auto manager = GameScriptManager::Instance();
    manager->Refresh();
    EXPECT_TRUE(log.Contains("about to unsubscribe to //app for item hud"));
    ASSERT_EQ(manager->Items()->size(), 3u);
    // Refresh rebuilds the items, so they are fetched anew here. Had the old subscription
    // survived, one publish could run a script twice; the count of 1 shows that the new one stands
    // alone.
    EXPECT_EQ(Item(*manager, 1).SubscriptionCount(), 1u);
    Orvel::MessageBroker::Publish("//app/x");
    EXPECT_EQ(Count(Item(*manager, 1)), 1.0);
}

TEST_F(GameScriptManagerTest, AHostListReachesScriptsKeyedFromZero)
{
    auto manager = GameScriptManager::Instance();
    // The script indexes the host list from 0, and index 3, just past the three items, reads as
    // nil.
    auto probe = GameScriptManager::CreateScript("lister", R"(
        function names()
            local items = GameScriptManager.Instance():Items()
            return items[0].Name .. ',' .. items[1].Name .. ',' .. items[2].Name .. ',' .. tostring(items[3])
        end
        function length() return #GameScriptManager.Instance():Items() end
    )");
    // The names in the script are looked up when its functions run, so the global has to be set
    // before the first Execute.
    static_cast<Orvel::GameScripts::LUAScript&>(*probe).State().SetStaticGlobal<GameScriptManager>("GameScriptManager");
    EXPECT_EQ(probe->Execute<std::string>("names"), "bad-script,hud-script,quiet-script,nil");
    // Lua's length operator counts from 1 up to the first gap. With items at 0, 1 and 2 it finds 1
    // and 2, so three scripts give a length of 2.
    EXPECT_EQ(probe->Execute<int>("length"), 2);
}

TEST_F(GameScriptManagerTest, TheScriptLogKeepsTheLastLinesWithTheirTime)
{
    for (std::size_t i = 0; i < GameScriptManager::MAX_LOG_LINES + 5; ++i) {
        GameScriptManager::Log("line " + std::to_string(i));
    }
    const auto lines = GameScriptManager::ScriptLogLines();
    ASSERT_EQ(lines.size(), GameScriptManager::MAX_LOG_LINES);
    EXPECT_TRUE(std::regex_match(lines.front(), std::regex(R"(\[\d\d:\d\d:\d\d\] line 5)"))) << lines.front();
    EXPECT_TRUE(lines.back().ends_with("] line 1004"));
    const std::string text = GameScriptManager::ScriptLog();
    // The joined text ends each line with a newline, the last one included, while the separate
    // lines carry none.
    EXPECT_TRUE(text.ends_with("] line 1004\n"));
}

// Stands outside the fixture on purpose of its data: no resource is planted, so the manager loads
// the scripts that come with the program.
TEST(GameScriptManagerBuiltInTest, TheShippedScriptsLoadAndAnswerTheirTopic)
{
    auto manager = GameScriptManager::Instance();
    const auto items = manager->Items();
    ASSERT_TRUE(items);
    ASSERT_FALSE(items->empty());
    for (const auto& script : *items) {
        EXPECT_TRUE(script->Script().LoadError().empty()) << script->Name();
        EXPECT_TRUE(script->Script().IsMethodPresent("onMessage")) << script->Name();
    }
    Orvel::MessageBroker::Publish("//game/on_game_over");
    // Expects the first built-in script to count its runs in a global named "runs", and to have
    // been called once by the publish above.
    EXPECT_EQ(items->front()->Script().GetGlobal("runs").AsNumber(), 1.0);
    // No TearDown does this here, so the test has to clear the shared manager itself.
    manager->Clear();
}
