/*
 * Checks how values are converted between C++ and Lua: dictionaries, JSON, lists and LuaTable
 * trees. In the tests with an Inbox, Wire registers callbacks under global names, a script passes
 * a table to one of them, and the converted argument lands in the Inbox for the test to inspect.
 * The others pass values through Call and read the typed result.
 */
#include "platform/lua/LuaState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Engine::Json;
using Engine::Lua::Dictionary;
using Engine::Lua::LuaState;
using Engine::Lua::LuaTable;
using Engine::Lua::LuaValue;
using Engine::Lua::StringDictionary;

namespace {

// A host that receives what scripts publish, as the broker facade would.
struct Inbox {
    Dictionary lastDictionary;
    StringDictionary lastStrings;
    Json lastJson;
};

// The callbacks hold a reference to inbox, so it must stay alive for as long as scripts may call
// them. The parameter type of each std::function decides how the table is converted: to texts, to
// typed values or to JSON.
void Wire(LuaState& lua, Inbox& inbox)
{
    lua.SetGlobal("takeDictionary", std::function<void(Dictionary)>([&](Dictionary d) { inbox.lastDictionary = d; }));
    lua.SetGlobal("takeStrings", std::function<void(StringDictionary)>([&](StringDictionary d) { inbox.lastStrings = d; }));
    lua.SetGlobal("takeJson", std::function<void(Json)>([&](Json j) { inbox.lastJson = j; }));
}

}  // namespace

TEST(LuaValueTest, ADictionaryOfStringsHoldsTheTextForms)
{
    LuaState lua("d");
    Inbox inbox;
    Wire(lua, inbox);
    ASSERT_TRUE(lua.Run("takeStrings({a = 'x', b = 2, c = true, d = 2.5, e = {1}, f = print, g = 1e20})").ok());
    const auto& s = inbox.lastStrings;
    ASSERT_EQ(s.size(), 7u);
    // Strings keep quotes in their text form, so 'x' takes three characters and differs from a
    // bare x.
    EXPECT_EQ(*s.Find("a"), "\"x\"");
    EXPECT_EQ(*s.Find("b"), "2");
    EXPECT_EQ(*s.Find("c"), "true");
    EXPECT_EQ(*s.Find("d"), "2.5");
    EXPECT_EQ(*s.Find("e"), "(Table)");
    EXPECT_EQ(*s.Find("f"), "(Function)");
    EXPECT_EQ(*s.Find("g"), "1E+20");
}

TEST(LuaValueTest, AnArrayLikeTableWhereADictionaryIsExpectedFailsCleanly)
{
    LuaState lua("a");
    Inbox inbox;
    Wire(lua, inbox);
    for (const char* fn : {"takeStrings", "takeDictionary"}) {
        const std::string code = std::string(fn) + "({1, 2, 3})";
        const auto r = lua.Run(code);
        EXPECT_FALSE(r.ok()) << fn;
        EXPECT_NE(r.error.find("invalid cast"), std::string::npos) << r.error;
        // The empty table is an empty dictionary.
        EXPECT_TRUE(lua.Run(std::string(fn) + "({})").ok()) << fn;
    }
    EXPECT_TRUE(inbox.lastStrings.empty());
    EXPECT_TRUE(inbox.lastDictionary.empty());
    // The script can catch the failure like any other error.
    EXPECT_TRUE(lua.Run("assert(not pcall(takeDictionary, {1}))").ok());
}

TEST(LuaValueTest, ADictionaryKeepsStringKeysAndConvertsNestedTables)
{
    LuaState lua("n");
    Inbox inbox;
    Wire(lua, inbox);
    ASSERT_TRUE(lua.Run("takeDictionary({coins = 5, name = 'run', ok = false, list = {'a', 'b'},"
                        " sub = {x = 1}, [3] = 'skipped'})")
                    .ok());
    const auto& d = inbox.lastDictionary;
    // The table has six entries, but the key 3 is a number and is dropped rather than turned into
    // text, which leaves five.
    EXPECT_EQ(d.size(), 5u);
    EXPECT_EQ(d.Find("coins")->AsNumber(), 5.0);
    EXPECT_EQ(d.Find("name")->AsString(), "run");
    EXPECT_TRUE(d.Find("ok")->isBool());
    const LuaTable& list = d.Find("list")->AsTable();
    ASSERT_TRUE(list.IsArray());
    // At counts from 1 as Lua does, so 2 is the second item.
    EXPECT_EQ(list.At(2)->AsString(), "b");
    EXPECT_EQ(d.Find("sub")->AsTable().Find("x")->AsNumber(), 1.0);
    EXPECT_EQ(d.Find("3"), nullptr);
}

