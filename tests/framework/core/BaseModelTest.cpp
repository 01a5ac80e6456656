/*
 * Checks how a BaseModel reads and writes a JSON object through a shared DocRef. Plain getters
 * turn a missing or unsuitable value into a default, while the TryGet forms report a ValueError
 * for the same value. The later tests cover nested records: several models may stand over one
 * object, see each other's writes, and keep it alive once the parent has let go of it.
 */
#include "framework/core/BaseModel.h"

#include "framework/support/FrameworkFixtures.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

using Engine::Json;
using Orvel::ValueError;
using Orvel::Core::ArrayRef;
using Orvel::Core::BaseModel;
using Orvel::Core::DocRef;

namespace {

BaseModel Over(const char* json) { return BaseModel(DocRef::Make(Json::parse(json))); }

}  // namespace

TEST(BaseModelTest, MissingKeysReadAsFixedDefaults)
{
    const BaseModel m = Over(R"({"a":5})");
    EXPECT_EQ(m.GetInt("a"), 5);
    // GetString accepts only JSON strings, so the number 5 gives nothing. GetAsString converts,
    // and returns "5".
    EXPECT_EQ(m.GetString("a"), std::nullopt);
    EXPECT_EQ(m.GetAsString("a"), "5");
    EXPECT_FALSE(m.GetBool("b"));
    EXPECT_TRUE(m.GetStringList("b").empty());
    EXPECT_EQ(m.GetInt("b"), 0);
    EXPECT_EQ(m.GetDouble("b"), 0.0);
    EXPECT_EQ(m.GetAsString("b"), "");
    EXPECT_EQ(m.Item("b"), nullptr);
    EXPECT_EQ(m.Id(), std::nullopt);
}

TEST(BaseModelTest, NumbersAreReadThroughTheirTextForm)
{
    const BaseModel m = Over(R"({"s":"12","f":1.5,"w":2.0,"t":true,"word":"abc","big":3000000000,"pad":" 7 ","n":null})");
    EXPECT_EQ(m.GetInt("s"), 12);
    EXPECT_EQ(m.GetString("s"), "12");
    EXPECT_EQ(m.GetInt("w"), 2) << "a whole float is a valid integer";
    EXPECT_EQ(m.GetLong("big"), 3000000000);
    // 3000000000 is above the signed 32-bit maximum of 2147483647 but below the unsigned one of
    // 4294967295. It reads as UInt and Long, and overflows as Int.
    EXPECT_EQ(m.GetUInt("big"), 3000000000u);
    EXPECT_EQ(m.GetInt("pad"), 7);
    EXPECT_EQ(m.GetFloat("f"), 1.5f);
    EXPECT_EQ(m.GetAsString("t"), "True");
    EXPECT_EQ(m.GetAsString("w"), "2");
    // This differs from "word" or "f", which are present but unsuitable and count as failures.
    EXPECT_EQ(m.GetInt("n"), 0) << "null reads as missing";

    const struct {
        const char* getter;
        Orvel::Checked<std::int32_t> result;
        ValueError expected;
    } failures[] = {
        {"fraction", m.TryGetInt("f"), ValueError::Format},
        {"word", m.TryGetInt("word"), ValueError::Format},
        {"out of range", m.TryGetInt("big"), ValueError::Overflow},
        {"boolean", m.TryGetInt("t"), ValueError::Format},
    };
    for (const auto& f : failures) {
        EXPECT_EQ(f.result.error, f.expected) << f.getter;
    }

    TestSupport::LogCapture log;
    // The plain getter hides the format error behind 0. The log line with the getter and key is
    // the only trace that 1.5 was refused.
    EXPECT_EQ(m.GetInt("f"), 0);
    EXPECT_TRUE(log.Contains("[BaseModel] GetInt(\"f\")"));
}

TEST(BaseModelTest, BooleansMustBeJsonBooleans)
{
    const BaseModel m = Over(R"({"t":true,"one":1,"text":"true"})");
    EXPECT_TRUE(m.GetBool("t"));
    // Neither 1 nor the text "true" is converted. Booleans are stricter than the number getters,
    // which accept text.
    EXPECT_EQ(m.TryGetBool("one").error, ValueError::Type);
    EXPECT_EQ(m.TryGetBool("text").error, ValueError::Type);
}

TEST(BaseModelTest, WithoutADocumentGettersFailAndSetDoesNothing)
{
    BaseModel empty;
    EXPECT_EQ(empty.TryGetInt("a").error, ValueError::NoDocument);
    EXPECT_EQ(empty.TryGetBool("a").error, ValueError::NoDocument);
    // Set does not create a document on demand, so the model stays empty.
    empty.Set("a", 1);
    EXPECT_FALSE(empty.HasDocument());
}

