/*
 * Exercises the host side of LuaState: running chunks, calling their functions with typed results,
 * sharing globals and callbacks, and reporting failures. Run comes first, since Call and GetGlobal
 * find what the script defined by its global name. A failure comes back in the result, with ok()
 * false, a text in error and value at its default.
 */
#include "platform/lua/LuaState.h"

#include "platform/engine/Debug.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Engine::Json;
using Engine::Lua::LuaState;
using Engine::Lua::LuaValue;

namespace {

// Captures the engine log for the test's lifetime.
struct LogCapture {
    std::vector<std::string> errors;
    Engine::Debug::Sink previous;
    LogCapture()
    {
        // The lambda keeps a pointer to this object, so a LogCapture must stay where it was built
        // until its destructor has put the previous sink back.
        previous = Engine::Debug::SetSink([this](Engine::LogLevel level, std::string_view m) {
            if (level == Engine::LogLevel::Error) {
                errors.emplace_back(m);
            }
        });
    }
    ~LogCapture() { Engine::Debug::SetSink(previous); }
};

}  // namespace

TEST(LuaStateTest, TypedResultsOfAMissionStyleScript)
{
    LuaState lua("mission");
    ASSERT_TRUE(lua.Run(R"(
        function checkStatus(stats, target) return stats.coins >= target end
        function getCompletionPercentage() return 0.25 end
        function getUpdateText() return 'Collect ' .. 10 .. ' coins' end
        function nothing() end
    )")
                    .ok());
    const Json stats = {{"coins", 12}, {"distance", 300.5}};
    // 12 coins reach a target of 10 but not one of 20.
    EXPECT_TRUE(lua.Call<bool>("checkStatus", stats, 10).value);
    EXPECT_FALSE(lua.Call<bool>("checkStatus", stats, 20).value);
    EXPECT_FLOAT_EQ(lua.Call<float>("getCompletionPercentage").value, 0.25f);
    EXPECT_EQ(lua.Call<std::string>("getUpdateText").value, "Collect 10 coins");
    // A function that returns nothing answers no.
    const auto none = lua.Call<bool>("nothing");
    EXPECT_TRUE(none.ok());
    EXPECT_FALSE(none.value);
}

TEST(LuaStateTest, FailuresReturnTheDefaultAndAreLoggedWithTheScriptId)
{
    // Declared before the state, so it is destroyed after it and still catches errors logged while
    // the state closes.
    LogCapture log;
    LuaState lua("offer-7");
    ASSERT_TRUE(lua.Run(R"(
        function boom() error('broken offer') end
        function wrongType() return {} end
        function deep() local function f() return f() + 1 end return f() end
        notAFunction = 3
    )")
                    .ok());
    struct Case {
        const char* fn;
        const char* inError;
    };
    for (const Case c : {Case{"boom", "broken offer"}, Case{"missing", "not defined"},
                         Case{"notAFunction", "not a function"}, Case{"wrongType", "number expected"},
                         // Endless recursion meets the memory cap before the stack limit.
                         Case{"deep", "memory"}}) {
        // Cleared for each case, so the size check below counts the entries of one call: a failure
        // must be logged once, not again at another level.
        log.errors.clear();
        // Lua drops surplus arguments, so the 1 passed to functions without parameters is not what
        // makes them fail.
        const auto r = lua.Call<double>(c.fn, 1);
        EXPECT_FALSE(r.ok()) << c.fn;
        EXPECT_EQ(r.value, 0.0) << c.fn;
        EXPECT_NE(r.error.find(c.inError), std::string::npos) << c.fn << ": " << r.error;
        ASSERT_EQ(log.errors.size(), 1u) << c.fn;
        EXPECT_NE(log.errors[0].find("[offer-7]"), std::string::npos) << log.errors[0];
    }
    // A runtime error carries a traceback with the script's line.
    const auto r = lua.Call<void>("boom");
    EXPECT_NE(r.error.find("offer-7:2:"), std::string::npos) << r.error;
    EXPECT_NE(r.error.find("stack traceback"), std::string::npos) << r.error;
}

TEST(LuaStateTest, SyntaxAndTopLevelErrorsFailTheRun)
{
    LuaState lua("s");
    EXPECT_FALSE(lua.Run("function (").ok());
    EXPECT_FALSE(lua.Run("error('at the top')").ok());
    EXPECT_TRUE(lua.Run("").ok());
    // Non-string error values still give a readable text.
    const auto r = lua.Run("error({})");
    EXPECT_NE(r.error.find("table value"), std::string::npos) << r.error;
}

