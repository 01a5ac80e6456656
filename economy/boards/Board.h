#pragma once
// One board of the "bikes" document: its look (template, effects, sounds),
// its ride properties (the property set of the same id, found on first use
// and kept once found), its price (the game element's first price entry,
// else its own CurrencyType/CurrencyValue) and its unlock state, read live
// from the profile. Main thread. Failure: missing keys read as none/0/false;
// a board without a property set rides with all figures 0.

#include "economy/ItemPrice.h"
#include "economy/boards/BikePropertySet.h"
#include "economy/boards/BoardJSONFields.h"
#include "framework/core/BaseModel.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class GameElement;

class Board : public Orvel::Core::BaseModel {
public:
    using BaseModel::BaseModel;

    std::optional<std::string> Id() const override { return GetString(BoardJSONFields::Id); }
    std::string Name() const { return GetString(BoardJSONFields::Name).value_or(""); }
    std::string Image() const { return GetString(BoardJSONFields::Image).value_or(""); }
    std::string Template() const { return GetString(BoardJSONFields::Template).value_or(""); }
    // Empty means no effect or no sound.
    std::string TrailEffect() const { return GetString(BoardJSONFields::TrailEffect).value_or(""); }
    std::string StoreEffect() const { return GetString(BoardJSONFields::StoreEffect).value_or(""); }
    std::string IdleSound() const { return GetString(BoardJSONFields::IdleSound).value_or(""); }
    std::string RunningSound() const { return GetString(BoardJSONFields::RunningSound).value_or(""); }
    bool Stand() const { return GetBool(BoardJSONFields::Stand); }
    bool IsAvailable() const { return GetBool(BoardJSONFields::IsAvailable); }
    std::string TextureName() const { return GetString(BoardJSONFields::Texture).value_or(""); }
    std::int32_t Sequence() const { return GetInt(BoardJSONFields::Sequence); }
    std::string ShortName() const { return GetString(BoardJSONFields::ShortName).value_or(""); }
    std::string Description() const { return GetString(BoardJSONFields::Description).value_or(""); }
    bool IsNew() const { return GetBool(BoardJSONFields::IsNew); }

    std::shared_ptr<GameElement> ItemGameElement() const;

    std::shared_ptr<BikePropertySet> PropertySet() const;
    float BaseDuration() const;
    float BaseSpeed() const;
    const std::string& PropertyDisplay() const;
    float DurationIncreaseFactor() const;
    float RecoverSpeedFactor() const;
    float SpeedIncreaseFactor() const;

    // Price. An empty type stands for a board with neither a priced element
    // nor a CurrencyType of its own.
    ItemPrice Price() const;
    std::string CurrencyTypeStr() const { return Price().type; }
    std::int32_t CurrencyValue() const { return Price().amount; }
    std::string CurrencyImage() const;
    bool NeedsCurrency() const { return Price().IsSoftCurrency(); }
    bool NeedsCollectibles() const;

    // Unlock state, read live.
    bool IsPurchased() const;
    bool IsUnlocked() const;
    bool RequiresAds() const;
    std::int32_t AdsRequired() const;
    bool CanClaim() const;
    bool CanRent() const;
    bool IsRented() const;

    // Check, pay, own; the current board is left alone. False, and nothing
    // changed, on a short balance.
    bool PurchaseBoard() const;

private:
    mutable std::shared_ptr<BikePropertySet> set_;
};
