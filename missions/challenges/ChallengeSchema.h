/*
 * Gives the code that writes challenge documents and the code that reads them one spelling for
 * each key and operator name. The strings are the stored form, so changing one stops existing
 * documents from matching, while renaming a constant does not affect them.
 */
#pragma once
// The keys of challenge and condition documents and the operator names a
// condition may carry. Documents come from configuration and saves; the
// names are compared exactly unless the reader says otherwise.

#include <array>
#include <string_view>

namespace Orvel::Challenges::Schema {

struct ChallengeInfo {
    static constexpr std::string_view Id = "id";
    static constexpr std::string_view Name = "nm";
    static constexpr std::string_view Description = "dc";
    static constexpr std::string_view Image = "img";
    static constexpr std::string_view SortId = "sort";
    static constexpr std::string_view IsComplete = "ic";
    static constexpr std::string_view IsRewarded = "ir";
    static constexpr std::string_view Data = "data";
    static constexpr std::string_view Conditions = "cond";
    static constexpr std::string_view Rewards = "rwd";
    static constexpr std::string_view Code = "code";
    // ChallengeConditionBase writes a condition's own fraction under this key too, inside the
    // condition object, which is why ConditionFields has no counterpart.
    static constexpr std::string_view CompletionPercentage = "cp";

    struct ConditionFields {
        static constexpr std::string_view UpdateText = "ut";
        static constexpr std::string_view Sequence = "seq";
        static constexpr std::string_view Properties = "prop";
        static constexpr std::string_view PropertyOperator = "prop_op";
        static constexpr std::string_view Operator = "op";
        static constexpr std::string_view Value = "val";
    };
};

}  // namespace Orvel::Challenges::Schema

namespace Orvel::Challenges {

// A condition looks its operator up by exact text, so "GTE" finds no entry and the test is false
// with fraction 0.
struct ChallengeConditionOperator {
    static constexpr std::string_view Equal = "eq";
    static constexpr std::string_view NotEqual = "ne";
    static constexpr std::string_view GreaterThan = "gt";
    static constexpr std::string_view GreaterThanEqual = "gte";
    static constexpr std::string_view LesserThan = "lt";
    static constexpr std::string_view LesserThanEqual = "lte";
    // The list is kept by hand and its size is written out, so a new name needs both changed.
    static constexpr std::array<std::string_view, 6> OPERATORS = {
        Equal, NotEqual, GreaterThan, GreaterThanEqual, LesserThan, LesserThanEqual};
};

// The condition lower-cases its stored operator before comparing, so "SUM" works; names here must
// stay lower case or they would never match.
struct ChallengeConditionPropertyOperator {
    static constexpr std::string_view Sum = "sum";
    static constexpr std::string_view Difference = "diff";
    static constexpr std::array<std::string_view, 2> OPERATORS = {Sum, Difference};
};

}  // namespace Orvel::Challenges
