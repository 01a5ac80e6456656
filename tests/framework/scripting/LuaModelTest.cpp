/*
 * Reads and writes a Lua table from C++ through LuaModel and pins down how each getter treats
 * values of another kind. Most tests load the same record, wrap it with FromGlobal and compare the
 * lenient getters, which fall back to a default, with the TryGet and Get forms, which report an
 * error. The model refers to the script's own table, so writes show up in the script and reads
 * depend on the interpreter being alive. The last test covers BasicLuaModel, a typed record built
 * on top.
 */
#include "framework/scripting/LuaModel.h"

#include "framework/scripting/BasicLuaModel.h"
#include "platform/lua/LuaState.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Orvel::Core;
using Engine::Lua::LuaState;

namespace {

// big fits 64 bits but not 32, and huge fits neither. The metatable answers 7 for an absent key,
// which exposes a getter that does not read the table raw.
constexpr const char* kRecord = R"(
record = {
    frac = 2.9, neg = -2.9, five = "5", yes = true, no = false, three = 3, zero = 0,
    word = "true", big = 1e12, huge = 1e300, unsigned = 4000000000, minus = -1,
    t = {}, list = {"a", "b"}
}
setmetatable(record, { __index = function() return 7 end })
)";

// Uses EXPECT because gtest's ASSERT macros need a function returning void. The interpreter must
// outlive the model for reads to give values.
LuaModel Record(LuaState& lua)
{
    EXPECT_TRUE(lua.Run(kRecord).ok());
    return LuaModel::FromGlobal(lua, "record");
}

}  // namespace

TEST(LuaModelTest, NumberGettersCutTowardZeroAndCountBooleans)
{
    LuaState lua("model");
    const LuaModel m = Record(lua);
    ASSERT_TRUE(m.HasDocument());
    struct Case {
        const char* key;
        int asInt;
        double asDouble;
    };
    // "missing" would read 7 if the script's __index ran from the host.
    const Case cases[] = {
        {"frac", 2, 2.9}, {"neg", -2, -2.9}, {"five", 0, 0.0},  {"yes", 1, 1.0},
        {"no", 0, 0.0},   {"t", 0, 0.0},     {"missing", 0, 0.0},
    };
    // Cutting goes toward zero, so -2.9 gives -2 and not -3. The string "5" counts as 0 here,
    // although GetUInt parses it.
    for (const Case& c : cases) {
        EXPECT_EQ(m.GetInt(c.key), c.asInt) << c.key;
        EXPECT_EQ(m.GetLong(c.key), c.asInt) << c.key;
        EXPECT_DOUBLE_EQ(m.GetDouble(c.key), c.asDouble) << c.key;
        EXPECT_FLOAT_EQ(m.GetFloat(c.key), static_cast<float>(c.asDouble)) << c.key;
    }
    EXPECT_EQ(m.GetLong("big"), 1000000000000LL);
    EXPECT_EQ(m.TryGetInt("big").error, Orvel::ValueError::Overflow);
    EXPECT_EQ(m.TryGetLong("huge").error, Orvel::ValueError::Overflow);
}

TEST(LuaModelTest, BooleanAndTextGettersFollowTheValuesKind)
{
    LuaState lua("model");
    const LuaModel m = Record(lua);
    EXPECT_TRUE(m.GetBool("three"));
    EXPECT_TRUE(m.GetBool("yes"));
    // Zero is false here, unlike in Lua itself, where 0 counts as true.
    EXPECT_FALSE(m.GetBool("zero"));
    EXPECT_FALSE(m.GetBool("word")) << "the string true is no boolean";
    EXPECT_FALSE(m.GetBool("missing"));

    EXPECT_EQ(m.GetString("five"), "5");
    // GetString accepts strings only; GetAsString also turns numbers into text, but not booleans
    // or tables.
    EXPECT_EQ(m.GetString("three"), std::nullopt);
    EXPECT_EQ(m.GetAsString("three"), "3");
    EXPECT_EQ(m.GetAsString("frac"), "2.9");
    EXPECT_EQ(m.GetAsString("yes"), std::nullopt);
    EXPECT_EQ(m.GetAsString("t"), std::nullopt);
    EXPECT_TRUE(m.GetStringList("list").empty());
    // Reading a number as text must not turn the table's number into a string.
    EXPECT_EQ(m.GetString("three"), std::nullopt);
}

