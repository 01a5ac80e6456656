#pragma once
// One item of the store catalogue: a coin or mirsel pack, a one-time
// feature or a bundle. Its id is the id of the game element it stands for,
// which carries its kind and its price. Main thread. Failure: missing keys
// read as the model defaults; an item whose element is missing has no
// ItemType and drops out of every list that tests the type.

#include "economy/store/StoreOfferItem.h"

#include "framework/core/BaseModel.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class GameElement;

class StoreItem : public Orvel::Core::BaseModel {
public:
    using BaseModel::BaseModel;

    // A new record over those fields; nothing in the game makes one, tools may.
    struct Fields {
        std::int32_t sort = 0;
        std::string id;
        std::string name;
        std::string description;
        std::int32_t quantity = 0;
        std::string image;
        std::string type;
        bool isStoreVisible = false;
        bool isPurchasable = false;
        bool isRentable = false;
        double rentCost = 0;
        std::string rentCurrency;
        std::string rentProperty;
        std::int32_t rentPropertyValue = 0;
        std::int32_t rentExpiry = 0;
        std::string rentMessage;
        std::string rentExpiryMessage;
        std::int32_t rentSort = 0;
        std::int32_t rentCount = 0;
    };
    explicit StoreItem(const Fields& fields);

    std::int32_t SortOrder() const;
    std::optional<std::string> Id() const override;
    std::optional<std::string> Name() const;
    std::optional<std::string> Description() const;
    std::int32_t Quantity() const;
    std::optional<std::string> Image() const;
    std::optional<std::string> TemplateName() const;
    std::optional<std::string> Type() const;
    bool IsStoreVisible() const;
    bool IsPurchasable() const;
    bool IsRentable() const;
    double RentCost() const;
    std::optional<std::string> RentCurrency() const;
    std::optional<std::string> RentProperty() const;
    std::int32_t RentPropertyValue() const;
    // Hours.
    std::int32_t RentExpiry() const;
    std::optional<std::string> RentMessage() const;
    std::optional<std::string> RentExpiryMessage() const;
    std::int32_t RentSort() const;
    std::int32_t RentCount() const;

    std::shared_ptr<GameElement> ItemGameElement() const;
    // The element's type ("coins", "mirsels", "offer", ...); nothing without one.
    std::optional<std::string> ItemType() const;
    bool IsMirsel() const;
    bool IsOffer() const;
    bool IsPurchased() const;
    bool CanPurchase() const;
    // "ir", nothing rented now, and not owned.
    bool CanRent() const;
    // Over the stored rent, whichever item holds it.
    bool IsRentExpired() const;

    // The bundle's contents by ascending counted amount; built on first use and kept.
    const std::vector<std::shared_ptr<StoreOfferItem>>& StoreOfferItems() const;

private:
    mutable std::optional<std::vector<std::shared_ptr<StoreOfferItem>>> offerItems_;
};