TEST(LuaValueTest, JsonGoesToATableAndBackWithIntegersKept)
{
    LuaState lua("j");
    Inbox inbox;
    Wire(lua, inbox);
    ASSERT_TRUE(lua.Run("function echo(v) takeJson(v) return v end").ok());
    // 9007199254740992 is 2^53, up to which a double holds each whole number exactly, so it can
    // pass through a Lua 5.2 number unchanged.
    const Json doc = Json::parse(R"({"coins":12,"ratio":0.5,"name":"Kodran","flags":[true,false],
        "nested":{"list":[1,2,{"deep":-3}],"big":9007199254740992},"neg":-7})");
    const auto r = lua.Call<Json>("echo", doc);
    ASSERT_TRUE(r.ok()) << r.error;
    const Json& back = r.value;
    // Lua 5.2 has a single number type, so the way back must go by value: the whole number 12
    // becomes a JSON integer, while 0.5 stays a float.
    EXPECT_TRUE(back["coins"].is_number_integer());
    EXPECT_EQ(back["coins"], 12);
    EXPECT_TRUE(back["ratio"].is_number_float());
    EXPECT_EQ(back["nested"]["list"][2]["deep"], -3);
    EXPECT_TRUE(back["nested"]["list"].is_array());
    EXPECT_EQ(back["nested"]["big"], 9007199254740992LL);
    EXPECT_EQ(back["flags"], Json::parse("[true,false]"));
    // Lua does not keep member order; compare as sets of members.
    EXPECT_EQ(nlohmann::json(back), nlohmann::json(doc));
    EXPECT_EQ(inbox.lastJson, back);
}

TEST(LuaValueTest, TablesThatAreNotListsBecomeObjects)
{
    LuaState lua("o");
    ASSERT_TRUE(lua.Run(R"(
        function sparse() return {[1] = 'a', [3] = 'c'} end
        function mixed() return {1, 2, x = 3} end
        function empty() return {} end
        function cyclic() local t = {} t.self = t return t end
    )")
                    .ok());
    // With 2 missing the keys do not run from 1 to n, so they become member names, written as
    // text.
    EXPECT_EQ(lua.Call<Json>("sparse").value, Json::parse(R"({"1":"a","3":"c"})"));
    // One named key makes the whole table an object, and the list items move to the names "1" and
    // "2".
    const Json mixed = lua.Call<Json>("mixed").value;
    EXPECT_TRUE(mixed.is_object());
    EXPECT_EQ(mixed["x"], 3);
    EXPECT_EQ(mixed["2"], 2);
    // An empty table could stand for a list or an object; it is read as an object.
    EXPECT_EQ(lua.Call<Json>("empty").value, Json::object());
    // A table inside itself is too deep for JSON, not a crash.
    const auto r = lua.Call<Json>("cyclic");
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.error.find("deeper"), std::string::npos) << r.error;
    // The generic copy cuts the cycle instead.
    const auto v = lua.Call<LuaValue>("cyclic");
    ASSERT_TRUE(v.ok());
    // Find still returns an entry for self, with nil at the place where the table would repeat.
    EXPECT_TRUE(v.value.AsTable().Find("self")->isNil());
}

TEST(LuaValueTest, LuaValuesRoundTripThroughAScript)
{
    LuaState lua("rt");
    ASSERT_TRUE(lua.Run("function id(v) return v end").ok());
    LuaTable t;
    t.Append(LuaValue("one"));
    t.Set(LuaValue("n"), LuaValue(42));
    LuaTable inner;
    inner.Set(LuaValue("ok"), LuaValue(true));
    t.Set(LuaValue("inner"), LuaValue(inner));
    const auto r = lua.Call<LuaValue>("id", LuaValue(t));
    ASSERT_TRUE(r.ok());
    const LuaTable& back = r.value.AsTable();
    // The three entries are 1, n and inner; Append gave its value the index 1.
    EXPECT_EQ(back.size(), 3u);
    EXPECT_EQ(back.At(1)->AsString(), "one");
    EXPECT_TRUE(back.Find("n")->isInteger());
    EXPECT_EQ(back.Find("n")->AsInteger(), 42);
    EXPECT_TRUE(back.Find("inner")->AsTable().Find("ok")->AsBool());
}

TEST(LuaValueTest, ListsOfPlainValuesAreOrdinaryTables)
{
    LuaState lua("l");
    ASSERT_TRUE(lua.Run("function count(t) return #t end function names() return {'a', 'b', 'c'} end").ok());
    // The # operator gives 2 here because the vector's items arrive under the keys 1 and 2.
    EXPECT_EQ(lua.Call<int>("count", std::vector<std::string>{"x", "y"}).value, 2);
    EXPECT_EQ(lua.Call<std::vector<std::string>>("names").value, (std::vector<std::string>{"a", "b", "c"}));
}
