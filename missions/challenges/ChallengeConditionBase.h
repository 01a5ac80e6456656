#pragma once
// One test of a challenge: reads named statistics through a reader the
// caller gives, folds them into one calculated value, compares it with the
// expected "val" and writes how close it is ("cp", at most 1) into the very
// condition object of the challenge document, so the fraction is saved with
// the challenge. Two or more statistics fold left to right from the first:
// "sum" gives a + b + ..., "diff" gives a - b - ....
// Main thread. Nothing throws: an unreadable statistic counts as the empty
// value, an unknown operator makes the test false with fraction 0.

#include "framework/core/BaseModel.h"
#include "framework/util/Checked.h"
#include "missions/challenges/ChallengeSchema.h"
#include "missions/challenges/ConditionText.h"
#include "platform/json/Json.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Orvel::Challenges {

// {"prop": [""], "prop_op": "sum", "op": "eq", "val": 0}: the condition that
// templates of new challenge documents start with. A new object each call.
Engine::Json EmptyChallengeConditionDoc();

// The shapes of a condition's operator tables and combine rules.
template <class TValue>
struct ConditionTables {
    using CompareFunction = bool (*)(const TValue& calculated, const TValue& expected);
    using FractionFunction = float (*)(const TValue& calculated, const TValue& expected);
    using CombineFunction = TValue (*)(const TValue& a, const TValue& b);
    using CompareTable = std::map<std::string, CompareFunction, std::less<>>;
    using FractionTable = std::map<std::string, FractionFunction, std::less<>>;
};

template <class TParent, class TValue>
class ChallengeConditionBase : public Orvel::Core::BaseModel {
public:
    using Value = TValue;
    // A statistic by name as the game keeps it (MissionStats' JSON values;
    // null means the reader has none).
    using StatsReader = std::function<Engine::Json(std::string_view)>;
    // A statistic already in this condition's value type.
    using ValueReader = std::function<TValue(std::string_view)>;
    using CompareFunction = typename ConditionTables<TValue>::CompareFunction;
    using FractionFunction = typename ConditionTables<TValue>::FractionFunction;
    using CombineFunction = typename ConditionTables<TValue>::CombineFunction;
    using CompareTable = typename ConditionTables<TValue>::CompareTable;
    using FractionTable = typename ConditionTables<TValue>::FractionTable;

    ChallengeConditionBase(TParent* parent, Orvel::Core::DocRef doc) : BaseModel(std::move(doc)), parent_(parent) {}

    // The owning challenge; it owns this condition, so it outlives it.
    TParent* Parent() const { return parent_; }
    // Empty (missing, or 0 for numbers) until the first update.
    const TValue& LastCalculatedValue() const { return lastCalculatedValue_; }
    bool IsValid() const { return isValid_; }

    std::vector<std::string> Properties() const { return GetStringList(Fields::Properties); }
    std::optional<std::string> PropertyOperator() const { return GetString(Fields::PropertyOperator); }
    std::optional<std::string> Operator() const { return GetString(Fields::Operator); }
    std::string ValueExpectedAsStr() const { return GetAsString(Fields::Value).value_or(""); }
    int Sequence() const { return GetInt(Fields::Sequence); }
    std::optional<std::string> UpdateTextFormat() const { return GetString(Fields::UpdateText); }

    // "ut" (or "{0}/{1}" when it is missing or empty) over the calculated
    // and the expected value.
    std::string UpdateText() const
    {
        auto format = UpdateTextFormat().value_or("");
        if (format.empty()) {
            format = "{0}/{1}";
        }
        const TValue calculated = lastCalculatedValue_;
        const TValue expected = ValueExpected();
        return ConditionText::Format(format, [&](int index, std::string_view pattern) -> std::string {
            if (index == 0) {
                return FormatValue(calculated, pattern);
            }
            if (index == 1) {
                return FormatValue(expected, pattern);
            }
            return {};
        });
    }

    float CompletionPercentage() const { return GetFloat(Schema::ChallengeInfo::CompletionPercentage); }
    void SetCompletionPercentage(float fraction)
    {
        lastCompletionPercentage_ = CompletionPercentage();
        Set(Schema::ChallengeInfo::CompletionPercentage, fraction);
    }
    // The fraction from before the latest update; before any update, the one
    // current at the first reading.
    float LastCompletionPercentage() const
    {
        if (lastCompletionPercentage_ == -1.0f) {
            lastCompletionPercentage_ = CompletionPercentage();
        }
        return lastCompletionPercentage_;
    }

