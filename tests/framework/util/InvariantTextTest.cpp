/*
 * Pins the exact text that numbers and JSON values turn into, and which texts the number parsers
 * accept. Most tests are tables: each row pairs an input with its expected result, and a loop
 * checks the rows and names the failing one. A parser returns a value together with an error, and
 * the failing rows in the tables expect the value to be zero as well. Rounding to integers follows
 * the same result shape.
 */
#include "framework/util/InvariantText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Text = Orvel::InvariantText;
using Orvel::ValueError;

TEST(InvariantTextTest, DoublesUseTheShortestFormWithoutATrailingPointZero)
{
    // The exponent form depends on the number of digits as well as on size. 1e15 has one digit and
    // is written 1E+15, while 12345678901234568 has 17 digits that reach the units place and stays
    // plain; ten times larger, the same digits fall short and get an exponent. Small values switch
    // between 0.0001 and 0.00001.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {3.0, "3"},
        {-2.0, "-2"},
        {1.5, "1.5"},
        {0.1, "0.1"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E+15"},
        {1.2345678901234568e17, "1.2345678901234568E+17"},
        {12345678901234568.0, "12345678901234568"},
        {1e21, "1E+21"},
        {-1.25e-7, "-1.25E-07"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Text::FromDouble(c.value), c.text) << c.text;
        if (std::isfinite(c.value)) {
            // The comparison is exact, so the short text must still carry enough digits to give
            // back the very same double.
            EXPECT_EQ(Text::ParseDouble(c.text).value, c.value) << "round trip of " << c.text;
        }
    }
    EXPECT_EQ(Text::FromDouble(std::nan("")), "NaN");
}

TEST(InvariantTextTest, FloatsKeepTheirOwnShortestDigits)
{
    EXPECT_EQ(Text::FromFloat(0.1f), "0.1");
    // Both this value and 1e7 have eight places before the point, but only this one has digits to
    // fill them, so only 1e7 gets an exponent.
    EXPECT_EQ(Text::FromFloat(16777216.0f), "16777216");
    EXPECT_EQ(Text::FromFloat(1e7f), "1E+07");
    // A plain conversion of 0.1f to double gives about 0.10000000149, which is not equal to 0.1.
    // Widening has to keep the float's short decimal form instead.
    EXPECT_EQ(Text::WidenFloat(0.1f), 0.1);
    EXPECT_EQ(Text::FromDouble(Text::WidenFloat(2.675f)), "2.675");
}

TEST(InvariantTextTest, JsonTextForms)
{
    using Engine::Json;
    // Booleans are capitalised, unlike in JSON itself, strings lose their quotes and null becomes
    // empty text; arrays and objects stay JSON.
    EXPECT_EQ(Text::FromJson(Json(true)), "True");
    EXPECT_EQ(Text::FromJson(Json(false)), "False");
    EXPECT_EQ(Text::FromJson(Json(-12)), "-12");
    EXPECT_EQ(Text::FromJson(Json(2.0)), "2");
    EXPECT_EQ(Text::FromJson(Json("x y")), "x y");
    EXPECT_EQ(Text::FromJson(Json()), "");
    EXPECT_EQ(Text::FromJson(Json::parse(R"({"a":[1]})")), R"({"a":[1]})");
}

