// The payload's text form and its escaping, byte for byte.

#include "wire/Payload.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

using Engine::Json;
using Orvel::Wire::CompactJson;
using Orvel::Wire::EscapePayload;
using Orvel::Wire::UnescapePayload;

// The server's rule, written out from its byte ranges rather than from the
// kept characters, so a slip in either form shows.
bool MustEscape(unsigned b)
{
    // What falls outside these ranges stays as it is: letters, digits and ( ) * - . _ ~. The
    // space, 0x20, is not covered here either, since the caller turns it into '+' before asking.
    return b < 0x20 || b > 0x7E || (b >= 0x21 && b <= 0x27) || b == 0x2B || b == 0x2C || b == 0x2F ||
           (b >= 0x3A && b <= 0x40) || (b >= 0x5B && b <= 0x5E) || b == 0x60 || (b >= 0x7B && b <= 0x7D);
}

TEST(PayloadTest, EveryByteEscapesByTheServersRule)
{
    for (unsigned b = 0; b < 256; ++b) {
        const std::string one(1, static_cast<char>(b));
        std::string expected;
        if (b == 0x20) {
            expected = "+";
        } else if (MustEscape(b)) {
            // Room for '%', two hex digits and the closing zero. The digits are lower case, which
            // the expected text depends on.
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02x", b);
            expected = hex;
        } else {
            expected = one;
        }
        EXPECT_EQ(EscapePayload(one), expected) << "byte " << b;
        // Unescaping must give back the same byte, so the two directions are held together over
        // all 256 values.
        EXPECT_EQ(UnescapePayload(expected), one) << "byte " << b;
    }
}

TEST(PayloadTest, KnownPayloadsEscapeExactly)
{
    struct Case {
        std::string plain;
        std::string escaped;
    };
    // A plain '+' has to become %2b, because a bare '+' in the escaped text stands for a space.
    // The accented letter is two bytes in UTF-8 and each is escaped by itself, giving %c3%a9.
    const Case cases[] = {
        {R"({"aid":"kodran3d","av":"1.02","api":"1.0"})",
         "%7b%22aid%22%3a%22kodran3d%22%2c%22av%22%3a%221.02%22%2c%22api%22%3a%221.0%22%7d"},
        {"Run & Jump+1 \xC3\xA9", "Run+%26+Jump%2b1+%c3%a9"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EscapePayload(c.plain), c.escaped) << c.plain;
        EXPECT_EQ(UnescapePayload(c.escaped), c.plain) << c.escaped;
    }
    // Either case of hex comes back; a stray '%' stays.
    EXPECT_EQ(UnescapePayload("%C3%A9%zz%4"), "\xC3\xA9%zz%4");
}

TEST(PayloadTest, CompactJsonKeepsOrderAndWritesTextAsItIs)
{
    Json payload = Json::object();
    payload["aid"] = "kodran3d";
    // Quotes, backslashes and the five control characters with short forms are escaped, while the
    // slash and the UTF-8 bytes go through unchanged.
    payload["nm"] = "Zo\xC3\xAB \"the\" \\ /\n\t\b\f\r";
    payload["nms"] = 7;
    payload["psuh"] = false;
    payload["si"] = nullptr;
    payload["ph"] = Json::array();
    payload["ctl"] = std::string("\x01", 1);
    EXPECT_EQ(CompactJson(payload),
              "{\"aid\":\"kodran3d\",\"nm\":\"Zo\xC3\xAB \\\"the\\\" \\\\ /\\n\\t\\b\\f\\r\",\"nms\":7,"
              "\"psuh\":false,\"si\":null,\"ph\":[],\"ctl\":\"\\u0001\"}");
}

TEST(PayloadTest, AnEscapedPayloadHoldsNothingThatBreaksTheBodysQuotes)
{
    // One text with every byte value shows that no input can bring a quote, a backslash or a byte
    // above 0x7F into the escaped form, which is placed between double quotes in the body.
    std::string all;
    for (unsigned b = 0; b < 256; ++b) {
        all += static_cast<char>(b);
    }
    const std::string escaped = EscapePayload(all);
    EXPECT_EQ(escaped.find('"'), std::string::npos);
    EXPECT_EQ(escaped.find('\\'), std::string::npos);
    for (const char c : escaped) {
        EXPECT_LT(static_cast<unsigned char>(c), 0x80);
    }
}

}  // namespace
