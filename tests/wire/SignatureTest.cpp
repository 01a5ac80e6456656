// The request signature and the comparison that checks it.

#include "wire/Signature.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace Orvel::Wire;

constexpr std::string_view kTestSalt = "testsalt0123456789abcde";
// The signature covers the escaped text, not the JSON it came from, so even the case of the hex
// digits matters here.
constexpr std::string_view kEscapedStatus =
    "%7b%22aid%22%3a%22kodran3d%22%2c%22av%22%3a%221.02%22%2c%22api%22%3a%221.0%22%7d";

TEST(SignatureTest, Sha1GivesTheStandardVectors)
{
    EXPECT_EQ(Sha1Hex(""), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    EXPECT_EQ(Sha1Hex("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    // Bytes as they are: UTF-8 is not folded to '?'.
    EXPECT_NE(Sha1Hex("caf\xC3\xA9"), Sha1Hex("caf?"));
}

TEST(SignatureTest, AKnownPayloadSignsToItsVector)
{
    EXPECT_EQ(SignPayload(kEscapedStatus, kTestSalt), "ac051fbeaf99c45dd0498ab4c348f3e1eca336b8");
    // The recipe is SHA-1 over the escaped payload, a '&' and the salt. A broken SHA-1 would fail
    // only the fixed vector above, while a changed recipe fails both checks.
    EXPECT_EQ(SignPayload(kEscapedStatus, kTestSalt), Sha1Hex(std::string(kEscapedStatus) + "&" + std::string(kTestSalt)));
}

TEST(SignatureTest, VerificationRefusesAnyChange)
{
    const std::string good = SignPayload(kEscapedStatus, kTestSalt);
    EXPECT_TRUE(VerifySignature(kEscapedStatus, kTestSalt, good));

    std::string flipped = good;
    // Changing the last of the 40 digits catches a comparison that stops early, and the condition
    // makes sure the new digit really differs.
    flipped[39] = flipped[39] == '0' ? '1' : '0';
    std::string upper = good;
    for (char& c : upper) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    // Case counts, so the upper-case form is refused. So are lengths of 39, 41 and 0, and a text
    // of 40 zero bytes, which has the right length but no right digit.
    const std::string refused[] = {flipped, upper, good.substr(0, 39), good + "0", "", std::string(40, '\0')};
    for (const auto& s : refused) {
        EXPECT_FALSE(VerifySignature(kEscapedStatus, kTestSalt, s)) << s;
    }
    EXPECT_FALSE(VerifySignature(kEscapedStatus, "anothersalt", good));
    EXPECT_FALSE(VerifySignature(std::string(kEscapedStatus) + "+", kTestSalt, good));
}

TEST(SignatureTest, ConstantTimeEqualsComparesWholeTexts)
{
    struct Case {
        std::string_view a, b;
        bool equal;
    };
    // The last pair gives its lengths explicitly, so the embedded zero is part of the text. A
    // comparison ending at the zero would see "a" twice and call them equal.
    const Case cases[] = {
        {"", "", true},
        {"abc", "abc", true},
        {"abc", "abd", false},
        {"abc", "ab", false},
        {"ab", "abc", false},
        {std::string_view("a\0b", 3), std::string_view("a\0c", 3), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ConstantTimeEquals(c.a, c.b), c.equal) << c.a << " / " << c.b;
    }
}

}  // namespace
