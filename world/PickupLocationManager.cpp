/*
 * Chooses which reward table a slot difficulty draws from. GetPickupLocation finds the location,
 * whose buckets each pair a weight with a table type; CalculatedPickupConfig draws a bucket and
 * has PickupConfigManager resolve the type to a table.
 */
#include "world/PickupLocationManager.h"

#include "world/PickupConfigManager.h"
#include "world/PickupDraw.h"
#include "world/RewardRandom.h"

#include "framework/util/RandomConcerns.h"

#include <algorithm>
#include <numeric>

namespace {

RewardRandom& Random()
{
    static RewardRandom* random = new RewardRandom(Orvel::RandomConcerns::PickupLocations);
    return *random;
}

// Wide, so that a server copy with huge weights cannot wrap the sums.
std::vector<std::int64_t> Weights(const std::vector<std::shared_ptr<PickupBucket>>& buckets)
{
    std::vector<std::int64_t> weights;
    weights.reserve(buckets.size());
    for (const auto& bucket : buckets) {
        weights.push_back(bucket->Probability());
    }
    return weights;
}

}  // namespace

// Clamping keeps the running sums of the draw from falling: a weight of -3 becomes 0, a share that
// no number can hit.
std::int32_t PickupBucket::Probability() const
{
    return std::max(0, GetInt(PickupLocationJSONFieldNames::Probability));
}

const std::vector<std::shared_ptr<PickupBucket>>& PickupLocation::Buckets() const
{
    // A missing array is kept as an empty list, so it is not read again on each call.
    if (!buckets_) {
        auto list = GetModelListFromArray(PickupLocationJSONFieldNames::Buckets, [](Orvel::Core::DocRef doc) {
            return std::make_shared<PickupBucket>(std::move(doc));
        });
        buckets_ = list ? std::move(*list) : std::vector<std::shared_ptr<PickupBucket>>{};
    }
    return *buckets_;
}

std::int32_t PickupLocation::TotalProbability() const
{
    const auto weights = Weights(Buckets());
    const std::int64_t total = std::accumulate(weights.begin(), weights.end(), std::int64_t{0});
    // Capped because the draw takes 32-bit bounds: 4,000,000,000 becomes 2,147,483,647 instead of
    // wrapping to a negative number.
    return static_cast<std::int32_t>(std::min<std::int64_t>(total, INT32_MAX));
}

std::int32_t PickupLocation::MaxProbability() const
{
    const auto weights = Weights(Buckets());
    return weights.empty() ? 0 : static_cast<std::int32_t>(*std::max_element(weights.begin(), weights.end()));
}

std::shared_ptr<PickupConfig> PickupLocation::CalculatedPickupConfig() const
{
    const auto& buckets = Buckets();
    if (buckets.empty()) {
        return nullptr;
    }
    const auto weights = Weights(buckets);
    // Weights 1 and 3 give r from 0 to 3: 0 picks the first bucket, 1 to 3 the second.
    const std::int64_t r = GetRandomNumber(0, TotalProbability());
    std::optional<std::size_t> chosen = PickupDraw::Walk(weights, r);
    std::string type = chosen ? buckets[*chosen]->ConfigType().value_or("") : "";
    // Reached when all weights are 0 or the chosen bucket names no type. The bucket of the largest
    // weight then decides, the first one on a tie.
    if (type.empty()) {
        chosen = PickupDraw::FirstOfMax(weights);
        type = chosen ? buckets[*chosen]->ConfigType().value_or("") : "";
    }
    return type.empty() ? nullptr : PickupConfigManager::GetConfigByType(type);
}

float PickupLocation::GetRandomNumber(float min, float max) { return Random().Between(min, max); }

std::int32_t PickupLocation::GetRandomNumber(std::int32_t min, std::int32_t max) { return Random().Between(min, max); }

void PickupLocation::SeedRandom(std::uint32_t seed) { Random().Seed(seed); }

std::shared_ptr<PickupLocation> PickupLocationManager::GetPickupLocation(std::string_view type)
{
    if (const auto list = Instance()->Items()) {
        for (const auto& location : *list) {
            if (location->Type() == type) {
                return location;
            }
        }
    }
    return nullptr;
}
