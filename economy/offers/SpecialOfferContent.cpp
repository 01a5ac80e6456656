/*
 * Wraps an offer's stored contents and items as typed records, and answers which of them a store
 * page can show and whether an id is among them. The collections turn each array entry into a
 * record through the factory given to their base, and the searches walk them in stored order.
 */
#include "economy/offers/SpecialOfferContent.h"

#include "profile/GameElementManager.h"

namespace {

bool IsStoreKind(const std::optional<std::string>& type) { return type == "character" || type == "frisbee"; }

}  // namespace

bool SpecialOfferContentItem::IsStoreItem() const { return IsStoreKind(Type()); }

SpecialOfferContentItemCollection::SpecialOfferContentItemCollection(Orvel::Core::ArrayRef raw)
    : BaseCollection(std::move(raw),
                     [](Orvel::Core::DocRef doc) { return std::make_shared<SpecialOfferContentItem>(std::move(doc)); })
{
}

SpecialOfferContentCollection::SpecialOfferContentCollection(Orvel::Core::ArrayRef raw)
    : BaseCollection(std::move(raw),
                     [](Orvel::Core::DocRef doc) { return std::make_shared<SpecialOfferContent>(std::move(doc)); })
{
}

const SpecialOfferContentItemCollection& SpecialOfferContent::ContentItems() const
{
    // Kept after the first call, so a reference handed out stays valid while this content lives.
    if (!items_) {
        items_ = std::make_unique<SpecialOfferContentItemCollection>(Get<Orvel::Core::ArrayRef>("it"));
    }
    return *items_;
}

bool SpecialOfferContent::IsStoreContent() const { return IsStoreKind(Type()); }

std::shared_ptr<GameElement> SpecialOfferContent::GameElementToOpenStoreAt() const
{
    // The first store item decides, even if the catalogue finds no element for its id; the default
    // serves only when no item is of a store kind.
    for (const auto& item : ContentItems().GetEnumerator()) {
        if (item && item->IsStoreItem()) {
            return GameElementManager::GetGameElementById(item->Id().value_or(""));
        }
    }
    return GameElementManager::GetGameElementById("IGF-008");
}

bool SpecialOfferContent::ContentContainsId(std::string_view id) const
{
    for (const auto& item : ContentItems().GetEnumerator()) {
        // An item without an id matches nothing, not even an empty id.
        if (item && item->Id() == id) {
            return true;
        }
    }
    return false;
}
