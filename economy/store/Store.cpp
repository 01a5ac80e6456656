/*
 * Answers what the store can sell and carries out the purchases and rents made in it. Catalogue
 * lists filter through Select and are then mostly sorted, while pickups and boosters come from
 * their own managers. Purchases hand the price a callback that grants the goods. A rent is three
 * saved properties, id, expiry and value, where an empty id means that nothing is rented.
 */
#include "economy/store/Store.h"

#include "economy/ItemPrice.h"
#include "economy/boards/Booster.h"
#include "economy/boards/BoosterManager.h"
#include "economy/store/StoreServices.h"

#include "framework/storage/LocalStorage.h"
#include "framework/storage/LocalStorageKeys.h"
#include "profile/GameElement.h"
#include "profile/GameElementManager.h"
#include "profile/Pickup.h"
#include "profile/PlayerProfile.h"
#include "profile/ProfileServices.h"

#include <algorithm>
#include <cctype>

namespace Orvel {

namespace {

LocalStorage& Saved() { return LocalStorage::Instance(); }

bool SameIgnoringCase(std::string_view a, std::string_view b)
{
    // The sizes are compared first because std::equal reads as many characters from b as a has.
    // The casts are needed because std::tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

template <class Key>
void SortBy(std::vector<Store::Item>& items, Key key)
{
    // The sort is stable, so items with equal keys keep their catalogue order.
    std::stable_sort(items.begin(), items.end(), [&key](const auto& a, const auto& b) { return key(*a) < key(*b); });
}

void SortBySort(std::vector<Store::Item>& items)
{
    SortBy(items, [](const StoreItem& i) { return i.SortOrder(); });
}

bool IsListedPack(const StoreItem& i) { return i.Type() == StoreItemType::Consumable && i.IsStoreVisible(); }

}  // namespace

// ---------------------------------------------------------------- look-ups

Store::Item Store::GetStoreItemById(std::string_view id) { return FindItemById(id); }

Store::Item Store::GetCoinDoublerItem() { return GetStoreItemById(CoinDoubler); }

void Store::AddStoreItem(const Item& item)
{
    if (item) {
        // The item is handed over as its raw JSON, not as the shared object the caller holds.
        Instance()->Add(item->GetRaw().ToJson());
    }
}

// ---------------------------------------------------------------- item lists

std::vector<Store::Item> Store::Select(bool (*keep)(const StoreItem&))
{
    std::vector<Item> out;
    // A missing list gives an empty result. The filter is a plain function pointer, so the lambdas
    // passed in cannot capture anything.
    if (const auto list = Instance()->Items()) {
        for (const auto& item : *list) {
            if (keep(*item)) {
                out.push_back(item);
            }
        }
    }
    return out;
}

std::vector<Store::Item> Store::CoinStoreItems()
{
    // An item whose element is missing has no type: it is neither coins nor mirsels.
    auto items = Select([](const StoreItem& i) { return IsListedPack(i) && i.ItemType() && !i.IsMirsel(); });
    SortBySort(items);
    return items;
}

std::vector<Store::Item> Store::MirselStoreItems()
{
    auto items = Select([](const StoreItem& i) { return IsListedPack(i) && i.IsMirsel(); });
    SortBySort(items);
    return items;
}

std::vector<Store::Item> Store::OfferItems()
{
    auto items = Select([](const StoreItem& i) { return i.Type() == StoreItemType::Offer; });
    SortBySort(items);
    return items;
}

// The two ids must match exactly here and the result keeps catalogue order, whereas SpecialItems
// ignores case and sorts.
std::vector<Store::Item> Store::InappToDisplayInStore()
{
    return Select([](const StoreItem& i) { return i.Id() == CoinDoubler || i.Id() == RemoveAds; });
}

std::vector<Store::Item> Store::ConsumableInAppItemsForDisplay()
{
    auto items = Select(IsListedPack);
    SortBySort(items);
    return items;
}

std::vector<Store::Item> Store::LocalItems()
{
    auto items = Select([](const StoreItem& i) { return i.Type() == StoreItemType::Local; });
    SortBy(items, [](const StoreItem& i) { return i.Quantity(); });
    return items;
}

std::vector<Store::Item> Store::SpecialItems()
{
    auto items = Select([](const StoreItem& i) {
        const std::string id = i.Id().value_or("");
        return SameIgnoringCase(id, RemoveAds) || SameIgnoringCase(id, CoinDoubler) || i.Type() == StoreItemType::Offer;
    });
    SortBySort(items);
    return items;
}

std::vector<Store::Item> Store::AvailableInventoryItems()
{
    return Select([](const StoreItem& i) { return !i.IsPurchased() && i.ItemType() == "character"; });
}

// ---------------------------------------------------------------- game-element lists

std::vector<std::shared_ptr<PickupLevel>> Store::PickupLevels()
{
    std::vector<std::shared_ptr<PickupLevel>> out;
    if (const auto pickups = PickupManager::AllPickups()) {
        for (const auto& pickup : *pickups) {
            // A fully upgraded pickup still yields its last level, so it keeps its place in the
            // list and its row in the store.
            auto level = pickup->HasMoreUpgrade() ? pickup->NextUpgrade() : pickup->LastUpgrade();
            if (level) {
                out.push_back(std::move(level));
            }
        }
    }
    return out;
}

std::vector<Store::Element> Store::PickupItems()
{
    std::vector<Element> out;
    for (const auto& level : PickupLevels()) {
        out.push_back(level->ItemGameElement());
    }
    return out;
}

std::vector<Store::Element> Store::Boosters()
{
    std::vector<Element> out;
    for (const auto& booster : BoosterManager::AllSingleUseBoosters()) {
        out.push_back(booster->ItemGameElement());
    }
    return out;
}

// Index 0 belongs to the coin doubler and is null when the catalogue lacks it, so callers must
// test it. An absent offer takes no place, which means the pickups start at index 1 or 2.
std::vector<Store::Element> Store::ItemsForDisplay()
{
    std::vector<Element> out;
    const auto doubler = GetCoinDoublerItem();
    out.push_back(doubler ? doubler->ItemGameElement() : nullptr);
    if (auto offer = NextOfferForPurchase()) {
        out.push_back(std::move(offer));
    }
    for (auto& element : PickupItems()) {
        out.push_back(std::move(element));
    }
    return out;
}

// ---------------------------------------------------------------- offer sequence

Store::Element Store::NextOfferForPurchase()
{
    const auto offers = OfferItems();
    const std::int32_t at = PlayerProfile::OfferSequence();
    // The saved position can fall outside the present list, for instance 3 with three offers; that
    // gives null and leaves the position unchanged.
    if (at < 0 || static_cast<std::size_t>(at) >= offers.size()) {
        return nullptr;
    }
    return offers[static_cast<std::size_t>(at)]->ItemGameElement();
}

// With three offers, position 1 moves to 2 and position 2 wraps to 0. An empty list stores 0 as
// well.
void Store::MoveToNextOffer()
{
    const std::int32_t next = PlayerProfile::OfferSequence() + 1;
    const auto count = static_cast<std::int32_t>(OfferItems().size());
    PlayerProfile::SetOfferSequence(next >= count || next < 0 ? 0 : next);
}

// ---------------------------------------------------------------- purchases

bool Store::PurchasePickupLevel(const PickupLevel& level)
{
    const std::string id = level.Id().value_or("");
    if (level.IsPurchased()) {
        return true;  // owned already: nothing to charge
    }
    const ItemPrice price{level.CurrencyTypeStr(), level.CurrencyValue()};
    // The callback refers to the local id, so it is valid only until this function returns.
    return price.Purchase([&id] { PlayerProfile::AddFeatureToInventory(id); });
}

bool Store::UpgradePickup(const Pickup& pickup)
{
    const auto next = pickup.NextUpgrade();
    // A pickup with no next level gives false before any price is involved.
    return next && PurchasePickupLevel(*next);
}

namespace {

void SkipCurrentMission()
{
    // Without a current mission this does nothing.
    if (const auto mission = StoreServices::CurrentMissionId()) {
        PlayerProfile::SkippMission(*mission, "s");
    }
}

}  // namespace

bool Store::PurchaseBooster(const Booster& booster)
{
    const bool isSkip = booster.BoosterType() == BoostersType::MissionSkip;
    // A complete set has nothing left to skip, whatever the balance.
    if (isSkip && StoreServices::ActiveMissionSetComplete()) {
        return false;
    }
    const auto element = booster.ItemGameElement();
    // The mission is skipped inside the callback, so a purchase that never runs it leaves the
    // mission alone. The element is captured by reference and must outlive the call.
    return booster.Price().Purchase([isSkip, &element] {
        if (isSkip) {
            SkipCurrentMission();
        }
        PlayerProfile::UpdatePlayerDetails(element, 1);
    });
}

// Unlike PurchaseBooster, this does not look at the booster's type, and it refuses when the
// completed count equals the mission count instead of asking about the active set.
bool Store::PurchaseMissionSkip(const Booster& booster)
{
    if (StoreServices::MissionCount() == PlayerProfile::CompletedMissionCount()) {
        return false;
    }
    const auto element = booster.ItemGameElement();
    return booster.Price().Purchase([&element] {
        SkipCurrentMission();
        PlayerProfile::UpdatePlayerDetails(element, 1);
    });
}

// ---------------------------------------------------------------- rent

bool Store::Rent(const Item& item) { return UpdateRentedItem(item); }

bool Store::UpdateRentedItem(const Item& item)
{
    // One rent is held at a time. A recorded id blocks a new rent even after its time has run out,
    // until CheckAndUpdateItemRentStatus or ExpireRent clears it.
    if (!item || IsItemRented()) {
        return false;
    }
    // RentExpiry is in hours and is widened before the multiplication, so a large value does not
    // overflow 32 bits. A value of 24 puts the expiry 86400 seconds from now.
    const std::int64_t expiry = ProfileServices::Now() + static_cast<std::int64_t>(item->RentExpiry()) * 3600;
    UpdateRentedProperties(item->Id().value_or(""), expiry, item->RentPropertyValue());
    SetItemAsCurrent(item);
    return true;
}

bool Store::CheckAndUpdateItemRentStatus()
{
    const std::int64_t now = ProfileServices::Now();
    const std::int64_t expiry = RentedItemExpiry();
    const std::int32_t value = RentedItemValue();
    // A stored -1 switches off the time limit or the value limit. An expiry of 1000 still holds
    // when now is 1000 and ends at 1001; a value of 0 ends the rent whatever the time.
    const bool active = IsItemRented() && (expiry == -1 || expiry >= now) && (value == -1 || value > 0);
    // The record is cleared only if there is one, so calls without a rent write nothing.
    if (!active && IsItemRented()) {
        ClearRent();
        RestorePreviousCharacterAndWeapon();
    }
    return active;
}

void Store::ExpireRent() { ClearRent(); }

void Store::ClearRent() { UpdateRentedProperties("", 0, 0); }

// Rotates through the rentable items in RentSort order, giving each its RentCount of showings.
// With two candidates whose counts are 2 and 3, and a saved count of 0, successive calls return
// the first twice, the second three times, then the first again.
Store::Item Store::GetItemToShowForRent()
{
    auto candidates = Select([](const StoreItem& i) { return i.CanRent(); });
    if (candidates.empty()) {
        return nullptr;
    }
    SortBy(candidates, [](const StoreItem& i) { return i.RentSort(); });

    const std::string shown = LastShownForRentItemId();
    std::int32_t a = 0;
    if (!shown.empty()) {
        const auto it = std::find_if(candidates.begin(), candidates.end(),
                                     [&shown](const auto& c) { return c->Id() == shown; });
        // The -1 keeps a remembered item that is no longer a candidate apart from index 0, the
        // first candidate.
        a = it == candidates.end() ? -1 : static_cast<std::int32_t>(it - candidates.begin());
    }
    std::int32_t n = LastShownForRentItemCount();
    std::int32_t i = a == -1 ? 0 : a;
    if (n < candidates[static_cast<std::size_t>(i)]->RentCount()) {
        ++n;
    } else {
        i = a + 1;  // 0 + 1 when the last shown item is no longer a candidate
        if (a == -1) {
            i = 1;
        }
        if (static_cast<std::size_t>(i) >= candidates.size()) {
            i = 0;
        }
        // This call is already the first showing of the new item, so its count starts at 1.
        n = 1;
    }
    const auto& chosen = candidates[static_cast<std::size_t>(i)];
    // Each call saves its choice and uses up a showing, so call it once per display and not just
    // to peek.
    Saved().SetString(LocalStorageKeys::RENT_ITEM_SHOWN, chosen->Id().value_or(""));
    Saved().SetInt(LocalStorageKeys::RENT_ITEM_SHOWN_COUNT, n);
    return chosen;
}

// Only the id is looked at, so a rent past its expiry still counts until it is cleared.
bool Store::IsItemRented() { return !RentedItemId().empty(); }

std::string Store::RentedItemId() { return Saved().GetStringOrDefault(LocalStorageKeys::RENTED_ITEM_ID); }

Store::Item Store::RentedItem() { return GetStoreItemById(RentedItemId()); }

std::int64_t Store::RentedItemExpiry() { return Saved().GetLongOrDefault(LocalStorageKeys::RENTED_ITEM_EXPIRY); }

std::int32_t Store::RentedItemValue() { return Saved().GetIntOrDefault(LocalStorageKeys::RENTED_ITEM_VALUE); }

bool Store::IsRentExpired() { return ProfileServices::Now() >= RentedItemExpiry() || RentedItemValue() <= 0; }

std::string Store::LastShownForRentItemId() { return Saved().GetStringOrDefault(LocalStorageKeys::RENT_ITEM_SHOWN); }

std::int32_t Store::LastShownForRentItemCount()
{
    return Saved().GetIntOrDefault(LocalStorageKeys::RENT_ITEM_SHOWN_COUNT);
}

void Store::UpdateRentedProperties(std::string_view id, std::int64_t expiry, std::int32_t value)
{
    // The three values describe one rent and belong together, so the batch object stays in scope
    // for all the writes.
    LocalStorage::Batch batch(Saved());
    Saved().SetString(LocalStorageKeys::RENTED_ITEM_ID, id);
    Saved().SetLong(LocalStorageKeys::RENTED_ITEM_EXPIRY, expiry);
    Saved().SetInt(LocalStorageKeys::RENTED_ITEM_VALUE, value);
}

// Storing 0 makes the next CheckAndUpdateItemRentStatus clear the rent.
void Store::UpdateRentedPropertyValue(std::int32_t value) { Saved().SetInt(LocalStorageKeys::RENTED_ITEM_VALUE, value); }

void Store::RestorePreviousCharacterAndWeapon()
{
    // A store rent never changes what the player wears or holds, so there
    // is nothing to put back.
}

// UpdateRentedItem calls this after recording a rent; with nothing done here, the saved properties
// are the rent's whole effect in this class.
void Store::SetItemAsCurrent(const Item& /*item*/) {}

void Store::SetItemAsCurrent(std::string_view /*id*/, std::string_view /*type*/) {}

void Store::BackupCurrentItem(std::string_view /*type*/) {}

}  // namespace Orvel
