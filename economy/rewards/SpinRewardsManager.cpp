/*
 * Chooses a spin type's configuration by how many draws that type has had, draws an id from it and
 * turns the id into an item. The counts live in local storage, one key per type. Reward and pickup
 * draws go through CountedDraw, which reads the count, draws, adds one and falls back to a given
 * id when nothing came out. The overload that returns only an id leaves the count alone, while the
 * one that takes a list also fills it with the other items to show around the result.
 */
#include "economy/rewards/SpinRewardsManager.h"

#include "framework/storage/LocalStorage.h"
#include "framework/storage/LocalStorageKeys.h"
#include "framework/util/RandomConcerns.h"
#include "framework/util/Util.h"
#include "platform/engine/Debug.h"
#include "platform/engine/RandomStreams.h"

#include <algorithm>

namespace {

std::string CountKey(std::string_view type)
{
    // The format must contain {0}: without it find returns npos and replace throws
    // std::out_of_range.
    std::string key(LocalStorageKeys::SPIN_TYPE_COUNT_FORMAT);
    key.replace(key.find("{0}"), 3, type);
    return key;
}

// The wheel's shuffles keep a stream of their own, so showing a wheel
// never moves the draws' sequence.
template <class T>
void Shuffle(std::vector<T>& list)
{
    static Engine::SystemRandom& order = Engine::RandomStreams::Of(Orvel::RandomConcerns::BoxOrder);
    list = Orvel::Util::Shuffle(list, order);
}

SpinRewardsManager::Item MadeFallback(std::string_view id)
{
    Engine::Json doc = Engine::Json::object();
    doc[std::string(SpinRewardJSONFields::GameElementId)] = std::string(id);
    doc[std::string(SpinRewardJSONFields::Quantity)] = 1;
    return std::make_shared<SpinRewardItem>(Orvel::Core::DocRef::Make(std::move(doc)));
}

}  // namespace

std::int32_t SpinRewardsManager::GetSpinTypeCount(std::string_view type)
{
    return LocalStorage::Instance().GetIntOrDefault(CountKey(type));
}

void SpinRewardsManager::IncrementSpinTypeCount(std::string_view type)
{
    LocalStorage::Instance().Increment(CountKey(type));
}

// The first configuration of the type whose range holds spinCount wins. Outside every range, the
// one with the highest EndSpin serves: with ranges 0 to 4 and 5 to 9, a count of 12 gets the
// second. Null means that no configuration has this type.
std::shared_ptr<SpinConfig> SpinRewardsManager::GetSpinConfigByType(std::string_view type, std::int32_t spinCount)
{
    const auto list = Instance()->Items();
    if (!list) {
        return nullptr;
    }
    std::shared_ptr<SpinConfig> widest;
    for (const auto& config : *list) {
        if (config->Type() != type) {
            continue;
        }
        if (config->StartSpin() <= spinCount && spinCount <= config->EndSpin()) {
            return config;
        }
        if (!widest || config->EndSpin() > widest->EndSpin()) {
            widest = config;
        }
    }
    return widest;
}

std::shared_ptr<SpinConfig> SpinRewardsManager::GetSpinConfigByType(std::string_view type)
{
    return GetSpinConfigByType(type, GetSpinTypeCount(type));
}

// The list is built on the first call and then reused, even if it came out empty, so the
// configurations must be loaded before anything asks for it. It follows configuration order, which
// decides the item GetSpinRewardItemById returns when an id occurs more than once.
const std::vector<SpinRewardsManager::Item>& SpinRewardsManager::AllRewardItems()
{
    if (!allItems_) {
        allItems_.emplace();
        if (const auto list = Items()) {
            for (const auto& config : *list) {
                const auto& items = config->RewardItems();
                allItems_->insert(allItems_->end(), items.begin(), items.end());
            }
        }
    }
    return *allItems_;
}

SpinRewardsManager::Item SpinRewardsManager::GetSpinRewardItemById(std::string_view itemId)
{
    for (const auto& item : Instance()->AllRewardItems()) {
        if (item->Id() == itemId) {
            return item;
        }
    }
    return nullptr;
}

std::vector<SpinRewardsManager::Item> SpinRewardsManager::GetSpinRewardItemsByIds(const std::vector<std::string>& itemIds)
{
    std::vector<Item> out;
    out.reserve(itemIds.size());
    for (const auto& id : itemIds) {
        // An unknown id adds a null, so the result keeps the length and order of itemIds and
        // callers must check each entry.
        out.push_back(GetSpinRewardItemById(id));
    }
    return out;
}

