/*
 * Turns raw JSON into a text-or-number value and supplies the conversions, ordering and arithmetic
 * for it. Get fixes which of the two a value holds, and later calls branch on that. The comparison
 * and arithmetic operators treat two texts as a case of their own; a comparison with a number on
 * either side goes through FloatValue, where a text is 0. The ConditionValues functions wrap these
 * operators for optional operands and settle a missing side before dereferencing. Operands are
 * never changed; results are new values.
 */
#include "missions/challenges/ChallengeConditionValue.h"

#include "framework/util/InvariantText.h"

#include <cctype>

namespace Orvel::Challenges {

Checked<ChallengeConditionValue> ChallengeConditionValue::Get(const Engine::Json& raw)
{
    using Result = Checked<ChallengeConditionValue>;
    if (raw.is_string()) {
        return Result::Of(ChallengeConditionValue(raw.get<std::string>()));
    }
    if (raw.is_null()) {
        return Result::Of(ChallengeConditionValue(0.0f));
    }
    if (raw.is_boolean()) {
        return Result::Of(ChallengeConditionValue(raw.get<bool>() ? 1.0f : 0.0f));
    }
    if (raw.is_number()) {
        // Whole numbers pass through double into a float, so they are exact only up to 16777216;
        // 16777217 is stored as 16777216.
        return Result::Of(ChallengeConditionValue(raw.get<double>()));
    }
    // The failure still carries the number 0, so the value can be read even when the error is
    // ignored.
    return Result{ChallengeConditionValue(0.0f), ValueError::Type};
}

float ChallengeConditionValue::FloatValue() const
{
    const float* number = std::get_if<float>(&value_);
    return number ? *number : 0.0f;
}

// Fails for a number rather than formatting it; ToString is the call that accepts both kinds.
Checked<std::string> ChallengeConditionValue::StringValue() const
{
    const std::string* text = std::get_if<std::string>(&value_);
    return text ? Checked<std::string>::Of(*text) : Checked<std::string>::Fail(ValueError::Type);
}

std::string ChallengeConditionValue::ToString() const
{
    const std::string* text = std::get_if<std::string>(&value_);
    return text ? *text : InvariantText::FromFloat(std::get<float>(value_));
}

// This order differs from operator<, which counts a text as 0: "a" against -1 gives -1 here, yet
// "a" < -1 is false because 0 < -1 is false.
int ChallengeConditionValue::CompareTo(const std::optional<ChallengeConditionValue>& other) const
{
    if (!other) {
        return -1;
    }
    if (IsString() && other->IsString()) {
        // std::string::compare may return any magnitude, so the result is reduced to -1, 0 or 1.
        const int c = std::get<std::string>(value_).compare(std::get<std::string>(other->value_));
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    if (IsString() || other->IsString()) {
        return IsString() ? -1 : 1;
    }
    const float a = FloatValue();
    const float b = other->FloatValue();
    return a < b ? -1 : (a > b ? 1 : 0);
}

// Letter case is ignored but nothing is trimmed, so "TRUE" reads as true and " true" fails. A
// number is true only above 0, so -1 is false.
Checked<bool> ChallengeConditionValue::ToBool() const
{
    if (const std::string* text = std::get_if<std::string>(&value_)) {
        std::string lower;
        for (const char c : *text) {
            // The cast to unsigned char is needed because std::tolower is undefined for negative
            // char values.
            lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        if (lower == "true") {
            return Checked<bool>::Of(true);
        }
        if (lower == "false") {
            return Checked<bool>::Of(false);
        }
        return Checked<bool>::Fail(ValueError::Format);
    }
    return Checked<bool>::Of(FloatValue() > 0.0f);
}

// The text is not parsed: "5" gives 0, not 5.
double ChallengeConditionValue::ToDouble() const
{
    return IsString() ? 0.0 : static_cast<double>(FloatValue());
}

Checked<std::int32_t> ChallengeConditionValue::ToInt32() const
{
    return IsString() ? Checked<std::int32_t>::Of(0) : InvariantText::RoundToInt32(ToDouble());
}

Checked<std::int64_t> ChallengeConditionValue::ToInt64() const
{
    return IsString() ? Checked<std::int64_t>::Of(0) : InvariantText::RoundToInt64(ToDouble());
}

namespace {

// The operators read StringValue().value without checking its error, which is valid only after
// this test has passed.
bool BothTexts(const ChallengeConditionValue& a, const ChallengeConditionValue& b)
{
    return a.IsString() && b.IsString();
}

// Every occurrence of `remove` taken out of `text`; an empty `remove` takes nothing.
std::string RemoveAll(std::string text, const std::string& remove)
{
    // Without this exit the loop below would never end, since an empty search text matches at the
    // same position each time.
    if (remove.empty()) {
        return text;
    }
    std::string out;
    std::size_t from = 0;
    // The search runs over the original text, so a match formed by joining the remains is kept:
    // "aabb" without "ab" gives "ab".
    for (std::size_t at = text.find(remove); at != std::string::npos; at = text.find(remove, from)) {
        out.append(text, from, at - from);
        from = at + remove.size();
    }
    out.append(text, from, std::string::npos);
    return out;
}

}  // namespace

// With one text and one number the text counts as 0, so "abc" equals 0 and "5" does not equal 5.
bool operator==(const ChallengeConditionValue& a, const ChallengeConditionValue& b)
{
    if (BothTexts(a, b)) {
        return a.StringValue().value == b.StringValue().value;
    }
    return a.FloatValue() == b.FloatValue();
}

bool operator>(const ChallengeConditionValue& a, const ChallengeConditionValue& b)
{
    return !BothTexts(a, b) && a.FloatValue() > b.FloatValue();
}

bool operator<(const ChallengeConditionValue& a, const ChallengeConditionValue& b)
{
    return !BothTexts(a, b) && a.FloatValue() < b.FloatValue();
}

// Two texts fall back to equality, so "b" >= "a" is false although CompareTo puts "b" after "a".
bool operator>=(const ChallengeConditionValue& a, const ChallengeConditionValue& b)
{
    return BothTexts(a, b) ? a == b : a.FloatValue() >= b.FloatValue();
}

bool operator<=(const ChallengeConditionValue& a, const ChallengeConditionValue& b)
{
    return BothTexts(a, b) ? a == b : a.FloatValue() <= b.FloatValue();
}

ChallengeConditionValue operator+(const ChallengeConditionValue& a, const ChallengeConditionValue& b)
{
    if (BothTexts(a, b)) {
        return ChallengeConditionValue(a.StringValue().value + b.StringValue().value);
    }
    // A mixed pair must leave before the numeric sum: "x" + 3 stays "x" and 3 + "x" stays 3.
    if (a.IsString() || b.IsString()) {
        return a;
    }
    return ChallengeConditionValue(a.FloatValue() + b.FloatValue());
}

// Unlike +, a mixed pair is computed with the text as 0: "x" - 3 gives -3 and 3 - "x" gives 3.
ChallengeConditionValue operator-(const ChallengeConditionValue& a, const ChallengeConditionValue& b)
{
    if (BothTexts(a, b)) {
        return ChallengeConditionValue(RemoveAll(a.StringValue().value, b.StringValue().value));
    }
    return ChallengeConditionValue(a.FloatValue() - b.FloatValue());
}

namespace ConditionValues {

bool Equal(const ConditionValue& a, const ConditionValue& b)
{
    // Two missing values are equal, and a missing value differs from the number 0. Dereferencing
    // an empty optional is undefined, so this comes first.
    if (!a || !b) {
        return !a && !b;
    }
    return *a == *b;
}

bool NotEqual(const ConditionValue& a, const ConditionValue& b) { return !Equal(a, b); }
// These four are not negations of one another: with a missing side both Less and GreaterOrEqual
// are false. Two missing values also fail GreaterOrEqual, although Equal holds for them.
bool Greater(const ConditionValue& a, const ConditionValue& b) { return a && b && *a > *b; }
bool Less(const ConditionValue& a, const ConditionValue& b) { return a && b && *a < *b; }
bool GreaterOrEqual(const ConditionValue& a, const ConditionValue& b) { return a && b && *a >= *b; }
bool LessOrEqual(const ConditionValue& a, const ConditionValue& b) { return a && b && *a <= *b; }

// A missing left side stays missing whatever is added, so a left-to-right fold that starts missing
// ends missing; 7 plus missing stays 7.
ConditionValue Add(const ConditionValue& a, const ConditionValue& b)
{
    return a && b ? ConditionValue(*a + *b) : a;
}

ConditionValue Subtract(const ConditionValue& a, const ConditionValue& b)
{
    return a && b ? ConditionValue(*a - *b) : a;
}

std::string ToString(const ConditionValue& value) { return value ? value->ToString() : std::string(); }

}  // namespace ConditionValues

}  // namespace Orvel::Challenges
