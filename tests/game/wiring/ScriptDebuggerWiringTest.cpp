/*
 * Drives the script debugger's bridge as a browser would, over HTTP on the local machine. The
 * developer-build test takes port and token from the published URL, is refused without the right
 * token, then sets a breakpoint, runs a short script into it and lets it finish. A player's build
 * must neither start the bridge nor publish a URL.
 */
#include "game/wiring/ScriptDebuggerWiring.h"

#include "framework/scripting/LUAScriptDebugger.h"
#include "platform/json/Json.h"
#include "support/EngineFixture.h"
#include "support/ScopedEnvironment.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <regex>

namespace {

// sizeof is invalid for a type that is only declared. Inside a requires expression that yields
// false instead of a compile error.
template <class T>
concept Complete = requires { sizeof(T); };

// The bridge's class is declared in every build, and defined only in a developer one.
static_assert(Complete<Orvel::GameScripts::LUAScriptDebugger> == Orvel::GameScripts::kScriptDebuggerCompiledIn);

class ScriptDebuggerWiringTest : public EngineFixture {
protected:
    void TearDown() override
    {
        ScriptDebuggerWiring::Stop();
        EngineFixture::TearDown();
    }
};

TEST_F(ScriptDebuggerWiringTest, APlayersBuildHasNoBridgeToServe)
{
    if (Orvel::GameScripts::kScriptDebuggerCompiledIn) {
        GTEST_SKIP() << "a developer build";
    }
    TestSupport::ScopedEnvironment asked("KODRAN_SCRIPT_DEBUGGER", "0");
    EXPECT_FALSE(ScriptDebuggerWiring::Start());
    EXPECT_EQ(ScriptDebuggerWiring::Url(), "");
}

TEST_F(ScriptDebuggerWiringTest, TheBridgeAnswersOnlyWithTheTokenAndStopsAtABreakpoint)
{
    if (!Orvel::GameScripts::kScriptDebuggerCompiledIn) {
        GTEST_SKIP() << "a player's build";
    }
    {
        TestSupport::ScopedEnvironment unset("KODRAN_SCRIPT_DEBUGGER", nullptr);
        EXPECT_FALSE(ScriptDebuggerWiring::Start());
    }
    TestSupport::ScopedEnvironment asked("KODRAN_SCRIPT_DEBUGGER", "0");
    ASSERT_TRUE(ScriptDebuggerWiring::Start());
    std::smatch m;
    const std::string url = ScriptDebuggerWiring::Url();
    // The port and token are read from the URL rather than assumed: the first group is the port,
    // the second the token in lower-case hex.
    ASSERT_TRUE(std::regex_match(url, m, std::regex("http://127\\.0\\.0\\.1:([0-9]+)/\\?token=([0-9a-f]+)"))) << url;
    const int port = std::stoi(m[1]);
    const std::string token = m[2];

    httplib::Client client("127.0.0.1", port);
    client.set_read_timeout(10, 0);
    auto refused = client.Get("/state");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 403);
    // As long as the real token, so the refusal cannot rest on length alone.
    auto wrong = client.Get("/state", httplib::Params{{"token", std::string(token.size(), '0')}}, httplib::Headers{});
    ASSERT_TRUE(wrong);
    EXPECT_EQ(wrong->status, 403);

    const httplib::Headers withToken{{"X-Console-Token", token}};
    // Set before the run, so the script meets it on its first pass.
    auto breakpoint = client.Get("/breakpoint", httplib::Params{{"line", "2"}}, withToken);
    ASSERT_TRUE(breakpoint);
    EXPECT_EQ(breakpoint->status, 200);
    auto run = client.Get("/run", httplib::Params{{"code", "local a = 20\nlocal b = a + 1\nresult = b\n"}}, withToken);
    ASSERT_TRUE(run);
    ASSERT_EQ(run->status, 200) << run->body;
    const Engine::Json paused = Engine::Json::parse(run->body);
    EXPECT_TRUE(paused.value("paused", false)) << run->body;
    EXPECT_EQ(paused.value("line", 0), 2) << run->body;
    EXPECT_EQ(paused["byteCode"].front(), "00000000  local a = 20") << run->body;
    EXPECT_EQ(paused["locals"], Engine::Json::parse(R"([{"name":"a","value":"20"}])")) << run->body;

    auto ran = client.Get("/continue", withToken);
    ASSERT_TRUE(ran);
    // The default is the failing value, so a reply without the field cannot pass.
    EXPECT_FALSE(Engine::Json::parse(ran->body).value("running", true)) << ran->body;
    auto idle = client.Get("/stepin", withToken);
    ASSERT_TRUE(idle);
    EXPECT_EQ(idle->status, 400) << "no script to step";
}

}  // namespace
