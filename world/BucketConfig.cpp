/*
 * Parses the buckets on first use, flattens their items from that cached list, and filters it
 * again for each question about validity or probability. The totals therefore cover only buckets
 * that can be drawn at the time of the call.
 */
#include "world/BucketConfig.h"

#include <algorithm>

const std::vector<BucketConfig::Bucket>& BucketConfig::Buckets() const
{
    if (!buckets_) {
        auto list = GetModelListFromArray(BucketConfigJSONFields::Buckets, [](Orvel::Core::DocRef doc) {
            return std::make_shared<SpinRewardBucket>(std::move(doc));
        });
        // A missing list is kept as an empty one, so the lookup is not repeated.
        buckets_ = list ? std::move(*list) : std::vector<Bucket>{};
    }
    return *buckets_;
}

const std::vector<BucketConfig::Item>& BucketConfig::RewardItems() const
{
    if (!items_) {
        items_.emplace();
        for (const auto& bucket : Buckets()) {
            const auto& items = bucket->RewardItems();
            // Copies shared pointers, so both lists refer to the same item objects.
            items_->insert(items_->end(), items.begin(), items.end());
        }
    }
    return *items_;
}

std::vector<BucketConfig::Bucket> BucketConfig::ValidBuckets() const
{
    std::vector<Bucket> out;
    for (const auto& bucket : Buckets()) {
        if (bucket->IsValid()) {
            out.push_back(bucket);
        }
    }
    return out;
}

float BucketConfig::TotalProbability() const
{
    float total = 0.0f;
    for (const auto& bucket : ValidBuckets()) {
        total += bucket->Probability();
    }
    return total;
}

float BucketConfig::MaxProbability() const
{
    // Valid buckets of 10 and 30 give a maximum of 30 and a total of 40; with none valid, both are
    // 0.
    float best = 0.0f;
    for (const auto& bucket : ValidBuckets()) {
        best = std::max(best, bucket->Probability());
    }
    return best;
}

float BucketConfig::GetRandomNumber(float minimum, float maximum) { return SpinRandom::Between(minimum, maximum); }

std::int32_t BucketConfig::GetRandomNumber(std::int32_t minimum, std::int32_t maximum)
{
    return SpinRandom::Between(minimum, maximum);
}
