/*
 * Answers what an outfit is, what it costs and how the player can get it, by joining three
 * sources: its own document, the game element with the same id, and the player profile. The small
 * queries such as IsPurchased, IsUnlocked and CanClaim each look their source up again, and
 * WardrobeState ranks their answers into one offer. PurchaseOutfitWithInGameCurrency and
 * CreditWatchedVideo are the two methods that change the profile. Much depends on the id: without
 * one no element is found, and buying and claiming are refused.
 */
#include "economy/wardrobe/Outfit.h"

#include "economy/wardrobe/Avatar.h"
#include "economy/wardrobe/AvatarJSONFields.h"
#include "economy/wardrobe/WardRobeManager.h"

#include "ads/AdManager.h"
#include "profile/Collectible.h"
#include "profile/GameElement.h"
#include "profile/GameElementManager.h"
#include "profile/GameElementType.h"
#include "profile/PlayerProfile.h"
#include "profile/ProfileServices.h"

using Fields = AvatarJSONFields::OutfitFields;

// The parent is held weakly because the avatar holds its outfits; a strong pointer back would keep
// both alive for good.
Outfit::Outfit(std::weak_ptr<const Avatar> parent, Orvel::Core::DocRef document)
    : BaseModel(std::move(document)), parent_(std::move(parent))
{
}

// A missing text reads as empty, so callers cannot tell absent from blank. Id stays optional
// because ownership and price lookups must know the difference.
std::string Outfit::Text(std::string_view key) const { return GetString(key).value_or(""); }

std::optional<std::string> Outfit::Id() const { return GetString(Fields::Id); }
std::int32_t Outfit::Sequence() const { return GetInt(Fields::Sequence); }
std::string Outfit::Name() const { return Text(Fields::Name); }
std::string Outfit::ShortName() const { return Text(Fields::ShortName); }
std::string Outfit::Image() const { return Text(Fields::Image); }
std::string Outfit::CharacterIcon() const { return Text(Fields::CharacterIcon); }
bool Outfit::IsDress() const { return GetBool(Fields::IsDress); }
std::string Outfit::BikeAnimController() const { return Text(Fields::BikeAnimController); }
std::string Outfit::Quote() const { return Text(Fields::Quote); }
std::string Outfit::Message() const { return Text(Fields::Message); }
std::string Outfit::Description() const { return Text(Fields::Description); }
bool Outfit::IsNew() const { return GetBool(Fields::IsNew); }

float Outfit::GameScale() const
{
    // A scale of 0 means the avatar is gone, so callers that size a figure with it should expect
    // that value.
    const auto avatar = Parent();
    return avatar ? avatar->GameScale() : 0.0f;
}

std::shared_ptr<GameElement> Outfit::ItemGameElement() const
{
    const auto id = Id();
    return id ? GameElementManager::GetGameElementById(*id) : nullptr;
}

ItemPrice Outfit::Price() const
{
    const auto element = ItemGameElement();
    return ItemPrice::Of(element.get(), {Text(Fields::CurrencyType), GetInt(Fields::CurrencyValue)});
}

// Picks the icon from the element's first price entry. A missing element or entry, an unlisted
// type, and a collectible that is unknown or has no image all end at the coin icon.
std::string Outfit::CurrencyImage() const
{
    const auto element = ItemGameElement();
    const auto entry = element ? element->Currency().Item(0) : nullptr;
    const std::string type = entry ? entry->Type().value_or("") : "";
    if (type == GameElementCurrencyType::Mirsel) {
        return "Mirsel_icon";
    }
    if (type == GameElementCurrencyType::Ad) {
        return "Playbutton_Arrow";
    }
    if (type == GameElementCurrencyType::Collectible) {
        const auto collectible = CollectibleManager::GetCollectible(entry->CollectibleTypeId().value_or(""));
        if (const auto image = collectible ? collectible->Image() : std::nullopt) {
            return *image;
        }
    }
    return "Coin_icon";
}

std::int32_t Outfit::AdsRequired() const
{
    const auto element = ItemGameElement();
    return element ? element->AdWatchCount() : 0;
}

bool Outfit::NeedsCurrency() const { return Price().IsSoftCurrency(); }

bool Outfit::NeedsCollectibles() const { return CurrencyTypeStr() == GameElementCurrencyType::Collectible; }

WardRobeOutfit* Outfit::GetWardRobeOutfit() const { return WardRobeManager::GetWardRobeOutfitForOutfit(*this); }

bool Outfit::IsSelected() const
{
    const auto current = PlayerProfile::CurrentOutfitId();
    const auto worn = current ? WardRobeManager::GetOutfitById(*current) : nullptr;
    // Compares names, not ids, so outfits that share a name with the worn one count as selected
    // too.
    return worn && worn->Name() == Name();
}

bool Outfit::IsPurchased() const
{
    const auto id = Id();
    return id && PlayerProfile::IsPurchased(*id);
}

