#pragma once
// One element of the game-element catalogue: anything the player can own,
// buy, win or be given, with its price list and the facts derived from it,
// and the event rent of outfits and boards. The rent state lives only in
// the save store (the RENTED_* and PREVIOUS_* keys). Main thread. Failure:
// a missing key reads as the model default; a missing price list gives the
// "none" value of every derived fact.

#include "profile/GameElementCurrency.h"

#include "framework/core/BaseModel.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class GameElement : public Orvel::Core::BaseModel {
public:
    using BaseModel::BaseModel;

    // The catalogue builds its documents with "_id".
    std::optional<std::string> Id() const override { return GetString("_id"); }
    std::optional<std::string> Type() const { return GetString("tp"); }
    std::optional<std::string> Description() const { return GetString("ds"); }
    std::int32_t Value() const { return GetInt("va"); }
    bool IsConsumable() const { return GetBool("ic"); }

    // Built on first read from "co" and kept.
    const GameElementCurrencyCollection& Currency() const;
    bool IsFBUnlock() const;
    bool IsCustomCurrency() const;
    std::int32_t LevelUnlock() const;
    bool RequiresAds() const;
    std::int32_t AdWatchCount() const;
    bool IsUpgrade() const;
    bool IsBooster() const;
    bool IsMissionSkip() const;
    bool IsCollectible() const;
    // For a "color" element, the element "IGR-" + its id's characters 4..6.
    std::shared_ptr<GameElement> Parent() const;
    std::string ElementImage() const;
    std::string CurrencyName() const;

    std::int32_t BeforePurchaseCTACount() const;
    void SetBeforePurchaseCTACount(std::int32_t value) const;
    std::int32_t CanPurchaseCTACount() const;
    void SetCanPurchaseCTACount(std::int32_t value) const;

    // The current live event's end, 0 without one; also kept in the element.
    std::int64_t RentExpiry() const;
    void SetRentExpiry(std::int64_t value) const { rentExpiry_ = value; }
    bool CanRent() const;
    bool IsRented() const;
    bool IsRentExpired() const;
    // Clears the rent keys of the element's type, restoring nothing.
    void ExpireRent() const;

    std::string ToString() const override;

    // A detached element over {_id, tp, ds "", va, co [{c, v}]}.
    static std::shared_ptr<GameElement> GetElementBy(std::string_view id, std::string_view type, std::int32_t value,
                                                     std::string_view currency, float currencyValue);
    static bool Rent(const std::shared_ptr<GameElement>& item);
    static bool UpdateRentedItem(const std::shared_ptr<GameElement>& item);
    static bool CheckAndUpdateCharacterRentStatus();
    static bool CheckAndUpdateBoardRentStatus();
    static std::string RentedCharacterId();
    static std::string RentedBoardId();
    static std::int64_t RentedCharacterExpiry();
    static std::int64_t RentedBoardExpiry();

private:
    std::shared_ptr<GameElementCurrency> FirstOf(std::string_view currencyType) const;

    mutable std::int64_t rentExpiry_ = 0;
    mutable std::shared_ptr<GameElementCurrencyCollection> currency_;
};
