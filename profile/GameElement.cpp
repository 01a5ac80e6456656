/*
 * Derives an element's price facts, display strings and prompt counters from its document and the
 * save store, and runs the rent of outfits and boards tied to the live event. Rent clears a rent
 * already held on the same item and hands over to UpdateRentedItem, which saves the rented id and
 * expiry, remembers the owned item in use and makes the rented one current. The two CheckAndUpdate
 * calls later test that saved state through CheckRent and, once it no longer holds, clear it and
 * bring back the remembered item. Two objects with the same id agree on whether they are rented,
 * because IsRented reads the store and not the object.
 */
#include "profile/GameElement.h"

#include "profile/Collectible.h"
#include "profile/GameElementManager.h"
#include "profile/GameElementType.h"
#include "profile/PlayerProfile.h"
#include "profile/ProfileServices.h"

#include "framework/storage/LocalStorage.h"
#include "framework/storage/LocalStorageKeys.h"

#include <cmath>

namespace {

using Keys = LocalStorageKeys;

LocalStorage& S() { return LocalStorage::Instance(); }

// Replaces the first "{0}" only: "n_{0}" with id "IGR-012" gives "n_IGR-012". A format without the
// mark comes back unchanged, so all ids would then share one key.
std::string KeyFor(std::string_view format, std::string_view id)
{
    std::string key(format);
    const auto at = key.find("{0}");
    if (at != std::string::npos) {
        key.replace(at, 3, id);
    }
    return key;
}

bool IsType(const GameElement& e, std::string_view type) { return e.Type() == type; }

// Id and expiry are reset together, because an empty id is what IsRented and CheckRent take as
// "nothing rented". The PREVIOUS key stays, so RestorePrevious can still read it afterwards.
void ClearCharacterRent()
{
    S().SetString(Keys::RENTED_CHARACTER_ID, "");
    S().SetLong(Keys::RENTED_CHARACTER_EXPIRY, 0);
}

void ClearBoardRent()
{
    S().SetString(Keys::RENTED_BOARD_ID, "");
    S().SetLong(Keys::RENTED_BOARD_EXPIRY, 0);
}

// An element of another type falls through and changes nothing.
void SetItemAsCurrent(const GameElement& item)
{
    const auto id = item.Id().value_or("");
    if (IsType(item, GameElementType::Outfit)) {
        PlayerProfile::SetCurrentOutfitId(id);
    } else if (IsType(item, GameElementType::Frisbee)) {
        PlayerProfile::SetCurrentBoardId(id);
    }
}

// Goes through the catalogue, so a remembered id that it does not know leaves the current item as
// it is. The remembered id is read but not erased.
void RestorePrevious(std::string_view type)
{
    std::string previous;
    if (type == GameElementType::Outfit) {
        previous = S().GetStringOrDefault(Keys::PREVIOUS_CHARACTER_ID);
    } else if (type == GameElementType::Frisbee) {
        previous = S().GetStringOrDefault(Keys::PREVIOUS_BOARD_ID);
    } else {
        return;
    }
    if (const auto element = GameElementManager::GetGameElementById(previous)) {
        SetItemAsCurrent(*element);
    }
}

// The rented item counts only while its catalogue (wardrobe or boards)
// knows it; before the economy is wired the catalogue element stands alone.
bool RentedItemCanRent(std::string_view id, const std::function<ProfileServices::Record(std::string_view)>& catalogue)
{
    if (catalogue && !catalogue(id)) {
        return false;
    }
    const auto element = GameElementManager::GetGameElementById(id);
    // CanRent asks for a live event on this very id, so a rent also ends when the event moves on
    // or the player buys the item, even if the saved expiry is still ahead.
    return element && element->CanRent();
}

// Returns true while the saved rent stands. With no rent saved it returns early and leaves the
// current item alone; a rent that no longer holds is cleared first and the previous item is then
// put back.
bool CheckRent(std::string_view idKey, std::string_view expiryKey, std::string_view type,
               const std::function<ProfileServices::Record(std::string_view)>& catalogue)
{
    const std::string rented = S().GetStringOrDefault(idKey);
    if (rented.empty()) {
        return false;
    }
    const std::int64_t expiry = S().GetLongOrDefault(expiryKey);
    const bool canRent = RentedItemCanRent(rented, catalogue);
    // An expiry of -1 sets no time limit of its own, but canRent must still hold. Otherwise the
    // last moment counts as valid: an expiry of 1000 passes at Now() 1000 and fails at 1001.
    const bool valid = canRent && (expiry == -1 || expiry >= ProfileServices::Now());
    if (valid) {
        return true;
    }
    S().SetString(idKey, "");
    S().SetLong(expiryKey, 0);
    RestorePrevious(type);
    return false;
}

}  // namespace

