/*
 * Holds the string library's pattern functions to Lua's behaviour and to the limits of LuaState.
 * Fixed cases and random patterns go through Evaluate: a chunk stores its answer in the global
 * result with the Lua helper show, and the host reads it back as one string. kHelpers must
 * therefore run in a state before chunks that use show or collect. The remaining tests call named
 * script functions that would run too long or build too much text, and look for the limit's words
 * in the error.
 */
#include "platform/lua/LuaState.h"

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>

using Engine::Lua::LuaLimits;
using Engine::Lua::LuaState;

namespace {

// Joins every result with '|' (pcall's false and message included), and an
// iterator's rounds with ',' (each round's captures joined by '=').
constexpr const char* kHelpers = R"(
    function show(...)
        local t = table.pack(...)
        local o = {}
        for i = 1, t.n do o[#o + 1] = tostring(t[i]) end
        return table.concat(o, '|')
    end
    function collect(f, st, c)
        local items = {}
        while true do
            local r = table.pack(f(st, c))
            if r[1] == nil then break end
            local parts = {}
            for i = 1, r.n do parts[i] = tostring(r[i]) end
            items[#items + 1] = table.concat(parts, '=')
        end
        return table.concat(items, ',')
    end
)";

// expr is pasted into show(...), and expected is the joined text of its results. For example
// ('hello'):find('()ll()') returns the range 3 to 4 and then the captured positions 3 and 5, which
// reads 3|4|3|5.
struct Case {
    const char* expr;
    const char* expected;
};

// What Lua 5.2 answers for each expression: anchors, sets, classes and their
// complements, repeats, captures that give positions, back-references, %b,
// %f, plain and negative-start find, empty matches in gsub and gmatch, a
// leading '^' being plain in gmatch, gsub's count, and the pattern errors.
const Case kCases[] = {
    {R"(('hello world'):find('o w'))", R"(5|7)"},
    {R"(('hello'):find('l'))", R"(3|3)"},
    {R"(('hello'):find('xyz'))", R"(nil)"},
    {R"(('hello'):find('l', -2))", R"(4|4)"},
    {R"(('hello'):find('h', -100))", R"(1|1)"},
    {R"(('hello'):find('', 6))", R"(6|5)"},
    {R"(('hello'):find('', 10))", R"(nil)"},
    {R"(('a.b'):find('.', 1, true))", R"(2|2)"},
    {R"(('a+b'):find('+', 1, true))", R"(2|2)"},
    {R"(('hello'):find('(h)(e)'))", R"(1|2|h|e)"},
    {R"(('hello'):find('()ll()'))", R"(3|4|3|5)"},
    {R"(('hello'):match('()ll()'))", R"(3|5)"},
    {R"(('key = val'):match('(%w+)%s*=%s*(%w+)'))", R"(key|val)"},
    {R"(('  x'):match('^%s*$'))", R"(nil)"},
    {R"(('abc'):match('^(%a+)$'))", R"(abc)"},
    {R"(('x=1, y=2'):match('y=(%d)'))", R"(2)"},
    {R"(('hello'):match('.-l'))", R"(hel)"},
    {R"(('hello'):match('.*l'))", R"(hell)"},
    {R"(('hello'):match('l+'))", R"(ll)"},
    {R"(('hello'):match('x?h'))", R"(h)"},
    {R"(('f(a(b)c)d'):match('%b()'))", R"((a(b)c))"},
    {R"(('THE (quick) fox'):find('%f[%a]%a+', 5))", R"(6|10)"},
    {R"(('THE (quick) fox'):match('%f[%l]%a+'))", R"(quick)"},
    {R"(('hello hello'):match('(h%a+) %1'))", R"(hello)"},
    {R"(('aXb'):match('%u'))", R"(X)"},
    {R"(('a1!'):match('%p'))", R"(!)"},
    {R"(('a1 b'):match('%S+'))", R"(a1)"},
    {R"(('a]c'):find('[]]'))", R"(2|2)"},
    {R"(('a-c'):find('[a-]', 2))", R"(2|2)"},
    {R"(('x^'):find('[%^]'))", R"(2|2)"},
    {R"(('^x'):find('[^^]'))", R"(2|2)"},
    {R"(('abc123'):match('[%d]+'))", R"(123)"},
    {R"(('abcXYZ'):match('[A-Z]+'))", R"(XYZ)"},
    {R"(('abc'):match('[^a-b]'))", R"(c)"},
    {R"(('$5'):match('$%d'))", R"($5)"},
    {R"(('ab'):match('b$'))", R"(b)"},
    {R"(('ab'):match('a$'))", R"(nil)"},
    {R"(('a\0b'):find('%z'))", R"(2|2)"},
    {R"(('0x1F'):match('%x+', 3))", R"(1F)"},
    {R"(('a.b'):match('%.'))", R"(.)"},
    {R"(('hello world'):gsub('o', '0'))", R"(hell0 w0rld|2)"},
    {R"(('hello'):gsub('l', 'L', 1))", R"(heLlo|1)"},
    {R"(('hello'):gsub('l', 'L', -1))", R"(heLLo|2)"},
    {R"(('hello'):gsub('l', 'L', 0))", R"(hello|0)"},
    {R"(('hello'):gsub('', '-'))", R"(-h-e-l-l-o-|6)"},
    {R"(('abc'):gsub('a*', '-'))", R"(--b-c-|4)"},
    {R"(('hello world'):gsub('(o)', '[%1%0]'))", R"(hell[oo] w[oo]rld|2)"},
    {R"(('abc'):gsub('%w', {a='A'}))", R"(Abc|3)"},
    {R"(('abc'):gsub('%w', function(c) if c == 'b' then return 'B' end end))", R"(aBc|3)"},
    {R"(('x = 1'):gsub('(%w+) = (%w+)', '%2 = %1'))", R"(1 = x|1)"},
    {R"(('^a^a'):gsub('^a', 'x'))", R"(^a^a|0)"},
    {R"(('aaa'):gsub('^a', 'x'))", R"(xaa|1)"},
    {R"(('100%'):gsub('%%', ' percent'))", R"(100 percent|1)"},
    {R"(('a'):gsub('a', '%%'))", R"(%|1)"},
    {R"(('abc'):gsub('()', '%1'))", R"(1a2b3c4|4)"},
    {R"(('hello'):gsub('l+', function() return false end))", R"(hello|1)"},
    {R"(('ab'):gsub('%w', 7))", R"(77|2)"},
    {R"(collect(('one two three'):gmatch('%a+')))", R"(one,two,three)"},
    {R"(collect(('abc'):gmatch('a*')))", R"(a,,,)"},
    {R"(collect(('^a^a'):gmatch('^a')))", R"(^a,^a)"},
    {R"(collect(('k=v, x=y'):gmatch('(%w+)=(%w+)')))", R"(k=v,x=y)"},
    {R"(collect(('abc'):gmatch('()')))", R"(1,2,3,4)"},
    {R"(pcall(string.find, 'hello', '%'))", R"(false|malformed pattern (ends with '%'))"},
    {R"(pcall(string.find, 'hello', '[a'))", R"(false|malformed pattern (missing ']'))"},
    {R"(pcall(string.find, 'hello', '%b'))", R"(false|malformed pattern (missing arguments to '%b'))"},
    {R"(pcall(string.find, 'hello', '%fa'))", R"(false|missing '[' after '%f' in pattern)"},
    {R"(pcall(string.find, 'hello', '%1'))", R"(false|invalid capture index %1)"},
    {R"(pcall(string.find, 'hello', '(()'))", R"(false|unfinished capture)"},
    {R"(pcall(string.match, 'hello', 'l)'))", R"(false|invalid pattern capture)"},
    {R"(pcall(string.gsub, 'hello', '(l)', '%2'))", R"(false|invalid capture index)"},
    {R"(pcall(string.gsub, 'hello', 'l', '%'))", R"(false|invalid use of '%' in replacement string)"},
    {R"(pcall(string.find, 'x', ('()'):rep(33)))", R"(false|too many captures)"},
    {R"(pcall(string.gsub, 'abc', '%w', {a = true}))", R"(false|invalid replacement value (a boolean))"},
    {R"(pcall(string.gsub, 'abc', '%w', true))", R"(false|bad argument #3 to 'string.gsub' (string/function/table expected))"},
};

// code leaves its answer in the global result.
std::string Evaluate(LuaState& lua, const std::string& code)
{
    const auto run = lua.Run(code);
    // After a failure the global may still hold an earlier chunk's answer, so the error text is
    // returned instead. StockLua::Evaluate uses the same prefix, which lets failures be compared
    // as plain strings.
    if (!run.ok()) {
        return "error: " + run.error;
    }
    return lua.GetGlobalAs<std::string>("result").value;
}

// A stock interpreter with the library as shipped: the reference our own
// matcher must agree with.
class StockLua {
public:
    StockLua() : L_(luaL_newstate()) { luaL_openlibs(L_); }
    ~StockLua() { lua_close(L_); }
    // Two copies would hold the same lua_State, and the second destructor would close it again.
    StockLua(const StockLua&) = delete;
    StockLua& operator=(const StockLua&) = delete;

    // The || skips the call when the chunk does not compile; either way the error message is on
    // top of the stack. The chunks used here return nothing, so LUA_MULTRET leaves no values
    // behind.
    std::string Evaluate(const std::string& code)
    {
        // Named like LuaState's chunks, so error positions read the same.
        if ((luaL_loadbuffer(L_, code.data(), code.size(), "=random") || lua_pcall(L_, 0, LUA_MULTRET, 0)) != LUA_OK) {
            // The pointer belongs to a string on the Lua stack, so the text is copied before the
            // pop lets the collector free it.
            std::string err = lua_tostring(L_, -1);
            lua_pop(L_, 1);
            return "error: " + err;
        }
        lua_getglobal(L_, "result");
        // lua_tostring gives null for nil, so a chunk that ran without setting result yields "?".
        // The random test uses this to see that kHelpers loaded.
        std::string out = lua_tostring(L_, -1) ? lua_tostring(L_, -1) : "?";
        lua_pop(L_, 1);
        return out;
    }
    void SetString(const char* name, const std::string& value)
    {
        lua_pushlstring(L_, value.data(), value.size());
        lua_setglobal(L_, name);
    }

private:
    lua_State* L_;
};

}  // namespace

TEST(LuaPatternTest, EveryCaseGivesWhatLuaGives)
{
    LuaState lua("patterns");
    ASSERT_TRUE(lua.Run(kHelpers).ok());
    for (const auto& c : kCases) {
        // The expression is the last argument of show, so Lua passes on all of its results and not
        // just the first.
        EXPECT_EQ(Evaluate(lua, std::string("result = show(") + c.expr + ")"), c.expected) << c.expr;
    }
}

// Random short texts and patterns over a small alphabet meet the corners
// (repeats next to captures, sets with ranges, unbalanced brackets) far more
// often than hand-written cases; every answer, errors included, must be the
// stock library's.
TEST(LuaPatternTest, RandomPatternsAgreeWithTheStockLibrary)
{
    const std::string textChars = "ab(). ]-%1";
    // Items are pattern pieces, but their joins need not be valid. A lone % takes the next
    // character with it, so % followed by ( becomes a literal bracket, and a lone [ may never be
    // closed. Such patterns must fail with the same message on both sides.
    const std::vector<std::string> items = {"a", "b", ".", "%a", "%d", "%s", "%w", "%W", "[ab]", "[^a]", "[a-c]", "[%a.]", "(",
                                            ")", "()", "*", "+", "-", "?", "%1", "%2", "%b()", "%f[%a]", "^", "$", "[]]",
                                            "%", "["};
    // pcall turns a pattern error into ordinary results, so show writes it as false|message and it
    // is compared like a match. In the last call collect runs the iterator inside the pcall,
    // because gmatch may raise only once its iterator is called.
    const char* const calls[] = {
        "result = show(pcall(string.find, s, p))",
        "result = show(pcall(string.find, s, p, -3))",
        "result = show(pcall(string.match, s, p, 2))",
        "result = show(pcall(string.gsub, s, p, '<%0>'))",
        "result = show(pcall(string.gsub, s, p, '%1', 2))",
        "result = show(pcall(function() return collect(s:gmatch(p)) end))",
    };
    // The seed is fixed and the numbers are reduced with % instead of a standard distribution,
    // whose output may differ between libraries. The same 1500 pairs are thus tried on each run,
    // and a reported failure can be repeated.
    std::mt19937 rng(20240611u);
    LuaState ours("random");
    ASSERT_TRUE(ours.Run(kHelpers).ok());
    StockLua stock;
    ASSERT_EQ(stock.Evaluate(kHelpers), "?");
    for (int round = 0; round < 1500; ++round) {
        std::string s;
        for (int i = static_cast<int>(rng() % 9); i > 0; --i) {
            s += textChars[rng() % textChars.size()];
        }
        std::string p;
        for (int i = 1 + static_cast<int>(rng() % 5); i > 0; --i) {
            p += items[rng() % items.size()];
        }
        ours.SetGlobal("s", s);
        ours.SetGlobal("p", p);
        stock.SetString("s", s);
        stock.SetString("p", p);
        for (const char* call : calls) {
            EXPECT_EQ(Evaluate(ours, call), stock.Evaluate(call))
                << call << " with s = [" << s << "], p = [" << p << "]";
        }
    }
}

// From each start the capture grows by one character at a time, and %1 compares that many
// characters again before b fails. On 20000 letters this adds up to about 20000^3 / 24, or 3.3e11,
// comparisons, so the search must be cut off while it is inside the matcher. swallowed repeats it
// under pcall, which must not turn the stop into a million retries.
TEST(LuaPatternTest, ABackReferenceOnALongTextStopsQuicklyAndTheStateGoesOn)
{
    LuaState lua("slow");
    ASSERT_TRUE(lua.Run(R"(
        text = string.rep('a', 20000)
        function slow() return text:find('(.-)%1b') end
        function swallowed()
            for i = 1, 1000000 do pcall(string.find, text, '(.-)%1b') end
        end
        function ok() return text:find('b') == nil and ('xyxy'):match('(.-)%1$') end
    )")
                    .ok());
    for (const char* fn : {"slow", "swallowed"}) {
        const auto started = std::chrono::steady_clock::now();
        const auto r = lua.Call<bool>(fn);
        const auto took = std::chrono::steady_clock::now() - started;
        EXPECT_FALSE(r.ok()) << fn;
        EXPECT_TRUE(r.error.find("pattern too complex") != std::string::npos ||
                    r.error.find("instruction limit") != std::string::npos)
            << r.error;
        // Generous for sanitizer builds; unbounded, the search takes tens of seconds.
        EXPECT_LT(took, std::chrono::seconds(5)) << fn;
    }
    // The search for b crosses the 20000 letters once and must still be allowed. In 'xyxy' the
    // lazy capture tries the empty text, x and then xy; only xy is followed by its own copy and
    // the end, so the and yields xy.
    const auto fine = lua.Call<std::string>("ok");
    EXPECT_TRUE(fine.ok()) << fine.error;
    EXPECT_EQ(fine.value, "xy");
}

// A search over 200 letters costs about 200^3 / 24, or 333000, character comparisons, and one()
// shows that this passes. The loop in many() needs only a few Lua instructions per round, fewer
// than 2,000,000 in total, so it meets the limit only if matching work is counted as instructions
// too.
TEST(LuaPatternTest, MatchesWithinTheirOwnBudgetStillMeetTheInstructionLimit)
{
    LuaLimits limits;
    limits.instructionsPerCall = 2'000'000;
    limits.patternStepsPerCall = 1'000'000;
    LuaState lua("many", limits);
    ASSERT_TRUE(lua.Run(R"(
        text = string.rep('a', 200)
        function one() return text:find('(.-)%1b') end
        function many() for i = 1, 100000 do text:find('(.-)%1b') end end
    )")
                    .ok());
    const auto single = lua.Call<bool>("one");
    EXPECT_TRUE(single.ok()) << single.error;
    const auto r = lua.Call<bool>("many");
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.error.find("instruction limit"), std::string::npos) << r.error;
}

