/*
 * Supplies the float arithmetic behind numeric conditions. Two tables, keyed by the operator's
 * text, give the comparison that decides whether a condition holds and the fraction that shows its
 * progress. Both list the same six operators, so one that can be compared also has a fraction.
 */
#include "missions/challenges/ChallengeCondition.h"

#include "framework/util/InvariantText.h"

namespace Orvel::Challenges::NumericConditionOps {

namespace {

using Op = ChallengeConditionOperator;

bool Eq(const float& a, const float& b) { return a == b; }
bool Ne(const float& a, const float& b) { return a != b; }
bool Gt(const float& a, const float& b) { return a > b; }
bool Gte(const float& a, const float& b) { return a >= b; }
bool Lt(const float& a, const float& b) { return a < b; }
bool Lte(const float& a, const float& b) { return a <= b; }
float Ratio(const float& calculated, const float& expected) { return Divide(calculated, expected); }
float InverseRatio(const float& calculated, const float& expected) { return Divide(expected, calculated); }

}  // namespace

const Table::CompareTable& CompareTable()
{
    static const Table::CompareTable table = {
        {std::string(Op::Equal), &Eq},           {std::string(Op::NotEqual), &Ne},
        {std::string(Op::GreaterThan), &Gt},     {std::string(Op::GreaterThanEqual), &Gte},
        {std::string(Op::LesserThan), &Lt},      {std::string(Op::LesserThanEqual), &Lte},
    };
    return table;
}

const Table::FractionTable& FractionTable()
{
    // The lesser operators turn the ratio over, so progress grows as the value falls: against an
    // expected 10, a calculated 4 gives 0.4 for "greater" and 40 gives 0.25 for "lesser". Nothing
    // is clamped here: 15 against 10 gives 1.5.
    static const Table::FractionTable table = {
        {std::string(Op::Equal), &Ratio},
        {std::string(Op::NotEqual), &Ratio},
        {std::string(Op::GreaterThan), &Ratio},
        {std::string(Op::GreaterThanEqual), &Ratio},
        {std::string(Op::LesserThan), &InverseRatio},
        {std::string(Op::LesserThanEqual), &InverseRatio},
    };
    return table;
}

float Sum(const float& a, const float& b) { return a + b; }
float Difference(const float& a, const float& b) { return a - b; }

// A zero denominator yields 0, which keeps infinity and NaN out of the fractions.
float Divide(float numerator, float denominator) { return denominator == 0.0f ? 0.0f : numerator / denominator; }

float ExpectedValue(const Orvel::Core::BaseModel& condition)
{
    // A missing value becomes empty text, and text that fails to parse counts as 0.
    const auto text = condition.GetAsString(Schema::ChallengeInfo::ConditionFields::Value).value_or("");
    const auto number = InvariantText::ParseSingle(text);
    return number ? number.value : 0.0f;
}

// An integer 3 fails with a type error, while 3.0 passes and is narrowed to float.
Checked<float> Cast(const Engine::Json& raw)
{
    // Only a fraction-typed number is already this variant's value.
    if (raw.is_number_float()) {
        return Checked<float>::Of(static_cast<float>(raw.get<double>()));
    }
    return Checked<float>::Fail(ValueError::Type);
}

}  // namespace Orvel::Challenges::NumericConditionOps