// The lazy build takes no lock, so two threads must not make the first read of one element
// together. The reference is valid as long as the element lives.
const GameElementCurrencyCollection& GameElement::Currency() const
{
    if (!currency_) {
        currency_ = std::make_shared<GameElementCurrencyCollection>(Get<Orvel::Core::ArrayRef>("co"));
    }
    return *currency_;
}

// Later entries of the same currency are ignored, so LevelUnlock and AdWatchCount report the
// amount of the first one.
std::shared_ptr<GameElementCurrency> GameElement::FirstOf(std::string_view currencyType) const
{
    return Currency().GetCurrencyByCurrencyType(currencyType);
}

bool GameElement::IsFBUnlock() const { return FirstOf(GameElementCurrencyType::Facebook) != nullptr; }
bool GameElement::IsCustomCurrency() const { return FirstOf(GameElementCurrencyType::CUSTOM) != nullptr; }

std::int32_t GameElement::LevelUnlock() const
{
    const auto entry = FirstOf(GameElementCurrencyType::Level);
    // The float is cut towards zero, so 5.9 gives level 5. A result of 0 can mean no level entry
    // or an entry of 0.
    return entry ? static_cast<std::int32_t>(entry->Value()) : 0;
}

// Only the presence of an entry counts: an "ad" entry of 0 still gives true here, while
// AdWatchCount gives 0.
bool GameElement::RequiresAds() const { return FirstOf(GameElementCurrencyType::Ad) != nullptr; }

std::int32_t GameElement::AdWatchCount() const
{
    const auto entry = FirstOf(GameElementCurrencyType::Ad);
    return entry ? static_cast<std::int32_t>(entry->Value()) : 0;
}

bool GameElement::IsUpgrade() const { return IsType(*this, GameElementType::Upgrade); }

bool GameElement::IsBooster() const
{
    const auto t = Type();
    // The optional is tested before it is dereferenced, so an element without a type is no
    // booster.
    return t && (*t == GameElementType::Frisbee || *t == GameElementType::ScoreBoost ||
                 *t == GameElementType::HeadStart || *t == GameElementType::MysteryBox ||
                 *t == GameElementType::SkipMission);
}

bool GameElement::IsMissionSkip() const { return IsType(*this, GameElementType::SkipMission); }
bool GameElement::IsCollectible() const { return IsType(*this, GameElementType::Collectible); }

std::shared_ptr<GameElement> GameElement::Parent() const
{
    const auto id = Id();
    // The length test makes sure substr(4, 3) finds all three characters. A color with id
    // "ABC-012-5" yields "012" and so looks up "IGR-012"; the result is null too when the
    // catalogue lacks that id.
    if (!IsType(*this, GameElementType::Color) || !id || id->size() < 7) {
        return nullptr;
    }
    return GameElementManager::GetGameElementById("IGR-" + id->substr(4, 3));
}

std::string GameElement::ElementImage() const
{
    const std::string type = Type().value_or("");
    const std::string id = Id().value_or("");
    if (type == GameElementType::Coin) {
        return "Coin heap_button";
    }
    if (type == GameElementType::Mirsel) {
        return "99 Mirsels_button";
    }
    if (type == GameElementType::HeadStart) {
        return "Headstart _button";
    }
    if (type == GameElementType::ScoreBoost) {
        return "Score boost _button";
    }
    if (type == GameElementType::Frisbee) {
        return "SkatesIcon";
    }
    // An id the other catalogue does not know shows the plain coin icon.
    if (type == GameElementType::Collectible) {
        const auto collectible = CollectibleManager::GetCollectible(id);
        const auto image = collectible ? collectible->Image() : std::nullopt;
        return image.value_or("Coin_icon");
    }
    if (type == GameElementType::Outfit) {
        // The outfit hook may be unset, the outfit unknown or its image missing; each case ends at
        // the same coin icon.
        const auto& outfitById = ProfileServices::Get().outfitById;
        const auto outfit = outfitById ? outfitById(id) : nullptr;
        const auto image = outfit ? outfit->GetString("Image") : std::nullopt;
        return image.value_or("Coin_icon");
    }
    return "Coin_icon";
}

