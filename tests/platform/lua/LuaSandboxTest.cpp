/*
 * Checks that scripts which reach for the host or run away end as script errors, while ordinary
 * scripts keep working. The loop and memory tests set a small limit, define functions with Run,
 * Call the ones that must be stopped, and then Call an ordinary one in the same state, because a
 * stop must not spoil it for later calls.
 */
#include "platform/lua/LuaState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Engine::Lua::LuaLimits;
using Engine::Lua::LuaState;

namespace {

struct Escape {
    const char* what;
    const char* code;
};

// Each line must fail as a script error; none may reach the host system.
const Escape kEscapes[] = {
    {"io library", "return io.open('/etc/passwd')"},
    {"os.execute", "return os.execute('true')"},
    {"os.exit", "os.exit(0)"},
    {"os.getenv", "return os.getenv('HOME')"},
    {"os.remove", "return os.remove('/tmp/x')"},
    {"require", "return require('os')"},
    {"package", "return package.loaded"},
    {"dofile", "return dofile('/etc/passwd')"},
    {"loadfile", "return loadfile('/etc/passwd')"},
    {"loadstring", "return loadstring('return 1')"},
    {"debug library", "return debug.getregistry()"},
    {"string.dump", "return string.dump(function() end)"},
    {"string metatable", "return getmetatable('').__index"},
    {"binary chunk", "assert(load('\\27Lua\\82\\0\\1\\4\\8\\4\\8\\0'))"},
    {"gc finalizer", "setmetatable({}, {__gc = function() end})"},
    {"gc stop", "collectgarbage('stop')"},
    {"gc tuning", "collectgarbage('setpause', 1000)"},
};

}  // namespace

TEST(LuaSandboxTest, EveryEscapeFailsAsAScriptError)
{
    for (const auto& e : kEscapes) {
        // A new state for each entry keeps one script's changes, such as a stopped collector, from
        // affecting the next result.
        LuaState lua("sandbox");
        const auto r = lua.Run(e.code);
        EXPECT_FALSE(r.ok()) << e.what;
    }
}

TEST(LuaSandboxTest, WhatScriptsUseStaysAvailable)
{
    LuaState lua("kept");
    const auto r = lua.Run(R"(
        assert(os.time() > 0 and os.clock() >= 0 and os.difftime(2, 1) == 1)
        assert(type(os.date('%Y')) == 'string')
        assert(('abc'):upper() == 'ABC' and string.format('%d', 3) == '3')
        assert(table.concat({1, 2}, ',') == '1,2' and math.floor(2.5) == 2)
        assert(bit32.band(6, 3) == 2)
        local co = coroutine.wrap(function() coroutine.yield(1) end)
        assert(co() == 1)
        local t = setmetatable({}, {__index = function() return 7 end})
        assert(t.x == 7)
        assert(load('return 1 + 1')() == 2)
        assert(select('#', pcall(error, 'x')) == 2)
        assert(collectgarbage('count') > 0)
        collectgarbage()
    )");
    EXPECT_TRUE(r.ok()) << r.error;
}

// load reports a refused chunk by returning nil and a message instead of raising, so check looks
// at both values. Mode 'b' is the script asking for binary chunks, which must make no difference.
TEST(LuaSandboxTest, LoadRefusesBinaryEvenWhenAskedForIt)
{
    LuaState lua("bin");
    // string.dump is gone, so craft the chunk header by hand and ask for mode "b".
    ASSERT_TRUE(lua.Run(R"(
        function check()
            local f, err = load('\27Lua\82\0\1\4\8\4\8\0', 'x', 'b')
            return f == nil and err:find('binary') ~= nil
        end)")
                    .ok());
    EXPECT_TRUE(lua.Call<bool>("check").value);
}