TEST(InvariantTextTest, IntegerParses)
{
    // Outer blanks and one leading sign are accepted; inner blanks, separators, fractions and
    // exponents are format errors. A well-formed number that is too large is an overflow, however
    // many digits it has.
    const struct {
        const char* text;
        ValueError error;
        // The lowest value is written as a subtraction because C++ reads the minus sign apart from
        // 2147483648, which does not fit in an int.
        std::int32_t value;
    } cases[] = {
        {"12", ValueError::None, 12},
        {"  -7\t", ValueError::None, -7},
        {"+3", ValueError::None, 3},
        {"2147483647", ValueError::None, 2147483647},
        {"-2147483648", ValueError::None, -2147483647 - 1},
        {"2147483648", ValueError::Overflow, 0},
        {"99999999999999999999999", ValueError::Overflow, 0},
        {"1.5", ValueError::Format, 0},
        {"1E+20", ValueError::Format, 0},
        {"", ValueError::Format, 0},
        {"-", ValueError::Format, 0},
        {"1 2", ValueError::Format, 0},
        {"True", ValueError::Format, 0},
        {"1,000", ValueError::Format, 0},
    };
    for (const auto& c : cases) {
        const auto r = Text::ParseInt32(c.text);
        EXPECT_EQ(r.error, c.error) << '"' << c.text << '"';
        EXPECT_EQ(r.value, c.value) << '"' << c.text << '"';
    }
    EXPECT_EQ(Text::ParseInt64("-9223372036854775808").value, std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(Text::ParseInt64("9223372036854775808").error, ValueError::Overflow);
    EXPECT_EQ(Text::ParseUInt32("4294967295").value, 4294967295u);
    // Minus one is well formed but out of range, hence overflow rather than format; minus zero is
    // simply zero and passes.
    EXPECT_EQ(Text::ParseUInt32("-1").error, ValueError::Overflow);
    EXPECT_TRUE(Text::ParseUInt32("-0"));
}

TEST(InvariantTextTest, FloatParses)
{
    // Unlike the integer parser, this one takes thousands commas and exponents, and digits may be
    // missing on one side of the point. A value too small to represent becomes zero without an
    // error, while one too large is an overflow.
    const struct {
        const char* text;
        ValueError error;
        double value;
    } cases[] = {
        {"1.5", ValueError::None, 1.5},
        {" -0.25 ", ValueError::None, -0.25},
        {"1,000.5", ValueError::None, 1000.5},
        {"1e3", ValueError::None, 1000.0},
        {"2.5E-3", ValueError::None, 0.0025},
        {".5", ValueError::None, 0.5},
        {"5.", ValueError::None, 5.0},
        {"1e-400", ValueError::None, 0.0},
        {"1e400", ValueError::Overflow, 0.0},
        {"abc", ValueError::Format, 0.0},
        {"1e", ValueError::Format, 0.0},
        {",5", ValueError::Format, 0.0},
        {"1.5.5", ValueError::Format, 0.0},
        {"", ValueError::Format, 0.0},
    };
    for (const auto& c : cases) {
        const auto r = Text::ParseDouble(c.text);
        EXPECT_EQ(r.error, c.error) << '"' << c.text << '"';
        EXPECT_EQ(r.value, c.value) << '"' << c.text << '"';
    }
    EXPECT_TRUE(std::isinf(Text::ParseDouble("-Infinity").value));
    EXPECT_TRUE(std::isnan(Text::ParseDouble("NaN").value));
    // 1e39 fits in a double but exceeds the largest float, about 3.4e38, so the range is judged
    // for the target type.
    EXPECT_EQ(Text::ParseSingle("1e39").error, ValueError::Overflow);
    EXPECT_EQ(Text::ParseSingle("0.1").value, 0.1f);
}

TEST(InvariantTextTest, RoundingIsHalfToEvenWithRangeChecks)
{
    const struct {
        double value;
        std::int32_t rounded;
    } cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {2.4999, 2}, {0.5, 0}, {1.5, 2}};
    for (const auto& c : cases) {
        EXPECT_EQ(Text::RoundToInt32(c.value).value, c.rounded) << c.value;
    }
    // The range check applies to the rounded value. 2147483647.4 rounds down and fits,
    // 2147483647.5 goes to the even 2147483648 and overflows, and -2147483648.5 goes to the even
    // -2147483648 and still fits.
    EXPECT_EQ(Text::RoundToInt32(2147483647.4).value, 2147483647);
    EXPECT_EQ(Text::RoundToInt32(2147483647.5).error, ValueError::Overflow);
    EXPECT_EQ(Text::RoundToInt32(-2147483648.5).value, -2147483647 - 1);
    EXPECT_EQ(Text::RoundToInt32(std::nan("")).error, ValueError::Overflow);
    EXPECT_EQ(Text::RoundToInt64(9.3e18).error, ValueError::Overflow);
}