TEST(BaseModelTest, ListsSkipElementsOfTheWrongKind)
{
    const BaseModel m = Over(R"({"l":["x",3,"y"],"models":[{"id":"A"},7,null,{"id":"B"}],"notalist":{"a":1}})");
    EXPECT_EQ(m.GetStringList("l"), (std::vector<std::string>{"x", "y"}));

    const auto ctor = [](DocRef d) { return std::make_shared<BaseModel>(std::move(d)); };
    const auto models = m.GetModelListFromArray("models", ctor);
    ASSERT_TRUE(models);
    ASSERT_EQ(models->size(), 2u);
    EXPECT_EQ((*models)[0]->Id(), "A");
    EXPECT_EQ((*models)[1]->Id(), "B");
    // A missing key and a value that is not an array both give a null list rather than an empty
    // one, and so does an empty converter function.
    EXPECT_FALSE(m.GetModelListFromArray("absent", ctor));
    EXPECT_FALSE(m.GetModelListFromArray("notalist", ctor));
    EXPECT_FALSE(m.GetModelListFromArray("models", std::function<std::shared_ptr<BaseModel>(DocRef)>()));
}

TEST(BaseModelTest, GetModelAlwaysCallsTheConverter)
{
    const BaseModel m = Over(R"({"m":{"id":"x"},"n":3})");
    int calls = 0;
    // The converter must cope with a null DocRef, since it is called for an absent key and for a
    // value that is not an object as well. That makes three calls for three lookups.
    const auto convert = [&](DocRef d) {
        ++calls;
        return d ? BaseModel(d).Id().value_or("?") : std::string("null");
    };
    EXPECT_EQ(m.GetModel("m", convert), "x");
    EXPECT_EQ(m.GetModel("absent", convert), "null");
    EXPECT_EQ(m.GetModel("n", convert), "null");
    EXPECT_EQ(calls, 3);
}

TEST(BaseModelTest, ModelsOverTheSameMapSeeEachOthersWrites)
{
    BaseModel parent = Over(R"({"wlt":{"coins":1},"gd":{"lvl":2}})");
    // Two separate records over the same nested object. Neither holds a copy, so a write through
    // one is seen by the other and by the parent.
    BaseModel wallet(parent.Get<DocRef>("wlt"));
    BaseModel again(parent.Get<DocRef>("wlt"));
    wallet.Set("coins", 50);
    EXPECT_EQ(again.GetInt("coins"), 50);
    EXPECT_EQ(parent.GetRaw().ToJson()["wlt"]["coins"], 50);

    // Growing the parent moves its members around; the sub-record must still
    // read the same object.
    for (int i = 0; i < 200; ++i) {
        parent.Set("k" + std::to_string(i), i);
    }
    wallet.Set("gems", 3);
    EXPECT_EQ(parent.GetRaw().ToJson()["wlt"]["gems"], 3);

    // Replacing the nested object detaches the old one; the record keeps
    // reading it instead of freed memory.
    parent.Set("wlt", Json::parse(R"({"coins":9})"));
    EXPECT_EQ(wallet.GetInt("coins"), 50);
    EXPECT_EQ(BaseModel(parent.Get<DocRef>("wlt")).GetInt("coins"), 9);
}

TEST(BaseModelTest, RecordsKeepTheirDocumentAliveAfterTheParentIsGone)
{
    std::optional<BaseModel> child;
    {
        BaseModel parent = Over(R"({"m":{"v":4}})");
        // The child leaves the block holding a share of the document, which must outlast the
        // parent destroyed at the brace.
        child.emplace(parent.Get<DocRef>("m"));
    }
    EXPECT_EQ(child->GetInt("v"), 4);
}

TEST(BaseModelTest, EnumsByNameOrNumber)
{
    enum class Kind { Coin = 0, Gem = 5 };
    static constexpr std::array<Orvel::Core::EnumMember<Kind>, 2> members{{{"Coin", Kind::Coin}, {"Gem", Kind::Gem}}};
    const BaseModel m = Over(R"({"a":"Gem","b":"5","c":"gem","d":3})");
    // "Gem" matches by name, and "5" matches as text that holds the number of a member. The JSON
    // number 3 is refused because the value has to be a string.
    EXPECT_EQ(m.GetEnum<Kind>("a", members).value, Kind::Gem);
    EXPECT_EQ(m.GetEnum<Kind>("b", members).value, Kind::Gem);
    EXPECT_EQ(m.GetEnum<Kind>("c", members).error, ValueError::Argument) << "names are case-sensitive";
    EXPECT_EQ(m.GetEnum<Kind>("d", members).error, ValueError::Argument) << "a number is not a name";
    EXPECT_EQ(m.GetEnum<Kind>("absent", members).error, ValueError::Argument);
}

TEST(BaseModelTest, FloatsAreStoredByTheirShortestDigits)
{
    BaseModel m(DocRef::MakeEmpty());
    // Widening 0.1f to double would give about 0.10000000149. Storing it by its shortest digits
    // keeps the text form at "0.1".
    m.Set("f", 0.1f);
    m.Set("i", 5);
    m.Set("b", true);
    EXPECT_EQ(m.GetAsString("f"), "0.1");
    EXPECT_TRUE(m.Item("i")->is_number_integer());
    EXPECT_TRUE(m.Item("b")->is_boolean());
}
