/*
 * Reads one bundle entry from its document and looks up the element it names through
 * GameElementManager on each call, keeping no pointer to it.
 */
#include "economy/store/StoreOfferItem.h"

#include "framework/core/Schema.h"
#include "profile/GameElement.h"
#include "profile/GameElementManager.h"

using Keys = Orvel::Schema::StoreItem;

std::optional<std::string> StoreOfferItem::Id() const { return GetString(Keys::ItemGameElement); }
std::optional<std::string> StoreOfferItem::Icon() const { return GetString(Keys::OfferItemIcon); }
std::int32_t StoreOfferItem::Count() const { return GetInt(Keys::Quantity); }

std::shared_ptr<GameElement> StoreOfferItem::gameElement() const
{
    const auto id = Id();
    return id ? GameElementManager::GetGameElementById(*id) : nullptr;
}

std::int32_t StoreOfferItem::Quantity() const
{
    const auto element = gameElement();
    // An element worth 500 with a count of 3 gives 1500.
    return element ? element->Value() * Count() : 0;
}