// The inputs fit under the 4 MiB cap but the results do not: rep asks for 2^31 bytes, repSep for
// 2^40 - 1 separators, concat for 64 MiB from one shared 1 MiB string, and gsub for 100000 * 1000
// bytes.
TEST(LuaPatternTest, TextBuildersCannotPassTheMemoryCapOrSpin)
{
    LuaLimits limits;
    limits.memoryBytes = 4u * 1024u * 1024u;
    LuaState lua("builders", limits);
    ASSERT_TRUE(lua.Run(R"(
        function rep() return string.rep('x', 2^31) end
        function repSep() return string.rep('', 2^40, ',') end
        function concat()
            local t, big = {}, string.rep('y', 1024 * 1024)
            for i = 1, 64 do t[i] = big end
            return table.concat(t)
        end
        function gsub() return (string.rep('z', 100000):gsub('z', string.rep('w', 1000))) end
        function emptyRep() return #string.rep('', 1e15) + #string.rep('ab', 0) end
    )")
                    .ok());
    for (const char* fn : {"rep", "repSep", "concat", "gsub"}) {
        const auto r = lua.Call<std::string>(fn);
        EXPECT_FALSE(r.ok()) << fn;
        EXPECT_NE(r.error.find("memory"), std::string::npos) << fn << ": " << r.error;
        EXPECT_LE(lua.memoryUsed(), limits.memoryBytes) << fn;
    }
    // emptyRep asks for 1e15 copies of the empty text. The result needs no memory, so the cap
    // cannot stop it, and a loop over the copies would not end in time; the answer 0 + 0 must come
    // at once.
    const auto started = std::chrono::steady_clock::now();
    const auto empty = lua.Call<int>("emptyRep");
    EXPECT_TRUE(empty.ok()) << empty.error;
    EXPECT_EQ(empty.value, 0);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
}
