/*
 * Turns a slot's difficulty into one concrete reward item. A request goes through
 * GetNextPickupForLocation to the difficulty's prepared field; SetRewardItemForLocation refills
 * that field by asking the location for a table and passing on only the table's type, by which the
 * table is looked up again and drawn from. The draw yields an id, which is then matched to an
 * item. Locations choose tables with a generator of their own, so the two draws do not disturb
 * each other.
 */
#include "world/PickupConfigManager.h"

#include "world/PickupDraw.h"
#include "world/PickupLocationManager.h"
#include "world/RewardRandom.h"

#include "framework/util/RandomConcerns.h"
#include "platform/engine/Debug.h"

#include <algorithm>
#include <string>

namespace {

RewardRandom& Rewards()
{
    // Never destroyed, as the boxes' generator is not.
    static RewardRandom* rewards = new RewardRandom(Orvel::RandomConcerns::PickupRewards);
    return *rewards;
}

// Weight i belongs to bucket i; CalculateReward uses the index that PickupDraw returns directly on
// the bucket list.
std::vector<float> Weights(const std::vector<PickupConfig::Bucket>& buckets)
{
    std::vector<float> weights;
    weights.reserve(buckets.size());
    for (const auto& bucket : buckets) {
        weights.push_back(bucket->Probability());
    }
    return weights;
}

}  // namespace

// ---------------------------------------------------------------- PickupConfig

std::string PickupConfig::CalculateReward() const
{
    // Held for the whole draw, so the weights, the chosen index and the bucket asked for an id all
    // refer to one list.
    const auto valid = ValidBuckets();
    if (valid.empty()) {
        return {};
    }
    const auto weights = Weights(valid);
    float total = 0.0f;
    for (float w : weights) {
        total += w;
    }
    const float r = GetRandomNumber(0.0f, total);
    // With weights 2, 3 and 5 and r = 4, the shares are [0, 2), [2, 5) and [5, 10), so the second
    // bucket is chosen. If all weights are 0 no share holds r, and the fallback below takes the
    // first bucket.
    std::optional<std::size_t> chosen = PickupDraw::Walk(weights, r);
    std::string id = chosen ? valid[*chosen]->GetRewardId(Rewards()) : "";
    if (id.empty()) {
        // Among the valid buckets only: an emptied bucket of the same weight
        // would give no id and cost the slot its reward.
        chosen = PickupDraw::FirstOfMax(weights);
        id = chosen ? valid[*chosen]->GetRewardId(Rewards()) : "";
    }
    return id;
}

std::string PickupConfig::ToString() const
{
    return "[PickupConfig: Id=" + Id().value_or("") + ", Type=" + Type().value_or("") +
           ", Buckets=" + std::to_string(Buckets().size()) + ", ValidBuckets=" + std::to_string(ValidBuckets().size()) +
           ", RewardItems=" + std::to_string(RewardItems().size()) + "]";
}

float PickupConfig::GetRandomNumber(float minimum, float maximum) { return Rewards().Between(minimum, maximum); }

std::int32_t PickupConfig::GetRandomNumber(std::int32_t minimum, std::int32_t maximum)
{
    return Rewards().Between(minimum, maximum);
}

// Affects later draws only: rewards already prepared stay as drawn. The choice of table is seeded
// separately, by PickupLocation::SeedRandom.
void PickupConfig::SeedRandom(std::uint32_t seed) { Rewards().Seed(seed); }

// ---------------------------------------------------------------- PickupConfigManager

void PickupConfigManager::PostLoad()
{
    if (!Items()) {
        Engine::Debug::LogError("[PickupConfigManager] no pickup configurations: pickup slots stay empty");
    }
}

PickupConfigManager::Item PickupConfigManager::GetPickupForLocation(std::string_view type)
{
    return Instance()->GetNextPickupForLocation(type);
}

std::shared_ptr<PickupConfig> PickupConfigManager::GetConfigByType(std::string_view type)
{
    if (const auto list = Instance()->Items()) {
        for (const auto& config : *list) {
            if (config->Type() == type) {
                return config;
            }
        }
    }
    return nullptr;
}

PickupConfigManager::Item PickupConfigManager::GetSpinRewardItemById(std::string_view id)
{
    for (const auto& item : Instance()->AllRewardItems()) {
        if (item->Id() == id) {
            return item;
        }
    }
    return nullptr;
}

PickupConfigManager::Item PickupConfigManager::CalculatePickupForSpinType(std::string_view configType)
{
    const auto config = GetConfigByType(configType);
    const std::string id = config ? config->CalculateReward() : "";
    if (id.empty()) {
        return GetSpinRewardItemById(FALLBACK_PICKUP_ID);
    }
    // A non-empty id implies that config was found, so the pointer is not null here.
    for (const auto& item : config->RewardItems()) {
        if (item->Id() == id) {
            return item;
        }
    }
    return nullptr;
}

// Gives the address of the field, so callers can both read the prepared reward and replace it;
// null marks an unknown difficulty.
PickupConfigManager::Item* PickupConfigManager::PreparedFor(std::string_view type)
{
    if (type == PickupLocationTypes::Easy) {
        return &EasyRewardItem;
    }
    if (type == PickupLocationTypes::Medium) {
        return &MediumRewardItem;
    }
    if (type == PickupLocationTypes::Hard) {
        return &HardRewardItem;
    }
    return nullptr;
}

void PickupConfigManager::SetRewardItemForLocation(std::string_view type)
{
    Item* prepared = PreparedFor(type);
    if (!prepared) {
        return;
    }
    const auto location = PickupLocationManager::GetPickupLocation(type);
    const auto config = location ? location->CalculatedPickupConfig() : nullptr;
    *prepared = CalculatePickupForSpinType(config ? config->Type().value_or("") : "");
}

PickupConfigManager::Item PickupConfigManager::GetNextPickupForLocation(std::string_view type)
{
    Item* prepared = PreparedFor(type);
    if (!prepared) {
        return nullptr;
    }
    // True on the first request, which therefore draws twice: A to return now and B to keep. The
    // second request returns B and draws C.
    if (!*prepared) {
        SetRewardItemForLocation(type);
    }
    // Copied before the refill, which overwrites the field that prepared points to.
    Item taken = *prepared;
    SetRewardItemForLocation(type);
    if (!taken) {
        Engine::Debug::LogError("[PickupConfigManager] no reward for a " + std::string(type) + " pickup slot");
    }
    return taken;
}

std::vector<PickupConfigManager::Item> PickupConfigManager::AllRewardItems()
{
    // Without items the view stays empty and the items are tried again on
    // the next use, as Items() does.
    const ItemListPtr list = Items();
    auto view = allItems_.load(std::memory_order_acquire);
    // A view is current only if it was built from the very list Items() gives now. Two threads may
    // both build one; the later store wins, and each returns the view it built.
    if (!view || view->source != list) {
        auto fresh = std::make_shared<RewardView>();
        fresh->source = list;
        if (list) {
            for (const auto& config : *list) {
                const auto& items = config->RewardItems();
                fresh->items.insert(fresh->items.end(), items.begin(), items.end());
            }
        }
        allItems_.store(fresh, std::memory_order_release);
        view = std::move(fresh);
    }
    return view->items;
}
