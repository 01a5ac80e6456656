#pragma once
// The condition every challenge of the game uses: values are texts or
// numbers (ChallengeConditionValue), so a goal may count ("gte" 500 coins)
// or spell ("eq" a word). Texts never earn partial progress: a text test
// reads 1 when it holds and 0 otherwise. The operator tables are built once
// and shared by all conditions. Main thread; nothing throws.

#include "missions/challenges/ChallengeConditionBase.h"
#include "missions/challenges/ChallengeConditionValue.h"

#include <memory>

namespace Orvel::Challenges {

// The tables and combine rules shared by every generic condition.
namespace GenericConditionOps {
using Table = ConditionTables<ConditionValue>;
const Table::CompareTable& CompareTable();
const Table::FractionTable& FractionTable();
// A missing side takes the other's empty kind ("" or 0); two texts join
// (SUM) or lose every occurrence of the right text (DIFF); a text and a
// number give 0; numbers add or subtract. Two missing sides stay missing.
ConditionValue SUM(const ConditionValue& a, const ConditionValue& b);
ConditionValue DIFF(const ConditionValue& a, const ConditionValue& b);
// 0 unless both are numbers and the denominator is not 0.
float Divide(const ConditionValue& numerator, const ConditionValue& denominator);
// "val" when present (null reads as 0; a list or object as missing), else 0.
ConditionValue ExpectedValue(const Orvel::Core::BaseModel& condition);
}  // namespace GenericConditionOps

template <class TChallenge>
class GenericChallengeCondition : public ChallengeConditionBase<TChallenge, ConditionValue> {
    using Base = ChallengeConditionBase<TChallenge, ConditionValue>;

public:
    GenericChallengeCondition(TChallenge* parent, Orvel::Core::DocRef doc) : Base(parent, std::move(doc)) {}

    static std::shared_ptr<GenericChallengeCondition> GetChallengeCondition(Orvel::Core::DocRef doc,
                                                                            TChallenge* parent)
    {
        return std::make_shared<GenericChallengeCondition>(parent, std::move(doc));
    }
    static Engine::Json GetEmptyChallengeDoc() { return EmptyChallengeConditionDoc(); }

    ConditionValue ValueExpected() const override { return GenericConditionOps::ExpectedValue(*this); }
    const typename Base::CompareTable* CompareFunctions() const override
    {
        return &GenericConditionOps::CompareTable();
    }
    const typename Base::FractionTable* CalculatePercentageFunctions() const override
    {
        return &GenericConditionOps::FractionTable();
    }
    typename Base::CombineFunction PropertySumFunction() const override { return &GenericConditionOps::SUM; }
    typename Base::CombineFunction PropertyDiffFunction() const override { return &GenericConditionOps::DIFF; }
    Checked<ConditionValue> Cast(const Engine::Json& raw) const override
    {
        auto value = ChallengeConditionValue::Get(raw);
        if (!value) {
            return Checked<ConditionValue>::Fail(value.error);
        }
        return Checked<ConditionValue>::Of(ConditionValue(std::move(value.value)));
    }

protected:
    // Values write their own text whatever the pattern asks; missing is "".
    std::string FormatValue(const ConditionValue& value, std::string_view) const override
    {
        return ConditionValues::ToString(value);
    }
};

}  // namespace Orvel::Challenges
