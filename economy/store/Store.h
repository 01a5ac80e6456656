#pragma once
// The store catalogue ("jsons/store"), the lists the store screens show, the
// offer sequence, the soft-currency purchases of power-up levels, boosters
// and mission skips, and a single stored rent of a store item. All
// operations are static; the singleton only owns the loaded items, and
// every list is built anew from them at each call.
// Main thread. Failure: a missing catalogue leaves every look-up empty; a
// purchase reports refusal as false and then has changed nothing (it checks,
// pays, then grants, through the one price rule of ItemPrice).

#include "economy/store/StoreItem.h"
#include "economy/store/StoreItemType.h"

#include "framework/core/BaseConfig.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Booster;
class GameElement;
class Pickup;
class PickupLevel;

namespace Orvel {

class Store : public Core::BaseConfig<Store, StoreItem> {
public:
    using Item = std::shared_ptr<StoreItem>;
    using Element = std::shared_ptr<GameElement>;

    static constexpr std::string_view StarterPack = "IAP-001";
    static constexpr std::string_view ProPack = "IAP-002";
    static constexpr std::string_view ChampionPack = "IAP-003";
    static constexpr std::string_view PileOfCoins = "IAC-001";
    static constexpr std::string_view CoinDoubler = "IAD-001";
    static constexpr std::string_view RemoveAds = "IAD-002";

    Store() = default;
    std::string_view ResourceName() const override { return StoreJSONFields::JSONFileName; }
    std::string_view RootKey() const override { return StoreJSONFields::RootKey; }

    // ---- look-ups ----
    static Item GetStoreItemById(std::string_view id);
    static Item GetCoinDoublerItem();
    static void AddStoreItem(const Item& item);

    // ---- item lists (fresh copies, ascending; equal keys in no fixed order) ----
    static std::vector<Item> CoinStoreItems();
    static std::vector<Item> MirselStoreItems();
    static std::vector<Item> OfferItems();
    static std::vector<Item> InappToDisplayInStore();
    static std::vector<Item> ConsumableInAppItemsForDisplay();
    static std::vector<Item> LocalItems();
    static std::vector<Item> SpecialItems();
    static std::vector<Item> AvailableInventoryItems();

    // ---- game-element lists ----
    // Each power-up's next level, else its last one, in power-up order.
    static std::vector<std::shared_ptr<PickupLevel>> PickupLevels();
    static std::vector<Element> PickupItems();
    static std::vector<Element> Boosters();
    static std::vector<Element> ItemsForDisplay();

    // ---- offer sequence ----
    static Element NextOfferForPurchase();
    static void MoveToNextOffer();

    // ---- soft-currency purchases ----
    static bool PurchasePickupLevel(const PickupLevel& level);
    static bool UpgradePickup(const Pickup& pickup);
    static bool PurchaseBooster(const Booster& booster);
    static bool PurchaseMissionSkip(const Booster& booster);

    // ---- the stored rent (Unix seconds, UTC) ----
    static bool Rent(const Item& item);
    static bool UpdateRentedItem(const Item& item);
    // Whether the rent is active; clears a lapsed one and restores.
    static bool CheckAndUpdateItemRentStatus();
    static void ExpireRent();
    // Rotates through the rentable items, each offered "rcount" times in a row.
    static Item GetItemToShowForRent();
    static bool IsItemRented();
    static std::string RentedItemId();
    static Item RentedItem();
    static std::int64_t RentedItemExpiry();
    static std::int32_t RentedItemValue();
    // Knows no "-1 means unlimited": now >= expiry, or value <= 0.
    static bool IsRentExpired();
    static std::string LastShownForRentItemId();
    static std::int32_t LastShownForRentItemCount();
    static void UpdateRentedProperties(std::string_view id, std::int64_t expiry, std::int32_t value);
    static void UpdateRentedPropertyValue(std::int32_t value);
    static void RestorePreviousCharacterAndWeapon();
    static void SetItemAsCurrent(const Item& item);
    static void SetItemAsCurrent(std::string_view id, std::string_view type);
    static void BackupCurrentItem(std::string_view type);

private:
    static std::vector<Item> Select(bool (*keep)(const StoreItem&));
    static void ClearRent();
};

}  // namespace Orvel
