/*
 * Reads a catalogue item's fields from its JSON document and answers what the document alone
 * cannot: which game element it stands for, whether it is owned and whether it can be rented.
 * Those answers go from the id to GameElementManager and PlayerProfile, and to Store for the rent.
 * Of all this only the bundle contents are kept in the item. The Fields constructor writes a
 * document under the keys the getters read, so both kinds of item are used alike.
 */
#include "economy/store/StoreItem.h"

#include "economy/store/Store.h"

#include "framework/core/Schema.h"
#include "profile/GameElement.h"
#include "profile/GameElementManager.h"
#include "profile/PlayerProfile.h"

#include <algorithm>

using Keys = Orvel::Schema::StoreItem;

namespace {

// Every field is written even at its default, so an unset text is present as an empty string and
// not missing. The template and the bundle contents have no field here: an item made this way has
// no template name and an empty offer list.
Orvel::Core::DocRef DocumentOf(const StoreItem::Fields& f)
{
    Engine::Json doc = Engine::Json::object();
    doc[std::string(Keys::Sort)] = f.sort;
    doc[std::string(Keys::Id)] = f.id;
    doc[std::string(Keys::Name)] = f.name;
    doc[std::string(Keys::Description)] = f.description;
    doc[std::string(Keys::Quantity)] = f.quantity;
    doc[std::string(Keys::Image)] = f.image;
    doc[std::string(Keys::Type)] = f.type;
    doc[std::string(Keys::IsStoreVisible)] = f.isStoreVisible;
    doc[std::string(Keys::IsPurchasable)] = f.isPurchasable;
    doc[std::string(Keys::IsRentable)] = f.isRentable;
    doc[std::string(Keys::RentCost)] = f.rentCost;
    doc[std::string(Keys::RentCurrency)] = f.rentCurrency;
    doc[std::string(Keys::RentProperty)] = f.rentProperty;
    doc[std::string(Keys::RentPropertyValue)] = f.rentPropertyValue;
    doc[std::string(Keys::RentExpiration)] = f.rentExpiry;
    doc[std::string(Keys::RentMessage)] = f.rentMessage;
    doc[std::string(Keys::RentExpiryMessage)] = f.rentExpiryMessage;
    doc[std::string(Keys::RentSort)] = f.rentSort;
    doc[std::string(Keys::RentCount)] = f.rentCount;
    return Orvel::Core::DocRef::Make(std::move(doc));
}

}  // namespace

StoreItem::StoreItem(const Fields& fields) : BaseModel(DocumentOf(fields)) {}

std::int32_t StoreItem::SortOrder() const { return GetInt(Keys::Sort); }
std::optional<std::string> StoreItem::Id() const { return GetString(Keys::Id); }
std::optional<std::string> StoreItem::Name() const { return GetString(Keys::Name); }
std::optional<std::string> StoreItem::Description() const { return GetString(Keys::Description); }
std::int32_t StoreItem::Quantity() const { return GetInt(Keys::Quantity); }
std::optional<std::string> StoreItem::Image() const { return GetString(Keys::Image); }
std::optional<std::string> StoreItem::TemplateName() const { return GetString(Keys::Template); }
std::optional<std::string> StoreItem::Type() const { return GetString(Keys::Type); }
bool StoreItem::IsStoreVisible() const { return GetBool(Keys::IsStoreVisible); }
bool StoreItem::IsPurchasable() const { return GetBool(Keys::IsPurchasable); }
bool StoreItem::IsRentable() const { return GetBool(Keys::IsRentable); }
double StoreItem::RentCost() const { return GetDouble(Keys::RentCost); }
std::optional<std::string> StoreItem::RentCurrency() const { return GetString(Keys::RentCurrency); }
std::optional<std::string> StoreItem::RentProperty() const { return GetString(Keys::RentProperty); }
std::int32_t StoreItem::RentPropertyValue() const { return GetInt(Keys::RentPropertyValue); }
std::int32_t StoreItem::RentExpiry() const { return GetInt(Keys::RentExpiration); }
std::optional<std::string> StoreItem::RentMessage() const { return GetString(Keys::RentMessage); }
std::optional<std::string> StoreItem::RentExpiryMessage() const { return GetString(Keys::RentExpiryMessage); }
std::int32_t StoreItem::RentSort() const { return GetInt(Keys::RentSort); }
std::int32_t StoreItem::RentCount() const { return GetInt(Keys::RentCount); }

std::shared_ptr<GameElement> StoreItem::ItemGameElement() const
{
    const auto id = Id();
    // Without an id the manager is not asked, and the null element then gives an empty ItemType.
    return id ? GameElementManager::GetGameElementById(*id) : nullptr;
}

std::optional<std::string> StoreItem::ItemType() const
{
    const auto element = ItemGameElement();
    // This is the element's type, not the item's own Type(), which is a separate key of the
    // document.
    return element ? element->Type() : std::nullopt;
}

// An empty optional never equals a string, so an item without an element is neither mirsels nor an
// offer.
bool StoreItem::IsMirsel() const { return ItemType() == "mirsels"; }
bool StoreItem::IsOffer() const { return ItemType() == "offer"; }
bool StoreItem::IsPurchased() const { return PlayerProfile::IsPurchased(Id().value_or("")); }
bool StoreItem::CanPurchase() const { return !IsPurchased(); }
// There is a single stored rent, so while one item is rented this is false for every item, the
// rented one included.
bool StoreItem::CanRent() const { return IsRentable() && !Orvel::Store::IsItemRented() && !IsPurchased(); }
bool StoreItem::IsRentExpired() const { return Orvel::Store::IsRentExpired(); }

const std::vector<std::shared_ptr<StoreOfferItem>>& StoreItem::StoreOfferItems() const
{
    // The first call fills the list and later ones return the same vector, so the reference lasts
    // as long as the item. A missing array is kept as an empty list and not looked for again.
    if (!offerItems_) {
        auto list = GetModelListFromArray(Keys::StoreOfferItem, [](Orvel::Core::DocRef doc) {
            return std::make_shared<StoreOfferItem>(std::move(doc));
        });
        offerItems_ = list ? std::move(*list) : std::vector<std::shared_ptr<StoreOfferItem>>{};
        // The stable sort leaves equal amounts in list order: 5, 1, 5 becomes 1, the first 5, the
        // second 5.
        std::stable_sort(offerItems_->begin(), offerItems_->end(),
                         [](const auto& a, const auto& b) { return a->Quantity() < b->Quantity(); });
    }
    return *offerItems_;
}
