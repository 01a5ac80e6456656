/*
 * Judges a challenge by its conditions and derives its progress from them. UpdateStatus passes the
 * statistics reader to the conditions, and the two percentage methods average the fractions those
 * conditions then report. Data values live in a JSON object created on first use, and only a real
 * change to one marks the record dirty.
 */
#include "missions/challenges/Challenge.h"

#include <algorithm>

namespace Orvel::Challenges {

namespace {

// "Same kind" treats signed and unsigned integers alike (a parsed 3 and a
// written 3 are the same value) but keeps integers apart from fractions.
bool SameValue(const Engine::Json& a, const Engine::Json& b)
{
    const auto kind = [](const Engine::Json& v) {
        return v.is_number_unsigned() ? Engine::Json::value_t::number_integer : v.type();
    };
    // JSON equality alone calls 3 and 3.0 equal, so the kinds must match too.
    return kind(a) == kind(b) && a == b;
}

}  // namespace

Challenge::Challenge(Orvel::Core::DocRef doc)
    : ChallengeBase(std::move(doc), [](Orvel::Core::DocRef element, Challenge* parent) {
          return GenericChallengeCondition<Challenge>::GetChallengeCondition(std::move(element), parent);
      })
{
}

bool Challenge::UpdateStatus(const StatsReader& stats)
{
    // Dropped before the early return, so a restored fraction goes even when there is nothing to
    // judge.
    restoredCompletionPercentage_ = -1.0f;
    const ConditionList* conditions = Conditions();
    if (!conditions) {
        return false;
    }
    // Stays true for an empty list, which therefore completes; a null condition counts as not
    // holding.
    bool all = true;
    for (const auto& condition : *conditions) {
        // Every condition is judged so each one's fraction stays current.
        const bool holds = condition && condition->UpdateCondition(stats);
        all = all && holds;
    }
    // SetIsComplete marks the record dirty on every write, so an already complete challenge is
    // left alone.
    if (all && !IsComplete()) {
        SetIsComplete(true);
    }
    return all;
}

float Challenge::CompletionPercentage() const
{
    if (IsComplete() || IsRewarded()) {
        return 1.0f;
    }
    const ConditionList* conditions = Conditions();
    float sum = 0.0f;
    std::size_t n = 0;
    if (conditions) {
        n = conditions->size();
        for (const auto& condition : *conditions) {
            sum += condition ? condition->CompletionPercentage() : 0.0f;
        }
    }
    // Null conditions add 0 but still count: fractions 1, 0.5 and a null give 1.5 / 3 = 0.5. The
    // floor of 1 keeps an empty list from dividing by zero.
    const float mean = sum / static_cast<float>(std::max<std::size_t>(n, 1));
    if (mean != 0.0f) {
        return mean;
    }
    return restoredCompletionPercentage_ != -1.0f ? restoredCompletionPercentage_ : 0.0f;
}

float Challenge::LastCompletionPercentage() const
{
    if (IsComplete() || IsRewarded()) {
        return 1.0f;
    }
    const ConditionList* conditions = Conditions();
    float sum = 0.0f;
    std::size_t n = 0;
    if (conditions) {
        n = conditions->size();
        for (const auto& condition : *conditions) {
            sum += condition ? condition->LastCompletionPercentage() : 0.0f;
        }
    }
    return sum / static_cast<float>(std::max<std::size_t>(n, 1));
}

Engine::Json* Challenge::Data()
{
    if (!data_) {
        data_ = Engine::Json::object();
    }
    return &*data_;
}

std::optional<Engine::Json> Challenge::GetDataValue(std::string_view key)
{
    const Engine::Json* data = Data();
    if (!data || !data->is_object()) {
        return std::nullopt;
    }
    const auto it = data->find(key);
    if (it == data->end()) {
        return std::nullopt;
    }
    return *it;
}

void Challenge::SetDataValue(std::string_view key, Engine::Json value)
{
    Engine::Json* data = Data();
    if (!data || !data->is_object()) {
        return;
    }
    const auto it = data->find(key);
    // Storing an equal value again returns here, so it does not make the record dirty.
    if (it != data->end() && SameValue(*it, value)) {
        return;
    }
    SetIsDirty(true);
    (*data)[std::string(key)] = std::move(value);
}

}  // namespace Orvel::Challenges