std::string GameElement::CurrencyName() const
{
    const std::string type = Type().value_or("");
    // Coins and diamonds are named bare, other known types get the prefix, as in "x Score
    // Booster". A collectible without a name and a type not listed here both fall back to "Coins".
    const auto pack = [](std::string_view name) { return "x " + std::string(name); };
    if (type == GameElementType::Coin) {
        return "Coins";
    }
    if (type == GameElementType::Mirsel) {
        return "Diamonds";
    }
    if (type == GameElementType::Collectible) {
        const auto collectible = CollectibleManager::GetCollectible(Id().value_or(""));
        const auto name = collectible ? collectible->Name() : std::nullopt;
        return name ? pack(*name) : "Coins";
    }
    if (type == GameElementType::Frisbee) {
        return pack("Vehicles");
    }
    if (type == GameElementType::ScoreBoost) {
        return pack("Score Booster");
    }
    if (type == GameElementType::HeadStart) {
        return pack("HeadStart");
    }
    if (type == GameElementType::MysteryBox) {
        return pack("MysteryBox");
    }
    if (type == GameElementType::SkipMission) {
        return pack("Skip Mission");
    }
    return "Coins";
}

// The counter is saved under a key made from the id, so objects with the same id share it, and the
// setter can be const because it writes to the store and not to the element.
std::int32_t GameElement::BeforePurchaseCTACount() const
{
    return S().GetInt(KeyFor(Keys::CTA_BEFORE_PURCHASE_COUNT_FORMAT, Id().value_or("")));
}

void GameElement::SetBeforePurchaseCTACount(std::int32_t value) const
{
    S().SetInt(KeyFor(Keys::CTA_BEFORE_PURCHASE_COUNT_FORMAT, Id().value_or("")), value);
}

std::int32_t GameElement::CanPurchaseCTACount() const
{
    return S().GetInt(KeyFor(Keys::CTA_CAN_PURCHASE_COUNT_FORMAT, Id().value_or("")));
}

void GameElement::SetCanPurchaseCTACount(std::int32_t value) const
{
    S().SetInt(KeyFor(Keys::CTA_CAN_PURCHASE_COUNT_FORMAT, Id().value_or("")), value);
}

// Reads the live event afresh on each call. The event's dataId is not compared with this element
// here; CanRent makes that comparison.
std::int64_t GameElement::RentExpiry() const
{
    const auto& currentEvent = ProfileServices::Get().currentEvent;
    const auto event = currentEvent ? currentEvent() : std::nullopt;
    rentExpiry_ = event ? event->endTime : 0;
    return rentExpiry_;
}

bool GameElement::CanRent() const
{
    const auto id = Id();
    if (!id || PlayerProfile::IsPurchased(*id)) {
        return false;
    }
    const auto& currentEvent = ProfileServices::Get().currentEvent;
    const auto event = currentEvent ? currentEvent() : std::nullopt;
    // The end is exclusive: an event with endTime 1000 can no longer be rented at Now() 1000.
    return event && event->dataId == *id && event->endTime > ProfileServices::Now();
}

bool GameElement::IsRented() const
{
    const std::string id = Id().value_or("");
    const std::string board = RentedBoardId();
    const std::string character = RentedCharacterId();
    // Both slots are compared whatever the element's type. The empty tests keep an element without
    // an id from matching a slot that holds nothing.
    return (!board.empty() && board == id) || (!character.empty() && character == id);
}

// An item that can no longer be rented counts as expired whatever the store says. The saved expiry
// belongs to whichever item holds the slot, so ask this of the rented item. It only reads;
// ExpireRent does the clearing.
bool GameElement::IsRentExpired() const
{
    if (!CanRent()) {
        return true;
    }
    if (IsType(*this, GameElementType::Outfit)) {
        return ProfileServices::Now() >= RentedCharacterExpiry();
    }
    if (IsType(*this, GameElementType::Frisbee)) {
        return ProfileServices::Now() >= RentedBoardExpiry();
    }
    return false;
}

// Goes by type and not by id: called on one outfit, it clears the rent of whichever outfit holds
// the slot.
void GameElement::ExpireRent() const
{
    if (IsType(*this, GameElementType::Outfit)) {
        ClearCharacterRent();
    } else if (IsType(*this, GameElementType::Frisbee)) {
        ClearBoardRent();
    }
}

std::string GameElement::ToString() const
{
    return "[GameElement: Id=" + Id().value_or("") + ", Type=" + Type().value_or("") +
           ", Description=" + Description().value_or("") + ", Value=" + std::to_string(Value()) + "]";
}

