#pragma once
// One entry of a store bundle: a game element and how many of it. The
// counted amount is the element's value times the entry's count, so a
// bundle's coins read as coins. Main thread. Failure: an entry whose
// element is missing counts 0.

#include "framework/core/BaseModel.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class GameElement;

class StoreOfferItem : public Orvel::Core::BaseModel {
public:
    using BaseModel::BaseModel;

    // The bundled element's id ("ge").
    std::optional<std::string> Id() const override;
    std::optional<std::string> Icon() const;
    // The raw count ("qty").
    std::int32_t Count() const;
    std::shared_ptr<GameElement> gameElement() const;
    // The element's value times the count; 0 without an element.
    std::int32_t Quantity() const;
};