SpinRewardsManager::Item SpinRewardsManager::CountedDraw(std::string_view type, std::string_view fallbackId,
                                                         bool madeFallback, std::shared_ptr<SpinConfig>* chosen)
{
    // The count is read before this draw is added to it, so the range is chosen by the number of
    // earlier draws.
    const auto config = GetSpinConfigByType(type, GetSpinTypeCount(type));
    const auto id = config ? config->CalculateReward() : std::nullopt;
    // Every counted draw counts, a fallback included: the ranges follow draws, not wins.
    IncrementSpinTypeCount(type);
    // The caller gets the configuration even when the draw then falls back, so a non-null one does
    // not prove that the result came from it.
    if (chosen) {
        *chosen = config;
    }
    if (id && !id->empty()) {
        if (auto item = config->FirstItemWithId(*id)) {
            return item;
        }
    }
    if (!config) {
        Engine::Debug::LogError("[SpinRewardsManager] no configuration for the spin type \"" + std::string(type) +
                                "\": giving " + std::string(fallbackId));
    } else {
        Engine::Debug::LogError("[SpinRewardsManager] nothing to draw in " + config->ToString() + ": giving " +
                                std::string(fallbackId));
    }
    // The fallback id is searched across all configurations, not just the chosen one. If none
    // lists it, madeFallback decides between an item built on the spot with quantity 1 and null.
    if (auto item = GetSpinRewardItemById(fallbackId)) {
        return item;
    }
    return madeFallback ? MadeFallback(fallbackId) : nullptr;
}

SpinRewardsManager::Item SpinRewardsManager::CalculateRewardForSpinType(std::string_view type)
{
    return CountedDraw(type, FALLBACK_REWARD_ID, true, nullptr);
}

// Unlike a reward draw, this can return null, when neither the draw nor the fallback id finds an
// item.
SpinRewardsManager::Item SpinRewardsManager::CalculatePickupForSpinType(std::string_view type)
{
    return CountedDraw(type, FALLBACK_PICKUP_ID, false, nullptr);
}

// Gives just the id, with no fallback and no change to the count, so calling it does not move the
// type towards its next range.
std::optional<std::string> SpinRewardsManager::CalculateReward(std::string_view type)
{
    const auto config = GetSpinConfigByType(type);
    return config ? config->CalculateReward() : std::nullopt;
}

SpinRewardsManager::Item SpinRewardsManager::CalculateReward(std::string_view type, std::vector<Item>& items)
{
    std::shared_ptr<SpinConfig> config;
    const Item result = CountedDraw(type, FALLBACK_REWARD_ID, true, &config);
    // Tells a draw from this configuration apart from a fallback by looking for the very same item
    // pointer in its list; a fallback built on the spot is never in there.
    const bool drawn = config && result && result->Bucket() &&
                       std::find(config->RewardItems().begin(), config->RewardItems().end(), result) !=
                           config->RewardItems().end();
    items.clear();
    if (!drawn) {
        for (const auto id : FALLBACK_SPIN_ITEMS) {
            items.push_back(GetSpinRewardItemById(id));
        }
        return result;
    }

    // Works on a copy, because the sorting and erasing below must not disturb the configuration's
    // own list.
    std::vector<Item> sorted = config->RewardItems();
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Item& a, const Item& b) { return a->Probability() < b->Probability(); });
    // The result is taken out here and handed back only as the return value, so a caller that
    // shows it among the others must place it itself.
    std::erase(sorted, result);

    // Holds the less likely half, rounded down: 7 items give the first 3. With fewer than 4, all
    // of them count as low.
    std::vector<Item> low = sorted.size() < 4 ? sorted : std::vector<Item>(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(sorted.size() / 2));
    Shuffle(low);
    items = sorted;
    Shuffle(items);
    // Tops the list up to 8 entries: 5 items take the first 3 fallbacks. If the result was the
    // configuration's only item, all 8 come from FALLBACK_SPIN_ITEMS, which must therefore hold at
    // least that many.
    if (items.size() <= 7) {
        const std::size_t missing = 8 - items.size();
        for (std::size_t i = 0; i < missing; ++i) {
            items.push_back(GetSpinRewardItemById(FALLBACK_SPIN_ITEMS[i]));
        }
    }
    const auto removeOne = [&items](const Item& entry) {
        const auto it = std::find(items.begin(), items.end(), entry);
        if (it != items.end()) {
            items.erase(it);
        }
    };
    // Up to two low items are lifted out of their shuffled places and put back at indexes 2 and 4,
    // so the list keeps its length. Both are removed before either is inserted, since a later
    // removal could shift one already placed.
    if (!low.empty() && !items.empty()) {
        removeOne(low[0]);
    }
    if (low.size() >= 2 && items.size() >= 2) {
        removeOne(low[1]);
    }
    if (!low.empty() && items.size() >= 3) {
        items.insert(items.begin() + 2, low[0]);
    }
    // Index 4 is filled after index 2; the other way round, the insertion at 2 would push this
    // item on to 5.
    if (low.size() >= 2 && items.size() >= 5) {
        items.insert(items.begin() + 4, low[1]);
    }
    return result;
}
