#pragma once
// The outfit catalogue: the avatars of the "Avatars" document and the one
// combined outfit list, price-sorted once per process (a stable sort, so
// outfits of equal price keep avatar and Sequence order) and kept even when
// the document is reloaded. Every query is static. Main thread. Failure: a
// missing document gives no avatars and no outfits; look-ups give null.

#include "economy/wardrobe/Avatar.h"
#include "economy/wardrobe/AvatarJSONFields.h"
#include "economy/wardrobe/Outfit.h"

#include "framework/core/BaseConfig.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class WardRobeOutfit;

class WardRobeManager : public Orvel::Core::BaseConfig<WardRobeManager, Avatar> {
public:
    using OutfitPtr = std::shared_ptr<Outfit>;
    using OutfitList = std::vector<OutfitPtr>;
    using AvatarList = std::vector<std::shared_ptr<Avatar>>;

    // Unlocked at the hub when the player owns every outfit.
    static constexpr std::string_view AllOutfitsUnlockId = "ach_kodran_wardrobe";
    static constexpr std::string_view OutfitPurchaseCancelKey = "outfit_purchase_cancel";

    std::string_view ResourceName() const override { return AvatarJSONFields::JSONFileName; }
    std::string_view RootKey() const override { return AvatarJSONFields::RootKey; }

    static AvatarList AllAvatars();
    static AvatarList AllStoreAvatars();
    // The same list object on every call; built on the first call that
    // finds it empty.
    static const OutfitList& AllOutfits();
    // Built fresh on every call, sorted as AllOutfits.
    static OutfitList AllStoreOutfits();
    static OutfitList PurchasedOutfits();
    static OutfitPtr GetOutfitById(std::string_view id);
    static OutfitPtr GetOutfitByName(std::string_view characterName);
    // The first outfit of a store avatar whose level lock is that level.
    static OutfitPtr GetOutfitByLevel(std::int32_t level);
    // Facebook-unlock outfits the player does not own, in AllOutfits order.
    static OutfitList OutfitsUnlockedWithFB();
    static OutfitPtr OutfitUnlockableWithFB();
    static WardRobeOutfit* GetWardRobeOutfitForOutfit(const Outfit& outfit);
    static OutfitPtr RentedOutfit();
    static std::int32_t OutfitPurchaseCancelCount();
    static void SetOutfitPurchaseCancelCount(std::int32_t value);

    // Forgets the combined list and the rent cache (tests, tools).
    static void ResetStaticState();
};
