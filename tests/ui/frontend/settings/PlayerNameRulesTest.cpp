// A new name at the edges of the local rules: the refusal a player reads
// must agree with the check that refused, so the texts are spelled out here
// rather than taken from the rules' own constants.

#include "ui/frontend/settings/PlayerNameRules.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

struct Case {
    const char* what;
    std::string name;
    std::optional<std::string> refusal;
};

TEST(PlayerNameRulesTest, TheRefusalNamesTheRuleAtEachBoundary)
{
    const Case cases[] = {
        {"empty", "", "Please enter a name!"},
        {"only spaces is empty, not short or spaced", "   ", "Please enter a name!"},
        {"2 characters", "Ka", "Name must be at least 3 characters!"},
        {"3 characters", "Kai", std::nullopt},
        {"12 characters", "Abcdefghijkl", std::nullopt},
        {"13 characters", "Abcdefghijklm", "Name must be at most 12 characters!"},
        {"5 characters with a space inside", "Ka ri", "Name cannot contain spaces!"},
        {"a tab is a space", "Ka\tri", "Name cannot contain spaces!"},
        {"a no-break space is a space", "Ka\xC2\xA0ri", "Name cannot contain spaces!"},
        // Counted by bytes, two accented letters would pass as 4 and twelve
        // Devanagari letters would be refused as 36.
        {"2 two-byte characters", "\xC3\xA9\xC3\xA9", "Name must be at least 3 characters!"},
        {"3 two-byte characters", "\xC3\xA9\xC3\xA9\xC3\xA9", std::nullopt},
        {"12 three-byte characters",
         "\xE0\xA4\x95\xE0\xA4\x95\xE0\xA4\x95\xE0\xA4\x95\xE0\xA4\x95\xE0\xA4\x95"
         "\xE0\xA4\x95\xE0\xA4\x95\xE0\xA4\x95\xE0\xA4\x95\xE0\xA4\x95\xE0\xA4\x95",
         std::nullopt},
        {"13 characters, one of them four bytes", "Abcdefghijkl\xF0\x9F\x98\x80", "Name must be at most 12 characters!"},
        {"the current name", "Runner", "Cannot use previously used name!"},
        {"the current name in other letters is new", "runner", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto refusal = PlayerNameRules::Refusal(c.name, "Runner");
        if (c.refusal) {
            ASSERT_TRUE(refusal.has_value()) << c.what;
            EXPECT_EQ(std::string(*refusal), *c.refusal) << c.what;
        } else {
            EXPECT_FALSE(refusal.has_value()) << c.what << ": " << std::string(refusal.value_or(""));
        }
    }
}

TEST(PlayerNameRulesTest, EmptinessWinsOverEveryOtherRule)
{
    // The current name is empty on a fresh profile: an empty input is still
    // "enter a name", not "previously used".
    const auto refusal = PlayerNameRules::Refusal("", "");
    ASSERT_TRUE(refusal.has_value());
    EXPECT_EQ(std::string(*refusal), "Please enter a name!");
}

}  // namespace
