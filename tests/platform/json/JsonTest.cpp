/*
 * Checks that parsing reports bad, too deep or too large input through a result with an error
 * text, and that dumping preserves number kinds, member order and non-ASCII text. Callers test the
 * result before they dereference its value. The size calculation is compared with the real dump
 * over a range of values, so the two must change together.
 */
#include "platform/json/Json.h"
#include "platform/json/JsonSize.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>

using Engine::Json;
using Engine::JsonLimits;
namespace JsonIO = Engine::JsonIO;

TEST(JsonTest, MalformedTextIsAnErrorNotAThrow)
{
    for (const char* text : {"", "{", "{\"a\":}", "[1,2,,3]", "{\"a\":1}}", "nul", "\"unterminated"}) {
        const auto r = JsonIO::Parse(text);
        EXPECT_FALSE(r) << text;
        EXPECT_FALSE(r.error.empty()) << text;
    }
}

TEST(JsonTest, NestingBeyondTheLimitIsRefusedBeforeParsing)
{
    // The pair straddles the default limit: 64 open brackets are accepted and 65 are refused.
    const std::string ok = std::string(64, '[') + std::string(64, ']');
    const std::string deep = std::string(65, '[') + std::string(65, ']');
    EXPECT_TRUE(JsonIO::Parse(ok));
    const auto r = JsonIO::Parse(deep);
    EXPECT_FALSE(r);
    EXPECT_NE(r.error.find("deeper"), std::string::npos);
    // Brackets inside strings are not nesting.
    const std::string inString = "{\"k\":\"" + std::string(500, '[') + "\\\"" + "\"}";
    // The escaped quote after the brackets does not end the string, so the depth scan has to
    // follow escapes as well as quotes.
    EXPECT_TRUE(JsonIO::Parse(inString));
    // A hostile document that would blow the stack of a recursive copy.
    EXPECT_FALSE(JsonIO::Parse(std::string(200000, '[')));
}

TEST(JsonTest, OverSizeInputIsRefused)
{
    JsonLimits small;
    // The short array is 7 bytes and passes; the longer one is 19 and does not.
    small.maxBytes = 16;
    EXPECT_TRUE(JsonIO::Parse("[1,2,3]", small));
    EXPECT_FALSE(JsonIO::Parse("[1,2,3,4,5,6,7,8,9]", small));

    const auto path = std::filesystem::temp_directory_path() / "kodran-json-oversize.json";
    {
        // The inner scope closes the stream, so all 22 bytes are on disk before ParseFile opens
        // the path.
        std::ofstream out(path);
        out << "[1,2,3,4,5,6,7,8,9,10]";
    }
    const auto r = JsonIO::ParseFile(path, small);
    EXPECT_FALSE(r);
    EXPECT_NE(r.error.find("limit"), std::string::npos);
    std::filesystem::remove(path);
    EXPECT_FALSE(JsonIO::ParseFile(path));
}

TEST(JsonTest, IntegersAndFloatsKeepTheirKind)
{
    // 9007199254740993 is 2^53 + 1, which a double cannot hold, so getting it back exactly proves
    // that it was never converted to floating point.
    const auto r = JsonIO::Parse(R"({"i":3,"n":-7,"f":3.0,"e":1e2,"big":9007199254740993})");
    ASSERT_TRUE(r);
    const Json& j = *r.value;
    EXPECT_TRUE(j["i"].is_number_integer());
    EXPECT_TRUE(j["n"].is_number_integer());
    EXPECT_TRUE(j["f"].is_number_float());
    EXPECT_TRUE(j["e"].is_number_float());
    EXPECT_EQ(j["big"].get<long long>(), 9007199254740993LL);
    EXPECT_EQ(JsonIO::Dump(j), R"({"i":3,"n":-7,"f":3.0,"e":100.0,"big":9007199254740993})");
}

TEST(JsonTest, NonAsciiTextRoundTripsAndMemberOrderIsKept)
{
    const std::string text = R"({"zeta":"Kodran läuft – 跑","alpha":"\u00e9"})";
    const auto r = JsonIO::Parse(text);
    ASSERT_TRUE(r);
    EXPECT_EQ((*r.value)["alpha"].get<std::string>(), "\xC3\xA9");
    const std::string dumped = JsonIO::Dump(*r.value);
    EXPECT_EQ(dumped, "{\"zeta\":\"Kodran läuft – 跑\",\"alpha\":\"é\"}");
    const auto again = JsonIO::Parse(dumped);
    ASSERT_TRUE(again);
    EXPECT_EQ(*again.value, *r.value);
}

TEST(JsonTest, DumpOfInvalidUtf8DoesNotThrow)
{
    Json j = std::string("bad\xFF\xFE");
    EXPECT_NO_THROW((void)JsonIO::Dump(j));
}

TEST(JsonTest, DumpedSizeIsTheLengthOfTheDump)
{
    const Json cases[] = {
        nullptr, true, false, 0, 9, 10, -1, -10, std::numeric_limits<std::int64_t>::min(),
        std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::uint64_t>::max(), 0.1, -2.5e-300,
        "", "plain text 123", "quote \" and \\ back", "tab\tnew\nline\x01", "Kodran läuft", "bad\xFF\xFE",
        Json::array({1, "a"}), Json::object({{"k", {1, 2}}}),
    };
    for (const Json& value : cases) {
        EXPECT_EQ(JsonIO::DumpedSize(value), JsonIO::Dump(value).size()) << JsonIO::Dump(value);
        if (value.is_string()) {
            // The string_view overload must count the quotes and escapes too: "plain text 123" has
            // 14 characters but dumps to 16.
            EXPECT_EQ(JsonIO::DumpedSize(std::string_view(value.get_ref<const std::string&>())),
                      JsonIO::Dump(value).size());
        }
    }
}
