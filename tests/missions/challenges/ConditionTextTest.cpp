/*
 * Checks ConditionText with tables of cases: Format replaces placeholders such as {0} through a
 * callback, and FormatNumber turns a float into text by its pattern.
 */
#include "missions/challenges/ConditionText.h"

#include <gtest/gtest.h>

using namespace Orvel::Challenges;

TEST(ConditionTextTest, FormatsItemsAndLeavesWhatItCannotReadAsItStands)
{
    // Echoes the index and pattern it receives, so the result shows what Format parsed. The
    // padding is Format's own: {0,5} widens the three characters of <0> to five.
    const auto args = [](int index, std::string_view pattern) {
        return "<" + std::to_string(index) + (pattern.empty() ? "" : ":" + std::string(pattern)) + ">";
    };
    const struct {
        const char* format;
        const char* text;
    } cases[] = {
        {"{0}/{1}", "<0>/<1>"},
        {"{1:0.0} left", "<1:0.0> left"},
        {"[{0,5}]", "[  <0>]"},
        {"[{0,-5}]", "[<0>  ]"},
        {"{{{0}}}", "{<0>}"},
        {"{x} {} {0", "{x} {} {0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ConditionText::Format(c.format, args), c.text) << c.format;
    }
}

TEST(ConditionTextTest, NumbersFollowTheirPattern)
{
    // Note that -0.2 rounds to 0 without keeping its minus sign, and that "Q" yields the plain
    // number.
    const struct {
        float value;
        const char* pattern;
        const char* text;
    } cases[] = {
        {2.5f, "", "2.5"},    {2.5f, "0", "2"},        {3.5f, "0", "4"},  // halves to even
        {0.25f, "0.0", "0.2"}, {1234.5f, "N1", "1,234.5"}, {0.5f, "P0", "50 %"},
        {7.0f, "F2", "7.00"},  {-0.2f, "0", "0"},      {7.0f, "Q", "7"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ConditionText::FormatNumber(c.value, c.pattern), c.text) << c.value << " " << c.pattern;
    }
}
