/*
 * Combines a board's own document with three other sources: its property set for ride figures, the
 * game element of the same id for price and unlock terms, and the player profile for ownership and
 * ad counts. Only the property set is kept between calls; the others are asked again each time.
 */
#include "economy/boards/Board.h"

#include "economy/boards/BikePropertyManager.h"
#include "profile/Collectible.h"
#include "profile/GameElement.h"
#include "profile/GameElementManager.h"
#include "profile/GameElementType.h"
#include "profile/PlayerProfile.h"

std::shared_ptr<GameElement> Board::ItemGameElement() const
{
    return GameElementManager::GetGameElementById(Id().value_or(""));
}

std::shared_ptr<BikePropertySet> Board::PropertySet() const
{
    // Kept once found; a board whose set is missing looks again next time.
    if (!set_) {
        set_ = BikePropertyManager::GetPropertySetForBike(Id().value_or(""));
    }
    return set_;
}

float Board::BaseDuration() const
{
    const auto set = PropertySet();
    return set ? set->BaseDuration() : 0.0f;
}

float Board::BaseSpeed() const
{
    const auto set = PropertySet();
    return set ? set->BaseSpeed() : 0.0f;
}

const std::string& Board::PropertyDisplay() const
{
    // The caller gets a reference, so the text must outlive this call: set_ keeps a found set
    // alive, and the static string serves a board without one.
    static const std::string none;
    const auto set = PropertySet();
    return set ? set->PropertyDisplay() : none;
}

float Board::DurationIncreaseFactor() const
{
    const auto set = PropertySet();
    return set ? set->DurationIncreaseFactor() : 0.0f;
}

float Board::RecoverSpeedFactor() const
{
    const auto set = PropertySet();
    return set ? set->RecoverSpeedFactor() : 0.0f;
}

float Board::SpeedIncreaseFactor() const
{
    const auto set = PropertySet();
    return set ? set->SpeedIncreaseFactor() : 0.0f;
}

ItemPrice Board::Price() const
{
    // The board's own currency pair is handed over as the fallback for an element without a price
    // entry.
    const ItemPrice own{GetString(BoardJSONFields::CurrencyType).value_or(""), GetInt(BoardJSONFields::CurrencyValue)};
    return ItemPrice::Of(ItemGameElement().get(), own);
}

std::string Board::CurrencyImage() const
{
    const auto element = ItemGameElement();
    const auto entry = element ? element->Currency().Item(0) : nullptr;
    const std::string type = entry ? entry->Type().value_or("") : "";
    if (type == GameElementCurrencyType::Mirsel) {
        return "Mirsel_icon";
    }
    if (type == GameElementCurrencyType::Collectible) {
        const auto collectible = CollectibleManager::GetCollectible(entry->CollectibleTypeId().value_or(""));
        if (collectible) {
            return collectible->Image().value_or("");
        }
    }
    // Also reached without an element or price entry, and for a collectible whose record is not
    // found.
    return "Coin_icon";
}

bool Board::NeedsCollectibles() const { return Price().type == GameElementCurrencyType::Collectible; }

bool Board::IsPurchased() const { return PlayerProfile::IsPurchased(Id().value_or("")); }

bool Board::IsUnlocked() const
{
    // Ownership comes first, so a level gate never locks a board the player already has.
    if (IsPurchased()) {
        return true;
    }
    const auto element = ItemGameElement();
    const std::int32_t level = element ? element->LevelUnlock() : 0;
    // Level 0, also used for a missing element, means no gate. With a gate of 5, 4 completed
    // levels keep the board locked and 5 open it.
    return level <= 0 || PlayerProfile::LevelComplete() >= level;
}

bool Board::RequiresAds() const
{
    const auto element = ItemGameElement();
    return element && element->RequiresAds();
}

std::int32_t Board::AdsRequired() const
{
    const auto element = ItemGameElement();
    return element ? element->AdWatchCount() : 0;
}

bool Board::CanClaim() const
{
    // With 0 ads required, a count of 0 already passes, so a caller that means videos must test
    // RequiresAds itself, as the board screen does.
    return IsUnlocked() && PlayerProfile::GetAdWatchCount(Id().value_or("")) >= AdsRequired();
}

bool Board::CanRent() const
{
    const auto element = ItemGameElement();
    return element && element->CanRent();
}

bool Board::IsRented() const
{
    const auto element = ItemGameElement();
    return element && element->IsRented();
}

bool Board::PurchaseBoard() const
{
    ItemPrice price = Price();
    // Anything but coins is taken in mirsels: the board screen only sells
    // soft-currency boards here, and a stray call must not hand one out free.
    if (price.type != GameElementCurrencyType::Coin) {
        // Only the currency is swapped, not the amount: a price of 30 collectibles is charged as
        // 30 mirsels.
        price.type = std::string(GameElementCurrencyType::Mirsel);
    }
    const std::string id = Id().value_or("");
    // The callback holds id by reference, so it has to run before Purchase returns.
    return price.Purchase([&id] { PlayerProfile::AddFeatureToInventory(id); });
}
