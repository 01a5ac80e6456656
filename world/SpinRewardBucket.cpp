/*
 * Turns configured reward buckets into drawn rewards. A bucket parses its item list once and gives
 * each item a weak link back to itself, through which the item reads its weight; the other facts
 * about an item are looked up by its id in the catalogue, the store or the profile at the time of
 * the call. A draw first filters the items by availability, then picks an index with the passed
 * generator. The weight plays no part in that pick.
 */
#include "world/SpinRewardBucket.h"

#include "framework/core/Schema.h"
#include "framework/util/InvariantText.h"
#include "framework/util/RandomConcerns.h"
#include "profile/Collectible.h"
#include "profile/GameElement.h"
#include "profile/GameElementManager.h"
#include "profile/PlayerProfile.h"
#include "profile/ProfileServices.h"
#include "world/RewardRandom.h"

#include <algorithm>

// ---------------------------------------------------------------- SpinRandom

namespace SpinRandom {

// A function-local static is initialised once even when several threads arrive together, so first
// use needs no extra lock.
RewardRandom& Generator()
{
    // Never destroyed: a worker may still draw while statics unwind.
    static RewardRandom* boxes = new RewardRandom(Orvel::RandomConcerns::Boxes);
    return *boxes;
}

float Unit() { return Generator().Unit(); }

float Between(float min, float max) { return Generator().Between(min, max); }

std::int32_t Between(std::int32_t min, std::int32_t max) { return Generator().Between(min, max); }

// The generator is shared, so a new seed changes the sequence for every later draw made through
// it.
void Seed(std::uint32_t seed) { Generator().Seed(seed); }

}  // namespace SpinRandom

// ---------------------------------------------------------------- SpinRewardItem

float SpinRewardItem::Probability() const
{
    const auto bucket = Bucket();
    return bucket ? bucket->Probability() : 0.0f;
}

std::shared_ptr<GameElement> SpinRewardItem::Element() const
{
    const auto id = Id();
    return id ? GameElementManager::GetGameElementById(*id) : nullptr;
}

std::optional<std::string> SpinRewardItem::Type() const
{
    const auto element = Element();
    return element ? element->Type() : std::nullopt;
}

std::int32_t SpinRewardItem::TotalValue() const
{
    const auto element = Element();
    return element ? Quantity() * element->Value() : 0;
}

std::shared_ptr<Orvel::Core::BaseModel> SpinRewardItem::StoreItem() const
{
    const auto& lookUp = ProfileServices::Get().storeItemById;
    const auto id = Id();
    // The lookup is a hook that may be unset, so it is tested before the call; Name then falls
    // back to the description.
    return lookUp && id ? lookUp(*id) : nullptr;
}

std::optional<std::string> SpinRewardItem::Name() const
{
    const auto element = Element();
    if (!element) {
        return std::nullopt;
    }
    // An empty optional compares unequal to any string, so an element without a type also tries
    // the store.
    if (element->Type() != "coins") {
        if (const auto item = StoreItem()) {
            return item->GetString(Orvel::Schema::StoreItem::Name);
        }
    }
    return element->Description();
}

std::optional<std::string> SpinRewardItem::Description() const
{
    const auto element = Element();
    return element ? element->Description() : std::nullopt;
}

std::string SpinRewardItem::CurrencyName() const
{
    const std::string type = Type().value_or("");
    if (type == "mirsels") {
        return "Mirsels";
    }
    if (type == "collectible") {
        const auto collectible = CollectibleManager::GetCollectible(Id().value_or(""));
        return "x " + (collectible ? collectible->Name().value_or("") : std::string());
    }
    // Pairs of element type and unit: "frisbee" gives "x Skates". A type found neither here nor
    // above, including the empty one of a missing element, ends as "Coins".
    static constexpr std::pair<std::string_view, std::string_view> kCounted[] = {
        {"frisbee", "Skates"},          {"scoreboost", "Score Booster"}, {"headstart", "HeadStart"},
        {"mysterybox", "MysteryBox"},   {"skipmission", "Skip Mission"},
    };
    for (const auto& [elementType, unit] : kCounted) {
        if (type == elementType) {
            return "x " + std::string(unit);
        }
    }
    return "Coins";
}

bool SpinRewardItem::IsAvailable() const
{
    // An id without a catalogue element counts as available, so a drawn item can still have a null
    // Element.
    const auto element = Element();
    if (!element || !element->IsCollectible()) {
        return true;
    }
    // A collectible is worth drawing only while something it buys is still
    // to be had; one that buys nothing is never worth it.
    const auto priced = GameElementManager::GetGameElementWithCollectibleCurrency(element->Id().value_or(""));
    return std::any_of(priced.begin(), priced.end(), [](const auto& buyable) {
        return buyable && !PlayerProfile::IsPurchased(buyable->Id().value_or(""));
    });
}

std::string SpinRewardItem::ToString() const
{
    return "[SpinRewardItem: Id=" + Id().value_or("") + ", Quantity=" + std::to_string(Quantity()) +
           ", IsConsumable=" + Orvel::InvariantText::FromBool(IsConsumable()) + "]";
}

// ---------------------------------------------------------------- SpinRewardBucket

float SpinRewardBucket::Probability() const
{
    const float weight = GetFloat(SpinRewardJSONFields::Probability);
    return weight > 0.0f ? weight : 0.0f;  // also turns NaN into nothing
}

const std::vector<std::shared_ptr<SpinRewardItem>>& SpinRewardBucket::RewardItems() const
{
    // The optional tells "not read yet" from "read and empty", so a missing list is not parsed
    // again. This const method writes the cache without a lock.
    if (!items_) {
        auto list = GetModelListFromArray(SpinRewardJSONFields::RewardItems, [](Orvel::Core::DocRef doc) {
            return std::make_shared<SpinRewardItem>(std::move(doc));
        });
        items_ = list ? std::move(*list) : std::vector<std::shared_ptr<SpinRewardItem>>{};
        // Gives an empty pointer, not an exception, when no shared pointer owns the bucket; its
        // items then weigh 0. The link is weak because the bucket owns the items, and a strong one
        // would keep both alive forever.
        const auto self = weak_from_this();
        for (const auto& item : *items_) {
            item->bucket_ = self;
        }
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

std::shared_ptr<SpinRewardItem> SpinRewardBucket::GetReward(RewardRandom& random) const
{
    const auto available = AvailableRewardItems();
    if (available.empty()) {
        return nullptr;
    }
    // The upper bound is exclusive: 3 available items give index 0, 1 or 2, each equally likely.
    // The early return above keeps an empty list from being indexed.
    const auto count = static_cast<std::int32_t>(available.size());
    return available[static_cast<std::size_t>(random.Between(0, count))];
}

std::string SpinRewardBucket::GetRewardId(RewardRandom& random) const
{
    const auto item = GetReward(random);
    // An empty string can also mean that the drawn item has no id.
    return item ? item->Id().value_or("") : "";
}

std::string SpinRewardBucket::ToString() const
{
    // Printing parses the items on first use and reads the player's inventory, so it belongs on
    // the main thread too.
    return "[SpinRewardBucket: Description=" + Description().value_or("") +
           ", Probability=" + Orvel::InvariantText::FromFloat(Probability()) +
           ", IsValid=" + Orvel::InvariantText::FromBool(IsValid()) + ", RewardItems=" + std::to_string(RewardItems().size()) +
           ", AvailableRewardItems=" + std::to_string(AvailableRewardItems().size()) + "]";
}