// Ownership beats the level gate. Otherwise a level of 0 or less means no gate, and a level of 5
// opens once LevelComplete is 5 or more. Without an element an outfit that is not owned stays
// locked.
bool Outfit::IsUnlocked() const
{
    if (IsPurchased()) {
        return true;
    }
    const auto element = ItemGameElement();
    if (!element) {
        return false;
    }
    const std::int32_t level = element->LevelUnlock();
    return level <= 0 || PlayerProfile::LevelComplete() >= level;
}

bool Outfit::RequiresAds() const
{
    const auto element = ItemGameElement();
    return element && element->RequiresAds();
}

// This does not ask whether videos are the route at all: with AdsRequired at 0, an unlocked outfit
// passes at a watch count of 0. Callers must test RequiresAds first, as CreditWatchedVideo does.
bool Outfit::CanClaim() const
{
    const auto id = Id();
    return id && IsUnlocked() && PlayerProfile::GetAdWatchCount(*id) >= AdsRequired();
}

bool Outfit::CanFBUnlock() const
{
    const auto element = ItemGameElement();
    return element && element->IsFBUnlock();
}

bool Outfit::IsRented() const
{
    const auto element = ItemGameElement();
    return element && element->IsRented();
}

bool Outfit::CanRent() const
{
    const auto element = ItemGameElement();
    return element && element->CanRent();
}

bool Outfit::IsRentExpired() const
{
    const auto element = ItemGameElement();
    return element && element->IsRentExpired();
}

bool Outfit::PurchaseOutfitWithInGameCurrency() const
{
    const auto id = Id();
    const ItemPrice price = Price();
    // Everything that is not coins is charged in mirsels, so an odd price
    // type can never hand the outfit out for nothing.
    const ItemPrice charge = price.type == GameElementCurrencyType::Coin
                                 ? price
                                 : ItemPrice{std::string(GameElementCurrencyType::Mirsel), price.amount};
    // The id is tested first, so an outfit without one is never charged. The grant is passed in as
    // the purchase's callback instead of being run here.
    const bool bought = id && charge.Purchase([&id] { PlayerProfile::AddFeatureToInventory(*id); });
    const auto& all = WardRobeManager::AllOutfits();
    // Ownership is judged by comparing list sizes. The empty test matters because 0 owned of 0
    // outfits would otherwise earn the achievement.
    if (!all.empty() && WardRobeManager::PurchasedOutfits().size() == all.size()) {
        ProfileServices::UnlockAchievement(WardRobeManager::AllOutfitsUnlockId);
    }
    return bought;
}

VideoCredit Outfit::CreditWatchedVideo(bool watched) const
{
    if (!watched) {
        return VideoCredit::NotWatched;
    }
    const auto id = Id();
    // A credit is only worth counting toward something the videos can
    // still give: never report progress on an outfit they cannot grant.
    if (!id || !RequiresAds() || IsPurchased() || !IsUnlocked()) {
        return VideoCredit::Refused;
    }
    // Counted before the claim is tested, so the video just watched is included. With 3 required
    // and 2 counted, this one makes 3 and grants; with 1 counted it makes 2 and returns Counted.
    PlayerProfile::UpdateAdWatchCount(*id, 1);
    if (!CanClaim()) {
        return VideoCredit::Counted;
    }
    // Added to the inventory before it is worn, because wearing checks ownership.
    PlayerProfile::AddFeatureToInventory(*id);
    PlayerProfile::SetCurrentOutfitId(*id);
    return VideoCredit::Granted;
}

// The first match wins, so the order of the tests is the rule. An outfit on loan reports TryOut
// even if owned, except while the tutorial is pending. A Facebook gift is offered whatever the
// player's level, and an outfit that needs both a level and videos reports LevelLocked until the
// level is done.
OutfitState Outfit::WardrobeState(bool videoAvailable, bool tutorialPending) const
{
    if (CanRent() && !tutorialPending) {
        return {OutfitOffer::TryOut, {}};
    }
    if (IsPurchased()) {
        return {OutfitOffer::Owned, {}};
    }
    if (CanFBUnlock()) {
        return {OutfitOffer::FacebookGift, {}};
    }
    if (!IsUnlocked()) {
        return {OutfitOffer::LevelLocked, {}};
    }
    if (RequiresAds()) {
        // Without a video the outfit stays locked: falling through to the
        // sale would offer it at its "ad" price, which costs nothing.
        if (!videoAvailable) {
            return {OutfitOffer::VideoUnavailable, std::string(VideoUnavailableMessage)};
        }
        return {OutfitOffer::ClaimByVideos, {}};
    }
    return {OutfitOffer::ForSale, {}};
}

OutfitState Outfit::WardrobeState() const
{
    return WardrobeState(Orvel::Ads::AdManager::CanWatchAd(), PlayerProfile::ShouldShowTutorial());
}

std::string Outfit::ToString() const
{
    return "[Outfit: Sequence=" + std::to_string(Sequence()) + ", Id=" + Id().value_or("") + ", Name=" + Name() +
           ", ShortName=" + ShortName() + ", Image=" + Image() + ", BikeAnimController=" + BikeAnimController() +
           ", IsDress=" + (IsDress() ? "True" : "False") + ", Quote=" + Quote() + ", Message=" + Message() +
           ", CharacterIcon=" + CharacterIcon() + ", Description=" + Description() + "]";
}
