#include "missions/challenges/GenericChallengeCondition.h"

namespace Orvel::Challenges::GenericConditionOps {

namespace {

using Op = ChallengeConditionOperator;
namespace V = ConditionValues;

// What a missing side stands for beside a present one.
ConditionValue EmptyLike(const ChallengeConditionValue& other)
{
    return other.IsString() ? ChallengeConditionValue(std::string()) : ChallengeConditionValue(0.0f);
}

float Ratio(const ConditionValue& calculated, const ConditionValue& expected) { return Divide(calculated, expected); }
float InverseRatio(const ConditionValue& calculated, const ConditionValue& expected)
{
    // The sides swap because a lower value is better here: with 10 expected, a calculated 20 gives
    // 10 / 20 = 0.5. Nothing is capped, so a calculated 5 gives 2.
    return Divide(expected, calculated);
}

}  // namespace

const Table::CompareTable& CompareTable()
{
    static const Table::CompareTable table = {
        {std::string(Op::Equal), &V::Equal},
        {std::string(Op::NotEqual), &V::NotEqual},
        {std::string(Op::GreaterThan), &V::Greater},
        {std::string(Op::GreaterThanEqual), &V::GreaterOrEqual},
        {std::string(Op::LesserThan), &V::Less},
        {std::string(Op::LesserThanEqual), &V::LessOrEqual},
    };
    return table;
}

const Table::FractionTable& FractionTable()
{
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

ConditionValue SUM(const ConditionValue& a, const ConditionValue& b)
{
    if (!a && !b) {
        return std::nullopt;
    }
    // At least one side is present after the return above, so the side handed to EmptyLike can be
    // dereferenced. A missing left beside 5 becomes 0.
    const ChallengeConditionValue left = a ? *a : *EmptyLike(*b);
    const ChallengeConditionValue right = b ? *b : *EmptyLike(*a);
    if (left.IsString() != right.IsString()) {
        return ChallengeConditionValue(0.0f);
    }
    return left + right;
}

ConditionValue DIFF(const ConditionValue& a, const ConditionValue& b)
{
    if (!a && !b) {
        return std::nullopt;
    }
    const ChallengeConditionValue left = a ? *a : *EmptyLike(*b);
    const ChallengeConditionValue right = b ? *b : *EmptyLike(*a);
    if (left.IsString() != right.IsString()) {
        return ChallengeConditionValue(0.0f);
    }
    return left - right;
}

float Divide(const ConditionValue& numerator, const ConditionValue& denominator)
{
    // The kinds are tested before FloatValue is read, and a zero denominator stops here instead of
    // giving infinity or NaN.
    if (!numerator || !denominator || numerator->IsString() || denominator->IsString() ||
        denominator->FloatValue() == 0.0f) {
        return 0.0f;
    }
    return numerator->FloatValue() / denominator->FloatValue();
}

ConditionValue ExpectedValue(const Orvel::Core::BaseModel& condition)
{
    const Engine::Json* raw = condition.Item(Schema::ChallengeInfo::ConditionFields::Value);
    if (!raw) {
        return ChallengeConditionValue(0.0f);
    }
    auto value = ChallengeConditionValue::Get(*raw);
    // A value that cannot be converted becomes missing rather than 0, and Divide then reads it as
    // no progress.
    return value ? ConditionValue(std::move(value.value)) : std::nullopt;
}

}  // namespace Orvel::Challenges::GenericConditionOps
