/*
 * Seeds a condition through the schema constants, the same keys the condition class reads by; "ut"
 * is left out, so its progress text falls back to "{0}/{1}".
 */
#include "missions/challenges/ChallengeConditionBase.h"

namespace Orvel::Challenges {

Engine::Json EmptyChallengeConditionDoc()
{
    using Fields = Schema::ChallengeInfo::ConditionFields;
    Engine::Json doc = Engine::Json::object();
    doc[std::string(Fields::Properties)] = Engine::Json::array({""});
    doc[std::string(Fields::PropertyOperator)] = ChallengeConditionPropertyOperator::Sum;
    doc[std::string(Fields::Operator)] = ChallengeConditionOperator::Equal;
    doc[std::string(Fields::Value)] = 0.0;
    return doc;
}

}  // namespace Orvel::Challenges
