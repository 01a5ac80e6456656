/*
 * Pins down how a condition value is built from JSON and how texts, numbers and missing values
 * then compare, combine and convert. A value holds either a text or a number, and a text is not
 * parsed as a number: against one it counts as 0. The operators work on two present values, while
 * the ConditionValues functions take optionals and add the rules for a missing side. CompareTo
 * follows an ordering of its own, which differs from the operators.
 */
#include "missions/challenges/ChallengeConditionValue.h"

#include <gtest/gtest.h>

using namespace Orvel::Challenges;
using Engine::Json;

namespace {

// The expectation does not stop the test, so after a failed conversion the caller still gets the
// result's value member.
ChallengeConditionValue From(const Json& raw)
{
    auto value = ChallengeConditionValue::Get(raw);
    EXPECT_TRUE(value) << raw.dump();
    return value.value;
}

}  // namespace

TEST(ChallengeConditionValueTest, ATextStaysATextAndNullIsTheNumberZero)
{
    const auto five = From("5");
    EXPECT_TRUE(five.IsString());
    EXPECT_EQ(five.StringValue().value, "5");
    EXPECT_FLOAT_EQ(five.FloatValue(), 0.0f);

    const auto none = From(nullptr);
    EXPECT_FALSE(none.IsString());
    EXPECT_TRUE(none == From(0));
    EXPECT_FALSE(none.StringValue()) << "a number has no text";

    EXPECT_FLOAT_EQ(From(true).FloatValue(), 1.0f);
    EXPECT_FLOAT_EQ(From(false).FloatValue(), 0.0f);
    EXPECT_FLOAT_EQ(From(2.5).FloatValue(), 2.5f);

    // Arrays and objects are refused with a type error instead of turning into 0.
    EXPECT_EQ(ChallengeConditionValue::Get(Json::array({1})).error, Orvel::ValueError::Type);
    EXPECT_EQ(ChallengeConditionValue::Get(Json::object()).error, Orvel::ValueError::Type);
}

TEST(ChallengeConditionValueTest, TextsAndNumbersMeetByTheirRules)
{
    const ChallengeConditionValue t5("5"), n5(5), abc("abc"), abb("abb"), abd("abd"), zero(0);
    EXPECT_FALSE(t5 == n5) << "the text counts as 0";
    EXPECT_TRUE(abc == zero);
    // Alphabetically "abc" comes after "abb", yet > is false. For two texts >= holds only when
    // they are equal, so "abd" >= "abc" fails too.
    EXPECT_FALSE(abc > abb) << "texts only test equality";
    EXPECT_FALSE(abb < abc);
    EXPECT_TRUE(abc >= ChallengeConditionValue("abc"));
    EXPECT_FALSE(abd >= abc);
    EXPECT_TRUE(ChallengeConditionValue(3) < ChallengeConditionValue(4.5));
    EXPECT_TRUE(ChallengeConditionValue(-1) <= abc) << "a text against a number counts as 0";

    EXPECT_EQ((ChallengeConditionValue("PLANET") - ChallengeConditionValue("AN")).ToString(), "PLET");
    EXPECT_EQ((ChallengeConditionValue("PL") + ChallengeConditionValue("ANET")).ToString(), "PLANET");
    // The left side decides the kind of the result: a text ignores a number on its right, and a
    // number takes a text as 0, so 3 - "PL" is 3.
    EXPECT_EQ((ChallengeConditionValue("PL") + ChallengeConditionValue(3)).ToString(), "PL");
    const auto threeLessText = ChallengeConditionValue(3) - ChallengeConditionValue("PL");
    EXPECT_FALSE(threeLessText.IsString());
    EXPECT_FLOAT_EQ(threeLessText.FloatValue(), 3.0f);
    EXPECT_EQ((ChallengeConditionValue("PLAN") - ChallengeConditionValue("")).ToString(), "PLAN");

    EXPECT_EQ(ChallengeConditionValue(2.5f).ToString(), "2.5");
    EXPECT_EQ(ChallengeConditionValue(3).ToString(), "3");
}

TEST(ChallengeConditionValueTest, AMissingValueIsUnequalToEveryPresentOne)
{
    namespace V = ConditionValues;
    const ConditionValue none;
    const ConditionValue zero = ChallengeConditionValue(0);
    EXPECT_TRUE(V::Equal(none, none));
    EXPECT_FALSE(V::Equal(none, zero));
    EXPECT_TRUE(V::NotEqual(zero, none));
    // Both orders are tried, so a missing value is neither smaller nor larger than 0.
    for (const auto& [a, b] : {std::pair{none, zero}, std::pair{zero, none}}) {
        EXPECT_FALSE(V::Greater(a, b));
        EXPECT_FALSE(V::Less(a, b));
        EXPECT_FALSE(V::GreaterOrEqual(a, b));
        EXPECT_FALSE(V::LessOrEqual(a, b));
    }
    EXPECT_FALSE(V::Add(none, zero));
    // A missing right side leaves the left one unchanged, while a missing left side makes the
    // result missing.
    EXPECT_EQ(V::ToString(V::Subtract(ChallengeConditionValue("AB"), none)), "AB");
    EXPECT_EQ(V::ToString(none), "");
}

TEST(ChallengeConditionValueTest, SortsTextsBeforeNumbersAndScalarReadsRound)
{
    // Unlike the > operator, CompareTo does order two texts. A present value sorts before a
    // missing one.
    EXPECT_EQ(ChallengeConditionValue("b").CompareTo(ChallengeConditionValue("a")), 1);
    EXPECT_EQ(ChallengeConditionValue("z").CompareTo(ChallengeConditionValue(1)), -1);
    EXPECT_EQ(ChallengeConditionValue(1).CompareTo(ChallengeConditionValue("z")), 1);
    EXPECT_EQ(ChallengeConditionValue(1).CompareTo(ChallengeConditionValue(2)), -1);
    EXPECT_EQ(ChallengeConditionValue(1).CompareTo(std::nullopt), -1);

    // Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4. 5e9 exceeds the 32-bit
    // maximum of 2147483647 and gives an error.
    EXPECT_EQ(ChallengeConditionValue(2.5f).ToInt32().value, 2);
    EXPECT_EQ(ChallengeConditionValue(3.5f).ToInt32().value, 4);
    EXPECT_EQ(ChallengeConditionValue(5e9f).ToInt32().error, Orvel::ValueError::Overflow);
    EXPECT_EQ(ChallengeConditionValue("12").ToInt64().value, 0);
    EXPECT_TRUE(ChallengeConditionValue("True").ToBool().value);
    // This checks that the conversion fails; the next line checks a successful one whose value is
    // false.
    EXPECT_FALSE(ChallengeConditionValue("yes").ToBool());
    EXPECT_FALSE(ChallengeConditionValue(0).ToBool().value);
}