TEST(LuaStateTest, GlobalsPersistAndAreReadRaw)
{
    LuaState lua("g");
    EXPECT_TRUE(lua.SetGlobal("deviceType", std::string("android")));
    ASSERT_TRUE(lua.Run(R"(
        count = 0
        function bump() count = count + 1 return count end
        setmetatable(_G, {__index = function(_, k) error('no global ' .. k) end})
    )")
                    .ok());
    lua.Call<int>("bump");
    // The first call left count at 1, so 2 shows that globals last from one call to the next.
    EXPECT_EQ(lua.Call<int>("bump").value, 2);
    EXPECT_EQ(lua.GetGlobal("count").AsInteger(), 2);
    EXPECT_EQ(lua.GetGlobal("deviceType").AsString(), "android");
    // The script's __index on _G never runs from the host.
    EXPECT_TRUE(lua.GetGlobal("absent").isNil());
    EXPECT_FALSE(lua.HasGlobal("absent"));
    EXPECT_TRUE(lua.HasGlobal("count"));
    EXPECT_FALSE(lua.Call<int>("absent").ok());

    // The test does not rely on the order of Globals(), so the loop looks at each pair and
    // remembers what it met. The value for string must be a table that can be searched for format.
    bool sawString = false;
    bool sawBump = false;
    for (const auto& [name, value] : lua.Globals()) {
        sawString = sawString || (name == "string" && value.isTable() && value.AsTable().Find("format"));
        sawBump = sawBump || (name == "bump" && value.isFunction());
    }
    EXPECT_TRUE(sawString);
    EXPECT_TRUE(sawBump);
}

TEST(LuaStateTest, CallValuesPassesRunTimeArguments)
{
    LuaState lua("v");
    ASSERT_TRUE(lua.Run("function onMessage(topic, params) return topic .. ':' .. tostring(params) end").ok());
    // The empty LuaValue arrives as nil, which the .. operator could not join, so the script
    // passes it through tostring.
    const auto r = lua.CallValues("onMessage", {LuaValue("//app/x"), LuaValue()});
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.value.AsString(), "//app/x:nil");
}

TEST(LuaStateTest, HostCallbacksAndScriptFunctionsCrossBothWays)
{
    LuaState lua("cb");
    std::vector<std::string> words;
    std::function<void(std::string)> setWord = [&](std::string w) { words.push_back(std::move(w)); };
    std::function<double(std::string)> getValue = [](const std::string& key) { return key == "coins" ? 5.0 : 0.0; };
    lua.SetGlobal("setWordChallenge", setWord);
    lua.SetGlobal("getDataValue", getValue);
    ASSERT_TRUE(lua.Run(R"(
        setWordChallenge('KODRAN')
        function check() return getDataValue('coins') > 4 end
        function bad() setWordChallenge({}) end
        handler = function(flag) seen = flag end
    )")
                    .ok());
    // The script called setWord while Run was executing, so the word is there as soon as Run
    // returns.
    EXPECT_EQ(words, std::vector<std::string>{"KODRAN"});
    EXPECT_TRUE(lua.Call<bool>("check").value);
    // A table cannot become the std::string that setWord takes, so the call fails as a script
    // error that names the argument.
    const auto bad = lua.Call<void>("bad");
    EXPECT_NE(bad.error.find("bad argument #1"), std::string::npos) << bad.error;

    // A script function kept by the host as a one-argument callback.
    auto action = lua.GetGlobalAs<std::function<void(bool)>>("handler");
    // The second half asks whether the std::function holds something to call, since calling an
    // empty one would throw.
    ASSERT_TRUE(action.ok() && action.value);
    action.value(true);
    EXPECT_TRUE(lua.GetGlobal("seen").AsBool());
}

TEST(LuaStateTest, AFunctionOutlivingItsStateFailsCleanly)
{
    // Declared outside the inner block so that the handle outlives its state. Once the state is
    // gone, valid() turns false and CallFunction must give an error and 0 instead of touching the
    // closed interpreter.
    Engine::Lua::LuaFunction kept;
    {
        LuaState lua("short");
        ASSERT_TRUE(lua.Run("function f() return 1 end").ok());
        kept = lua.GetGlobal("f").AsFunction();
        EXPECT_TRUE(kept.valid());
        EXPECT_EQ(Engine::Lua::CallFunction<int>(kept).value, 1);
    }
    EXPECT_FALSE(kept.valid());
    const auto r = Engine::Lua::CallFunction<int>(kept);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.value, 0);
}