std::shared_ptr<GameElement> GameElement::GetElementBy(std::string_view id, std::string_view type, std::int32_t value,
                                                       std::string_view currency, float currencyValue)
{
    // "co" is an array holding a single object, the same shape as in the catalogue, so Currency()
    // and the facts built on it work unchanged on this element.
    Orvel::Core::Json document = {{"_id", std::string(id)},
                                  {"tp", std::string(type)},
                                  {"ds", ""},
                                  {"va", value},
                                  {"co", Orvel::Core::Json::array({{{"c", std::string(currency)},
                                                                     {"v", currencyValue}}})}};
    return std::make_shared<GameElement>(Orvel::Core::DocRef::Make(std::move(document)));
}

bool GameElement::UpdateRentedItem(const std::shared_ptr<GameElement>& item)
{
    // An item already rented is refused, which is why Rent clears the slot before it calls this.
    if (!item || item->IsRented()) {
        return false;
    }
    const std::int64_t expiry = item->RentExpiry();
    const std::string id = item->Id().value_or("");
    if (IsType(*item, GameElementType::Outfit)) {
        S().SetString(Keys::RENTED_CHARACTER_ID, id);
        S().SetLong(Keys::RENTED_CHARACTER_EXPIRY, expiry);
        const auto current = PlayerProfile::CurrentOutfitId();
        // Only an owned outfit is remembered, and this must run before SetItemAsCurrent replaces
        // the current id. Owning A, renting B and then C leaves A remembered, because B is not
        // owned when C is rented.
        if (current && PlayerProfile::IsPurchased(*current)) {
            S().SetString(Keys::PREVIOUS_CHARACTER_ID, *current);
        }
    } else if (IsType(*item, GameElementType::Frisbee)) {
        S().SetString(Keys::RENTED_BOARD_ID, id);
        S().SetLong(Keys::RENTED_BOARD_EXPIRY, expiry);
        const auto current = PlayerProfile::CurrentBoardId();
        if (current && PlayerProfile::IsPurchased(*current)) {
            S().SetString(Keys::PREVIOUS_BOARD_ID, *current);
        }
    }
    // For a type that is neither outfit nor board, nothing was saved above and nothing changes
    // here, yet the result is true.
    SetItemAsCurrent(*item);
    return true;
}

bool GameElement::Rent(const std::shared_ptr<GameElement>& item)
{
    if (!item) {
        return false;
    }
    // The trial item is set before the rent is attempted, so it is set whatever this method
    // returns.
    PlayerProfile::SetTrialItem(item->Id().value_or(""));
    // Renting the rented item again starts its rent afresh.
    if (IsType(*item, GameElementType::Outfit) && item->IsRented()) {
        // The order matters: clearing makes IsRented false, so UpdateRentedItem accepts the item,
        // and restoring makes the owned outfit current again before UpdateRentedItem looks for one
        // to remember.
        ClearCharacterRent();
        RestorePrevious(GameElementType::Outfit);
    } else if (IsType(*item, GameElementType::Frisbee) && item->IsRented()) {
        ClearBoardRent();
        RestorePrevious(GameElementType::Frisbee);
    }
    return UpdateRentedItem(item);
}

// More than a query: a rent that has ended is cleared and the current outfit may change during the
// call.
bool GameElement::CheckAndUpdateCharacterRentStatus()
{
    return CheckRent(Keys::RENTED_CHARACTER_ID, Keys::RENTED_CHARACTER_EXPIRY, GameElementType::Outfit,
                     ProfileServices::Get().outfitById);
}

bool GameElement::CheckAndUpdateBoardRentStatus()
{
    return CheckRent(Keys::RENTED_BOARD_ID, Keys::RENTED_BOARD_EXPIRY, GameElementType::Frisbee,
                     ProfileServices::Get().boardById);
}

// These four return the saved values as they stand, so a rent that has run out still shows until a
// CheckAndUpdate call or ExpireRent clears it.
std::string GameElement::RentedCharacterId() { return S().GetStringOrDefault(Keys::RENTED_CHARACTER_ID); }
std::string GameElement::RentedBoardId() { return S().GetStringOrDefault(Keys::RENTED_BOARD_ID); }
std::int64_t GameElement::RentedCharacterExpiry() { return S().GetLongOrDefault(Keys::RENTED_CHARACTER_EXPIRY); }
std::int64_t GameElement::RentedBoardExpiry() { return S().GetLongOrDefault(Keys::RENTED_BOARD_EXPIRY); }