TEST(LuaSandboxTest, AnEndlessLoopIsStoppedAndTheStateStaysUsable)
{
    LuaLimits limits;
    limits.instructionsPerCall = 100'000;
    LuaState lua("loop", limits);
    ASSERT_TRUE(lua.Run(R"(
        function spin() while true do end end
        -- A script's own pcall must not swallow the stop.
        function stubborn()
            while true do pcall(function() while true do end end) end
        end
        function fine() local n = 0 for i = 1, 1000 do n = n + i end return n end
    )")
                    .ok());
    for (const char* fn : {"spin", "stubborn"}) {
        const auto r = lua.Call<bool>(fn);
        EXPECT_FALSE(r.ok()) << fn;
        EXPECT_NE(r.error.find("instruction limit"), std::string::npos) << r.error;
    }
    // The budget is per call: the next call starts afresh.
    const auto ok = lua.Call<int>("fine");
    EXPECT_TRUE(ok.ok()) << ok.error;
    // The sum of 1 to 1000 is 1000 * 1001 / 2 = 500500, so the loop ran to its end.
    EXPECT_EQ(ok.value, 500500);
}

TEST(LuaSandboxTest, ALoopInsideACoroutineIsStoppedToo)
{
    LuaLimits limits;
    limits.instructionsPerCall = 100'000;
    LuaState lua("co", limits);
    // coroutine.resume returns false and a message where a plain call would raise, so an error
    // that stops the inner loop does not leave the outer one. The coroutine is then dead and later
    // resumes fail at once; the outer loop must be stopped as well for Run to return.
    const auto r = lua.Run(R"(
        local co = coroutine.create(function() while true do end end)
        while true do coroutine.resume(co) end
    )");
    EXPECT_FALSE(r.ok());
}

TEST(LuaSandboxTest, APatternThatWouldBacktrackForeverIsRefused)
{
    LuaState lua("pattern");
    // b never occurs, so the three lazy repeats would go on trying ways to split the 100000
    // letters.
    const auto bomb = lua.Run("local s = string.rep('a', 100000) return s:find('.-.-.-b')");
    EXPECT_NE(bomb.error.find("pattern too complex"), std::string::npos) << bomb.error;
    // Ordinary patterns must stay within the budget. The 1000 copies of 'a b ' hold 2000 single
    // spaces, hence 2000 replacements, and the plain find takes '.-' as text and meets it at
    // position 2.
    const auto r = lua.Run(R"(
        local k, v = ('coins=12'):match('^(.-)=(.*)$')
        assert(k == 'coins' and v == '12')
        assert(select(2, string.rep('a b ', 1000):gsub('%s+', '_')) == 2000)
        assert(('x.-y'):find('.-', 1, true) == 2)
        local n = 0 for w in ('one two three'):gmatch('%a+') do n = n + 1 end
        assert(n == 3)
        assert(('[x]'):match('^%b[]$') == '[x]' and ('THE (quick) fox'):find('%f[%a]%a+', 5) == 6)
    )");
    EXPECT_TRUE(r.ok()) << r.error;
}

// grow collects strings of about 1000 bytes, so it meets the 2 MiB cap after some 2000 of them,
// while huge asks for 1e9 bytes in one piece. t is local, so its strings can be collected once
// grow has failed.
TEST(LuaSandboxTest, AMemoryBombHitsTheCapAndTheStateRecovers)
{
    LuaLimits limits;
    limits.memoryBytes = 2u * 1024u * 1024u;
    LuaState lua("bomb", limits);
    ASSERT_TRUE(lua.Run(R"(
        function grow() local t = {} while true do t[#t + 1] = string.rep('x', 1000) .. #t end end
        function huge() return string.rep('x', 1e9) end
        function small() return #string.rep('y', 1000) end
    )")
                    .ok());
    for (const char* fn : {"grow", "huge"}) {
        const auto r = lua.Call<bool>(fn);
        EXPECT_FALSE(r.ok()) << fn;
        EXPECT_NE(r.error.find("memory"), std::string::npos) << r.error;
        EXPECT_LE(lua.memoryUsed(), limits.memoryBytes);
    }
    EXPECT_EQ(lua.Call<int>("small").value, 1000);
}

TEST(LuaSandboxTest, PrintGoesToTheHostJoinedByTabs)
{
    LuaState lua("m1");
    std::vector<std::string> lines;
    // The view is copied into a string of its own, so the lines stay valid after the handler
    // returns.
    lua.SetPrintHandler([&](std::string_view s) { lines.emplace_back(s); });
    ASSERT_TRUE(lua.Run("print('x') print(1, true, nil) print()").ok());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "x");
    EXPECT_EQ(lines[1], "1\ttrue\tnil");
    EXPECT_EQ(lines[2], "");
}
