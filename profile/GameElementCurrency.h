#pragma once
// One entry of a game element's price list ("c" currency, "v" amount, "i"
// the collectible that pays), and the list itself over the element's "co"
// array. The economy reads these; they live beside the catalogue because
// the catalogue's own derived facts are built on them. Main thread.

#include "framework/core/BaseCollection.h"
#include "framework/core/BaseModel.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

class GameElementCurrency : public Orvel::Core::BaseModel {
public:
    using BaseModel::BaseModel;

    std::optional<std::string> Type() const { return GetString("c"); }
    float Value() const { return GetFloat("v"); }
    std::optional<std::string> CollectibleTypeId() const { return GetString("i"); }
};

class GameElementCurrencyCollection : public BaseCollection<GameElementCurrency> {
public:
    explicit GameElementCurrencyCollection(Orvel::Core::ArrayRef raw);

    // The first entry of that currency (ordinal), or nothing.
    std::shared_ptr<GameElementCurrency> GetCurrencyByCurrencyType(std::string_view currencyType) const;
    bool CanBePurchasedUsingCurrency(std::string_view currencyType) const
    {
        return GetCurrencyByCurrencyType(currencyType) != nullptr;
    }
    // No entry asks for more than 0.
    bool IsFree() const;
};
