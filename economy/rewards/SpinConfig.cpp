/*
 * Draws a reward id by weight from the buckets valid at that moment, turning to the heaviest
 * weight when the draw yields no id, and finds the item that belongs to an id.
 */
#include "economy/rewards/SpinConfig.h"

#include <algorithm>

std::optional<std::string> SpinConfig::CalculateReward() const
{
    const auto valid = ValidBuckets();
    float total = 0.0f;
    float heaviest = 0.0f;
    for (const auto& bucket : valid) {
        total += bucket->Probability();
        heaviest = std::max(heaviest, bucket->Probability());
    }
    const float r = GetRandomNumber(0.0f, total);
    float sum = 0.0f;
    for (const auto& bucket : valid) {
        const float weight = bucket->Probability();
        // Each bucket owns the span from sum up to, but not including, sum + weight: with weights
        // 5, 3 and 2, an r of 6 lands in the second, which owns 5 to 8. A weight of 0 owns
        // nothing, so with a total of 0 no bucket is hit here.
        if (sum <= r && r < sum + weight) {
            const std::string id = bucket->GetRewardId();
            if (!id.empty()) {
                return id;
            }
            break;
        }
        sum += weight;
    }
    // The heaviest bucket is searched among all of them, valid or not: an
    // emptied one of the same weight that comes first gives nothing.
    for (const auto& bucket : Buckets()) {
        // Exact comparison works because heaviest is a bucket's own weight, copied without
        // arithmetic; with no valid bucket it is still 0 and matches only a bucket of weight 0.
        if (bucket->Probability() == heaviest) {
            std::string id = bucket->GetRewardId();
            return id.empty() ? std::nullopt : std::optional<std::string>(std::move(id));
        }
    }
    return std::nullopt;
}

SpinConfig::Item SpinConfig::FirstItemWithId(std::string_view id) const
{
    for (const auto& item : RewardItems()) {
        if (item->Id() == id) {
            return item;
        }
    }
    return nullptr;
}

std::string SpinConfig::ToString() const
{
    return "[SpinConfig: Id=" + Id().value_or("") + ", Type=" + Type().value_or("") +
           ", StartSpin=" + std::to_string(StartSpin()) + ", EndSpin=" + std::to_string(EndSpin()) +
           ", Buckets=" + std::to_string(Buckets().size()) + ", ValidBuckets=" + std::to_string(ValidBuckets().size()) +
           "]";
}
