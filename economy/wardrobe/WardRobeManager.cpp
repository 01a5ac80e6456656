/*
 * Builds the outfit lists from the loaded avatars and answers look-ups over them. AllOutfits fills
 * a process-wide list on demand, and the purchased, Facebook, id, name and level queries walk that
 * list, so their results follow its price order. AllStoreOutfits sorts afresh from the store
 * avatars instead. The rented outfit has a small cache of its own, checked against the profile's
 * rented id on each call.
 */
#include "economy/wardrobe/WardRobeManager.h"

#include "economy/wardrobe/WardRobeOutfit.h"

#include "framework/storage/LocalStorage.h"
#include "profile/GameElement.h"

#include <algorithm>
#include <utility>

namespace {

struct Statics {
    WardRobeManager::OutfitList allOutfits;
    // The avatars the combined list was built from: outfits know their
    // avatar only weakly, and the list outlives a reload of the document.
    WardRobeManager::AvatarList holders;
    // The last answer of RentedOutfit; it counts only while its id equals the rented id.
    WardRobeManager::OutfitPtr rented;
};

Statics& S()
{
    // Never destroyed: an outfit may be asked for while statics unwind.
    static Statics* statics = new Statics();
    return *statics;
}

// Cheapest first; equal prices keep avatar order, then Sequence order, so
// the wardrobe shows the same order on every launch.
WardRobeManager::OutfitList PriceSorted(const WardRobeManager::AvatarList& avatars)
{
    // Each price is read once into a key, so the sort compares plain numbers. Prices 500, 0, 500
    // come out as 0, then the two 500s in the order they were added.
    std::vector<std::pair<std::int32_t, WardRobeManager::OutfitPtr>> keyed;
    for (const auto& avatar : avatars) {
        for (const auto& outfit : avatar->Outfits()) {
            keyed.emplace_back(outfit->CurrencyValue(), outfit);
        }
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    WardRobeManager::OutfitList out;
    out.reserve(keyed.size());
    for (auto& entry : keyed) {
        out.push_back(std::move(entry.second));
    }
    return out;
}

}  // namespace

WardRobeManager::AvatarList WardRobeManager::AllAvatars()
{
    const auto items = Instance()->Items();
    return items ? AvatarList(items->begin(), items->end()) : AvatarList{};
}

WardRobeManager::AvatarList WardRobeManager::AllStoreAvatars()
{
    AvatarList out;
    for (auto& avatar : AllAvatars()) {
        if (avatar->IsInStore()) {
            out.push_back(std::move(avatar));
        }
    }
    return out;
}

const WardRobeManager::OutfitList& WardRobeManager::AllOutfits()
{
    auto& s = S();
    // An empty list doubles as "not built yet". If the avatars were missing on one call, the next
    // call tries again instead of keeping the empty result.
    if (s.allOutfits.empty()) {
        s.holders = AllAvatars();
        s.allOutfits = PriceSorted(s.holders);
    }
    return s.allOutfits;
}

WardRobeManager::OutfitList WardRobeManager::AllStoreOutfits() { return PriceSorted(AllStoreAvatars()); }

WardRobeManager::OutfitList WardRobeManager::PurchasedOutfits()
{
    OutfitList out;
    for (const auto& outfit : AllOutfits()) {
        if (outfit->IsPurchased()) {
            out.push_back(outfit);
        }
    }
    return out;
}

WardRobeManager::OutfitPtr WardRobeManager::GetOutfitById(std::string_view id)
{
    for (const auto& outfit : AllOutfits()) {
        // An outfit without an id matches nothing here, not even an empty string.
        if (outfit->Id() == id) {
            return outfit;
        }
    }
    return nullptr;
}

WardRobeManager::OutfitPtr WardRobeManager::GetOutfitByName(std::string_view characterName)
{
    for (const auto& outfit : AllOutfits()) {
        if (outfit->Name() == characterName) {
            return outfit;
        }
    }
    return nullptr;
}

WardRobeManager::OutfitPtr WardRobeManager::GetOutfitByLevel(std::int32_t level)
{
    for (const auto& outfit : AllOutfits()) {
        const auto element = outfit->ItemGameElement();
        const auto avatar = outfit->Parent();
        // The avatar is reached through a weak link, so it can be null and is tested before use.
        // When several outfits share a level, the cheapest is returned because the list is in
        // price order.
        if (element && element->LevelUnlock() == level && avatar && avatar->IsInStore()) {
            return outfit;
        }
    }
    return nullptr;
}

WardRobeManager::OutfitList WardRobeManager::OutfitsUnlockedWithFB()
{
    OutfitList out;
    for (const auto& outfit : AllOutfits()) {
        if (outfit->CanFBUnlock() && !outfit->IsPurchased()) {
            out.push_back(outfit);
        }
    }
    return out;
}

WardRobeManager::OutfitPtr WardRobeManager::OutfitUnlockableWithFB()
{
    auto list = OutfitsUnlockedWithFB();
    // The front entry is the cheapest outfit that qualifies.
    return list.empty() ? nullptr : list.front();
}

WardRobeOutfit* WardRobeManager::GetWardRobeOutfitForOutfit(const Outfit& outfit)
{
    return WardRobeOutfit::ForShortName(outfit.ShortName());
}

WardRobeManager::OutfitPtr WardRobeManager::RentedOutfit()
{
    auto& s = S();
    const std::string rentedId = GameElement::RentedCharacterId();
    // A changed rented id forces a new search. A search that finds nothing stores null, so the
    // next call searches again.
    if (!s.rented || s.rented->Id() != rentedId) {
        s.rented = GetOutfitById(rentedId);
    }
    return s.rented;
}

std::int32_t WardRobeManager::OutfitPurchaseCancelCount()
{
    return LocalStorage::Instance().GetIntOrDefault(OutfitPurchaseCancelKey);
}

void WardRobeManager::SetOutfitPurchaseCancelCount(std::int32_t value)
{
    LocalStorage::Instance().SetInt(OutfitPurchaseCancelKey, value);
}

void WardRobeManager::ResetStaticState()
{
    auto& s = S();
    // The list is emptied in place: a reference obtained from AllOutfits stays valid but sees no
    // outfits until AllOutfits is called again.
    s.allOutfits.clear();
    s.holders.clear();
    s.rented.reset();
}
