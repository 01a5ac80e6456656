#pragma once
// What an item costs and the one way every soft-currency purchase pays:
// check, pay, then grant. The price is the first entry of the item's
// game-element price list, its amount rounded half to even; an owner whose
// element is missing or unpriced supplies its own fallback. Only "coins" and
// "mirsels" cost anything; any other type is affordable and free. A refused
// purchase reports false and leaves every balance as it was. Main thread.

#include <cstdint>
#include <functional>
#include <string>

class GameElement;

struct ItemPrice {
    std::string type;
    std::int32_t amount = 0;

    // The element's first price entry, or the fallback when there is no
    // element or its list is empty. An entry without a type keeps the
    // fallback's type.
    static ItemPrice Of(const GameElement* element, ItemPrice fallback);

    bool IsSoftCurrency() const;
    // The balance of that currency covers the amount; true for other types.
    bool CanAfford() const;
    // Takes the amount from the balance when affordable; false, and nothing
    // taken, when not.
    bool Pay() const;
    // Pay, and only when paid, grant. The grant must not fail: callers check
    // that the item can be given before they buy.
    bool Purchase(const std::function<void()>& grant) const;

    friend bool operator==(const ItemPrice&, const ItemPrice&) = default;
};
