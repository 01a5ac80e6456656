// The configuration digest that the sync compares with the server's list.

#include "wire/ConfigDigest.h"

#include "wire/Payload.h"

#include <gtest/gtest.h>

namespace {

using Engine::Json;
using namespace Orvel::Wire;

Json Parse(std::string_view text)
{
    auto r = Engine::JsonIO::Parse(text);
    EXPECT_TRUE(r) << text;
    return r ? *r.value : Json();
}

TEST(ConfigDigestTest, MembersAreOrderedByLowerCasedNameKeepingTies)
{
    const Json doc = Parse(R"({"b":1,"A":2,"a":3})");
    EXPECT_EQ(CompactJson(NormalizeJsonValue(doc)), R"({"A":2,"a":3,"b":1})");
    // SHA-1 of {"A":2,"a":3,"b":1}.
    EXPECT_EQ(ConfigDigest(doc), "fd27d576c7bfd5d704b8c9f1f489276e820ac786");
    // The tie keeps the order it was written in.
    EXPECT_EQ(CompactJson(NormalizeJsonValue(Parse(R"({"a":3,"A":2})"))), R"({"a":3,"A":2})");
}

TEST(ConfigDigestTest, NestingIsNormalisedAndArraysKeepTheirOrder)
{
    const Json doc = Parse(R"({"z":[{"y":1,"x":2},3,1],"m":{"k2":0,"K1":1,"k_":2,"k10":3}})");
    EXPECT_EQ(CompactJson(NormalizeJsonValue(doc)),
              R"({"m":{"k_":2,"K1":1,"k10":3,"k2":0},"z":[{"x":2,"y":1},3,1]})");
    // Order of writing makes no difference; values do.
    EXPECT_EQ(ConfigDigest(doc), ConfigDigest(Parse(R"({"m":{"k10":3,"K1":1,"k2":0,"k_":2},"z":[{"x":2,"y":1},3,1]})")));
    EXPECT_NE(ConfigDigest(doc), ConfigDigest(Parse(R"({"z":[3,{"y":1,"x":2},1],"m":{"k2":0,"K1":1,"k_":2,"k10":3}})")));
}

TEST(ConfigDigestTest, NonAsciiTextIsDigestedAsUtf8)
{
    const Json doc = Parse("{\"tags\":[\"\xC3\xA9\"],\"nm\":\"Zo\xC3\xAB\"}");
    // SHA-1 of the UTF-8 text {"nm":"Zoë","tags":["é"]}.
    EXPECT_EQ(ConfigDigest(doc), "f1699c1710af367615bcd2c38cb7aa0608a2f4fd");
    // A change of one accented letter is a change; folding to '?' would hide it.
    EXPECT_NE(ConfigDigest(doc), ConfigDigest(Parse("{\"tags\":[\"\xC3\xA8\"],\"nm\":\"Zo\xC3\xAB\"}")));
}

TEST(ConfigDigestTest, AMissingValueHasNoDigest)
{
    EXPECT_EQ(ConfigDigest(static_cast<const Json*>(nullptr)), std::nullopt);
    const Json empty = Json::object();
    EXPECT_EQ(ConfigDigest(&empty), std::optional<std::string>("bf21a9e8fbc5a3846fb05b4fa0859e0917b2202f"));
}

TEST(ConfigDigestTest, NamesCompareClassByClass)
{
    struct Case {
        std::string_view a, b;
        bool less;
    };
    const Case cases[] = {
        {"_", "0", true},   {"0", "a", true},   {"z", "\xC3\xA9", true}, {"a", "ab", true},
        {"ab", "a", false}, {"a", "a", false},  {"k_", "k1", true},      {"k10", "k2", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ConfigNameLess(c.a, c.b), c.less) << c.a << " < " << c.b;
    }
}

}  // namespace
