#include "world/SpinRewardBucket.h"

#include "profile/Collectible.h"
#include "profile/GameElement.h"
#include "profile/GameElementManager.h"

#include <algorithm>

std::shared_ptr<GameElement> SpinRewardItem::Element() const
{
    const auto id = Id();
    return id ? GameElementManager::GetGameElementById(*id) : nullptr;
}

bool SpinRewardItem::IsAvailable() const
{
    const auto element = Element();
    if (!element || !element->IsCollectible()) {
        return true;
    }
    const auto collectible = CollectibleManager::GetCollectible(element->Id().value_or(""));
    if (!collectible) {
        return true;
    }
    // A collectible set is complete once the player holds what it takes.
    return collectible->CollectibleCount() < std::max(1, element->Value());
}

float SpinRewardBucket::Probability() const
{
    const float weight = GetFloat(SpinRewardJSONFields::Probability);
    return weight > 0.0f ? weight : 0.0f;  // also turns NaN into nothing
}

const std::vector<std::shared_ptr<SpinRewardItem>>& SpinRewardBucket::RewardItems() const
{
    if (!items_) {
        auto list = GetModelListFromArray(SpinRewardJSONFields::RewardItems, [](Orvel::Core::DocRef doc) {
            return std::make_shared<SpinRewardItem>(std::move(doc));
        });
        items_ = list ? std::move(*list) : std::vector<std::shared_ptr<SpinRewardItem>>{};
    }
    return *items_;
}

std::vector<std::shared_ptr<SpinRewardItem>> SpinRewardBucket::AvailableRewardItems() const
{
    std::vector<std::shared_ptr<SpinRewardItem>> out;
    for (const auto& item : RewardItems()) {
        if (item->IsAvailable()) {
            out.push_back(item);
        }
    }
    return out;
}

bool SpinRewardBucket::IsValid() const
{
    const auto& items = RewardItems();
    return std::any_of(items.begin(), items.end(), [](const auto& item) { return item->IsAvailable(); });
}

std::string SpinRewardBucket::GetRewardId(std::mt19937& random) const
{
    const auto available = AvailableRewardItems();
    if (available.empty()) {
        return {};
    }
    std::uniform_int_distribution<std::size_t> pick(0, available.size() - 1);
    return available[pick(random)]->Id().value_or("");
}
