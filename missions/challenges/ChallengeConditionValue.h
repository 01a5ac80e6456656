#pragma once
// One value a challenge condition reads, combines or expects: a text or a
// single-precision number, immutable. Where a value may be missing the type
// is ConditionValue (an optional): missing is not the number 0. Texts and
// numbers meet by the rules below (a text counts as 0 against a number;
// texts only ever test equality). Pure; any thread. Building from a raw
// value that has no number (a list, an object) fails as a value, never
// by throwing.

#include "framework/util/Checked.h"
#include "platform/json/Json.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace Orvel::Challenges {

class ChallengeConditionValue {
public:
    // Implicit on purpose: numbers and texts stand for values wherever one is asked.
    ChallengeConditionValue(float number) : value_(number) {}
    ChallengeConditionValue(double number) : value_(static_cast<float>(number)) {}
    ChallengeConditionValue(std::int32_t number) : value_(static_cast<float>(number)) {}
    ChallengeConditionValue(std::int64_t number) : value_(static_cast<float>(number)) {}
    ChallengeConditionValue(std::string text) : value_(std::move(text)) {}
    ChallengeConditionValue(std::string_view text) : value_(std::string(text)) {}
    ChallengeConditionValue(const char* text) : value_(std::string(text)) {}

    // A string stays a text (even "5"), null is the number 0, numbers and
    // booleans become numbers; lists and objects fail with ValueError::Type.
    static Checked<ChallengeConditionValue> Get(const Engine::Json& raw);

    bool IsString() const { return std::holds_alternative<std::string>(value_); }
    // 0 for a text.
    float FloatValue() const;
    // The text; a number has none (ValueError::Type).
    Checked<std::string> StringValue() const;
    // The text itself, or the number's shortest form ("3", "2.5").
    std::string ToString() const;

    // Ordering for sorts: texts among texts, numbers among numbers, a text
    // before a number; a missing other sorts after.
    int CompareTo(const std::optional<ChallengeConditionValue>& other) const;

    // Scalar reads. A text is read as "true"/"false" for a boolean (anything
    // else fails) and as 0 for a number; integers round half to even and fail
    // with ValueError::Overflow out of range.
    Checked<bool> ToBool() const;
    double ToDouble() const;
    Checked<std::int32_t> ToInt32() const;
    Checked<std::int64_t> ToInt64() const;

    // Both texts: == is ordinal equality, > and < are false, >= and <= are
    // equality. Otherwise the FloatValues compare.
    friend bool operator==(const ChallengeConditionValue& a, const ChallengeConditionValue& b);
    friend bool operator>(const ChallengeConditionValue& a, const ChallengeConditionValue& b);
    friend bool operator<(const ChallengeConditionValue& a, const ChallengeConditionValue& b);
    friend bool operator>=(const ChallengeConditionValue& a, const ChallengeConditionValue& b);
    friend bool operator<=(const ChallengeConditionValue& a, const ChallengeConditionValue& b);
    // Texts concatenate; a text and a number give the left operand; numbers add.
    friend ChallengeConditionValue operator+(const ChallengeConditionValue& a, const ChallengeConditionValue& b);
    // Texts: the left with every occurrence of the right removed (an empty
    // right removes nothing); otherwise the FloatValues subtract.
    friend ChallengeConditionValue operator-(const ChallengeConditionValue& a, const ChallengeConditionValue& b);

private:
    std::variant<float, std::string> value_;
};

// A value that may be missing.
using ConditionValue = std::optional<ChallengeConditionValue>;

// The operators where either side may be missing. Missing equals only
// missing; + and - with a missing side give the left side; an ordering with
// a missing side is false (a missing value is unequal to, and so neither
// above nor below, any present one).
namespace ConditionValues {
bool Equal(const ConditionValue& a, const ConditionValue& b);
bool NotEqual(const ConditionValue& a, const ConditionValue& b);
bool Greater(const ConditionValue& a, const ConditionValue& b);
bool Less(const ConditionValue& a, const ConditionValue& b);
bool GreaterOrEqual(const ConditionValue& a, const ConditionValue& b);
bool LessOrEqual(const ConditionValue& a, const ConditionValue& b);
ConditionValue Add(const ConditionValue& a, const ConditionValue& b);
ConditionValue Subtract(const ConditionValue& a, const ConditionValue& b);
// The text form; a missing value is the empty text.
std::string ToString(const ConditionValue& value);
}  // namespace ConditionValues

}  // namespace Orvel::Challenges