    // Evaluates against the game's statistics; returns IsValid.
    bool UpdateCondition(const StatsReader& stats)
    {
        return UpdateConditionWith([this, &stats](std::string_view name) -> TValue {
            if (!stats) {
                return TValue{};
            }
            auto value = Cast(stats(name));
            return value ? std::move(value.value) : TValue{};
        });
    }

    bool UpdateConditionWith(const ValueReader& reader)
    {
        lastCalculatedValue_ = FetchPropertyValue(reader, Properties(), PropertyOperator());
        const auto op = Operator().value_or("");
        const TValue expected = ValueExpected();
        isValid_ = CompareValues(lastCalculatedValue_, expected, op);
        SetCompletionPercentage(isValid_ ? 1.0f : CalculateCompletionPercentage(lastCalculatedValue_, expected, op));
        return isValid_;
    }

    virtual TValue ValueExpected() const = 0;
    virtual const CompareTable* CompareFunctions() const = 0;
    virtual const FractionTable* CalculatePercentageFunctions() const = 0;
    virtual CombineFunction PropertySumFunction() const = 0;
    virtual CombineFunction PropertyDiffFunction() const = 0;
    // One raw statistic as a value; a failure counts as the empty value.
    virtual Checked<TValue> Cast(const Engine::Json& raw) const = 0;

    virtual TValue FetchPropertyValue(const ValueReader& reader, const std::vector<std::string>& properties,
                                      const std::optional<std::string>& propertyOperator) const
    {
        if (properties.empty()) {
            return TValue{};
        }
        TValue value = Read(reader, properties.front());
        if (properties.size() == 1) {
            return value;
        }
        const std::string op = Lower(propertyOperator.value_or(""));
        for (std::size_t i = 1; i < properties.size(); ++i) {
            value = FoldPropertyValue(value, properties[i], op, reader);
        }
        return value;
    }

    virtual bool CompareValues(const TValue& calculated, const TValue& expected, std::string_view op) const
    {
        const CompareTable* table = CompareFunctions();
        if (!table) {
            return false;
        }
        const auto it = table->find(op);
        return it != table->end() && it->second(calculated, expected);
    }

    // At most 1; a negative ratio stays negative.
    virtual float CalculateCompletionPercentage(const TValue& calculated, const TValue& expected,
                                                std::string_view op) const
    {
        const FractionTable* table = CalculatePercentageFunctions();
        if (!table) {
            return 0.0f;
        }
        const auto it = table->find(op);
        if (it == table->end()) {
            return 0.0f;
        }
        return std::min(it->second(calculated, expected), 1.0f);
    }

    std::string ToString() const override
    {
        std::string names;
        for (const auto& name : Properties()) {
            if (!names.empty()) {
                names += ",";
            }
            names += name;
        }
        return "[ChallengeCondition: Properties=" + names + ", PropertyOperator=" + PropertyOperator().value_or("") +
               ", Operator=" + Operator().value_or("") + ", ValueExpected=" + FormatValue(ValueExpected(), "") + "]";
    }

protected:
    using Fields = Schema::ChallengeInfo::ConditionFields;

    void SetParent(TParent* parent) { parent_ = parent; }

    // One fold step: the statistic is read before the operator is looked at,
    // so a reader sees every name even under an unknown operator.
    virtual TValue FoldPropertyValue(const TValue& current, std::string_view property, std::string_view op,
                                     const ValueReader& reader) const
    {
        const TValue value = Read(reader, property);
        if (op == ChallengeConditionPropertyOperator::Sum) {
            return PropertySumFunction()(current, value);
        }
        if (op == ChallengeConditionPropertyOperator::Difference) {
            return PropertyDiffFunction()(current, value);
        }
        return TValue{};
    }

    // A value's text in the progress text, under the item's format pattern.
    virtual std::string FormatValue(const TValue& value, std::string_view pattern) const = 0;

private:
    static TValue Read(const ValueReader& reader, std::string_view name) { return reader ? reader(name) : TValue{}; }
    static std::string Lower(std::string text)
    {
        std::transform(text.begin(), text.end(), text.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return text;
    }

    TParent* parent_ = nullptr;
    TValue lastCalculatedValue_{};
    bool isValid_ = false;
    // -1 until latched from "cp".
    mutable float lastCompletionPercentage_ = -1.0f;
};

}  // namespace Orvel::Challenges
