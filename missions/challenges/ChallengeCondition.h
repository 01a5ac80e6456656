#pragma once
// The purely numeric condition: every statistic and the expected value are
// single-precision numbers, and the progress text takes numeric format
// patterns ("{0:0}"). Only a statistic that already is a fraction-typed JSON
// number reads; anything else (an integer included) reads as 0. The game
// builds none of these, but its empty document seeds new challenge
// templates. Main thread; nothing throws.

#include "missions/challenges/ChallengeConditionBase.h"

#include <memory>

namespace Orvel::Challenges {

namespace NumericConditionOps {
using Table = ConditionTables<float>;
const Table::CompareTable& CompareTable();
const Table::FractionTable& FractionTable();
float Sum(const float& a, const float& b);
float Difference(const float& a, const float& b);
// 0 when the denominator is 0.
float Divide(float numerator, float denominator);
// The text form of "val" read as a number; 0 when it is missing or not one.
float ExpectedValue(const Orvel::Core::BaseModel& condition);
Checked<float> Cast(const Engine::Json& raw);
}  // namespace NumericConditionOps

template <class T>
class ChallengeCondition : public ChallengeConditionBase<T, float> {
    using Base = ChallengeConditionBase<T, float>;

public:
    ChallengeCondition(T* parent, Orvel::Core::DocRef doc) : Base(parent, std::move(doc)) {}

    static std::shared_ptr<ChallengeCondition> GetChallengeCondition(Orvel::Core::DocRef doc, T* parent)
    {
        return std::make_shared<ChallengeCondition>(parent, std::move(doc));
    }
    static Engine::Json GetEmptyChallengeDoc() { return EmptyChallengeConditionDoc(); }

    float ValueExpected() const override { return NumericConditionOps::ExpectedValue(*this); }
    const typename Base::CompareTable* CompareFunctions() const override
    {
        return &NumericConditionOps::CompareTable();
    }
    const typename Base::FractionTable* CalculatePercentageFunctions() const override
    {
        return &NumericConditionOps::FractionTable();
    }
    typename Base::CombineFunction PropertySumFunction() const override { return &NumericConditionOps::Sum; }
    typename Base::CombineFunction PropertyDiffFunction() const override { return &NumericConditionOps::Difference; }
    Checked<float> Cast(const Engine::Json& raw) const override { return NumericConditionOps::Cast(raw); }

protected:
    std::string FormatValue(const float& value, std::string_view pattern) const override
    {
        return ConditionText::FormatNumber(value, pattern);
    }
};

}  // namespace Orvel::Challenges
