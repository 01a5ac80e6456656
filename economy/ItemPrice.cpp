/*
 * Turns an element's first currency entry into a whole-number price and charges it to the player's
 * balance. Purchase relies on Pay, which relies on CanAfford, so a balance is checked before it is
 * touched and the grant runs last.
 */
#include "economy/ItemPrice.h"

#include "profile/GameElement.h"
#include "profile/GameElementType.h"
#include "profile/PlayerProfile.h"

#include <algorithm>
#include <cmath>
#include <limits>

ItemPrice ItemPrice::Of(const GameElement* element, ItemPrice fallback)
{
    const auto entry = element ? element->Currency().Item(0) : nullptr;
    if (!entry) {
        return fallback;
    }
    ItemPrice price;
    price.type = entry->Type().value_or(fallback.type);
    // Halves go to the even neighbour; an amount past the int range is
    // pinned rather than wrapped into a negative price.
    const double amount = std::nearbyint(static_cast<double>(entry->Value()));
    constexpr double top = static_cast<double>(std::numeric_limits<std::int32_t>::max());
    constexpr double bottom = static_cast<double>(std::numeric_limits<std::int32_t>::min());
    // NaN is handled first because clamp would let it through, and converting it to an integer is
    // undefined.
    price.amount = std::isnan(amount) ? 0 : static_cast<std::int32_t>(std::clamp(amount, bottom, top));
    return price;
}

bool ItemPrice::IsSoftCurrency() const
{
    return type == GameElementCurrencyType::Coin || type == GameElementCurrencyType::Mirsel;
}

bool ItemPrice::CanAfford() const
{
    if (type == GameElementCurrencyType::Coin) {
        return PlayerProfile::Coins() >= amount;
    }
    if (type == GameElementCurrencyType::Mirsel) {
        return PlayerProfile::Mirsels() >= amount;
    }
    return true;
}

bool ItemPrice::Pay() const
{
    if (!CanAfford()) {
        return false;
    }
    // A negative amount would be a gift through the spend path: it pays nothing.
    if (amount <= 0) {
        return true;
    }
    // The amount is above zero here, so negating it cannot overflow, as it would for the smallest
    // int32. Types other than these two touch no balance and still count as paid.
    if (type == GameElementCurrencyType::Coin) {
        PlayerProfile::UpdateCoins(-amount);
    } else if (type == GameElementCurrencyType::Mirsel) {
        PlayerProfile::UpdateMirsels(-amount);
    }
    return true;
}

bool ItemPrice::Purchase(const std::function<void()>& grant) const
{
    if (!Pay()) {
        return false;
    }
    // An empty grant is allowed; the price has been taken by then.
    if (grant) {
        grant();
    }
    return true;
}
