/*
 * Wraps an element's raw price array in typed entries and searches them in document order, by
 * currency or for an amount above zero.
 */
#include "profile/GameElementCurrency.h"

GameElementCurrencyCollection::GameElementCurrencyCollection(Orvel::Core::ArrayRef raw)
    : BaseCollection<GameElementCurrency>(std::move(raw), [](Orvel::Core::DocRef doc) {
          return std::make_shared<GameElementCurrency>(std::move(doc));
      })
{
}

std::shared_ptr<GameElementCurrency> GameElementCurrencyCollection::GetCurrencyByCurrencyType(
    std::string_view currencyType) const
{
    for (const auto& entry : GetEnumerator()) {
        if (entry && entry->Type() == currencyType) {
            return entry;
        }
    }
    return nullptr;
}

// An empty list counts as free, since no entry asks for anything.
bool GameElementCurrencyCollection::IsFree() const
{
    for (const auto& entry : GetEnumerator()) {
        if (entry && entry->Value() > 0.0f) {
            return false;
        }
    }
    return true;
}