TEST(LuaModelTest, UnsignedReadsParseTheTextForm)
{
    LuaState lua("model");
    const LuaModel m = Record(lua);
    // Above the largest signed 32-bit value, 2147483647, but within the unsigned range.
    EXPECT_EQ(m.GetUInt("unsigned"), 4000000000u);
    EXPECT_EQ(m.GetUInt("five"), 5u);
    // A negative number fails instead of wrapping round to 4294967295.
    EXPECT_FALSE(m.TryGetUInt("minus"));
    EXPECT_FALSE(m.TryGetUInt("word"));
    EXPECT_FALSE(m.TryGetUInt("missing"));
}

TEST(LuaModelTest, TypedGetIsNothingForNilAndATypeErrorForAnotherKind)
{
    LuaState lua("model");
    const LuaModel m = Record(lua);
    EXPECT_EQ(m.Get<int>("three").value, 3);
    EXPECT_EQ(m.Get<std::string>("five").value, "5");
    EXPECT_TRUE(m.Get<bool>("no").ok());
    EXPECT_EQ(m.Get<bool>("no").value, false);
    // An absent key is a success without a value, so a caller can tell it from a value of the
    // wrong kind.
    const auto none = m.Get<int>("missing");
    EXPECT_TRUE(none.ok());
    EXPECT_FALSE(none.value.has_value());
    EXPECT_EQ(m.Get<int>("five").error, Orvel::ValueError::Type);
    EXPECT_EQ(m.Get<std::string>("three").error, Orvel::ValueError::Type);
    EXPECT_EQ(m.Get<LuaModel>("three").error, Orvel::ValueError::Type);
    EXPECT_EQ(m.Get<int>("huge").error, Orvel::ValueError::Overflow);
    EXPECT_TRUE(m["t"].isTable());
    EXPECT_TRUE(m["missing"].isNil());
}

TEST(LuaModelTest, SetWritesIntoTheScriptsOwnTable)
{
    LuaState lua("model");
    LuaModel m = Record(lua);
    EXPECT_TRUE(m.Set("score", 42));
    EXPECT_TRUE(m.Set("who", std::string("kodran")));
    ASSERT_TRUE(lua.Run("function read() return record.score + 1, record.who end").ok());
    // 42 + 1 = 43, computed by the script from the field the host wrote.
    EXPECT_EQ(lua.Call<int>("read").value, 43);
    EXPECT_EQ(m.GetAsString("who"), "kodran");
}

TEST(LuaModelTest, AModelOutlivingItsInterpreterReadsAsEmpty)
{
    // Declared outside the block so that it is still there after the interpreter is destroyed.
    LuaModel m;
    {
        auto lua = std::make_unique<LuaState>("gone");
        m = Record(*lua);
        EXPECT_EQ(m.GetInt("three"), 3);
    }
    EXPECT_FALSE(m.HasDocument());
    EXPECT_EQ(m.GetInt("three"), 0);
    // A write is refused, and the reads above give defaults, once the interpreter is gone.
    EXPECT_FALSE(m.Set("three", 4));
    EXPECT_FALSE(LuaModel().HasDocument());
}

TEST(LuaModelTest, TheExampleRecordsReadTheirFields)
{
    LuaState lua("model");
    ASSERT_TRUE(lua.Run(R"(rec = { id = 7.8, name = "run", pi = 3.14, list = {"x"}, dict = { x = 1, y = -2 } })").ok());
    const BasicLuaModel m(LuaModel::FromGlobal(lua, "rec"));
    // 7.8 is cut to 7, as the integer getters do.
    EXPECT_EQ(m.Id(), 7);
    EXPECT_EQ(m.Name(), "run");
    EXPECT_FLOAT_EQ(m.PI(), 3.14f);
    EXPECT_TRUE(m.StringsList().empty());
    EXPECT_EQ(m.XY().Y(), -2);
    // Equal addresses mean that a reference to the nested record stays the same across calls.
    EXPECT_EQ(&m.XY(), &m.XY()) << "the nested record is made once";
    EXPECT_EQ(m.ToString(), "[BasicLuaModel: Id=7, Name=run, PI=3.14, StringsList=, XY=[BasicXYModel: X=1, Y=-2]]");
}
