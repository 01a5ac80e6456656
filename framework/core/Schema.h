/*
 * Fixes the texts under which record members are stored, so that code names a constant instead of
 * repeating a literal. DocRef::Find compares keys exactly, so after a text is changed here, a
 * document written with the old one reads as if the member were absent. The same text can serve
 * several structs with different meanings, so a key belongs only with the struct it is taken from.
 */
#pragma once
// Key classes: the document keys that records share, as named constants.

#include <string_view>

namespace Orvel::Core::Schema {

struct BaseSchema {
    static constexpr std::string_view Id = "id";
    static constexpr std::string_view CreatedTimeStamp = "cts";
    static constexpr std::string_view LastModifiedTimeStamp = "lts";
};

}  // namespace Orvel::Core::Schema

namespace Orvel::Schema {

// Close to StoreItem but not interchangeable: the quantity is "qt" here and "qty" there, while
// "tp" and "ge" occur in both.
struct RewardItem {
    static constexpr std::string_view RewardType = "tp";
    static constexpr std::string_view GameElementId = "ge";
    static constexpr std::string_view Quantity = "qt";
};

// These are the field names of Facebook's Graph API, which also wraps lists in "data", so they
// cannot be shortened like the keys of the other structs.
struct FacebookProfile {
    static constexpr std::string_view Id = "id";
    static constexpr std::string_view FirstName = "first_name";
    static constexpr std::string_view Gender = "gender";
    static constexpr std::string_view LastName = "last_name";
    static constexpr std::string_view Link = "link";
    static constexpr std::string_view Locale = "locale";
    static constexpr std::string_view Name = "name";
    static constexpr std::string_view Timezone = "timezone";
    static constexpr std::string_view UpdatedTime = "updated_time";
    static constexpr std::string_view Verified = "verified";
    static constexpr std::string_view FriendsList = "data";
};

struct StoreItem {
    static constexpr std::string_view Id = "id";
    static constexpr std::string_view Name = "nm";
    static constexpr std::string_view ProductId = "pid";
    static constexpr std::string_view Description = "ds";
    static constexpr std::string_view DefaultPrice = "dp";
    static constexpr std::string_view Quantity = "qty";
    static constexpr std::string_view Image = "img";
    // The text does not follow from the constant's name, so search for "prf" as well when tracing
    // this member through documents.
    static constexpr std::string_view Template = "prf";
    static constexpr std::string_view Type = "tp";
    static constexpr std::string_view IsStoreVisible = "isv";
    static constexpr std::string_view IsPurchasable = "ip";
    static constexpr std::string_view Sort = "sort";
    static constexpr std::string_view IsRentable = "ir";
    static constexpr std::string_view RentCost = "rcost";
    static constexpr std::string_view RentCurrency = "rcurr";
    static constexpr std::string_view RentProperty = "rprop";
    static constexpr std::string_view RentPropertyValue = "rval";
    static constexpr std::string_view RentExpiration = "rexp";
    static constexpr std::string_view RentMessage = "rmsg";
    static constexpr std::string_view RentExpiryMessage = "rexpmsg";
    static constexpr std::string_view RentSort = "rsort";
    static constexpr std::string_view RentCount = "rcount";
    static constexpr std::string_view StoreOfferItem = "it";
    static constexpr std::string_view ItemGameElement = "ge";
    static constexpr std::string_view OfferItemIcon = "ic";
};

}  // namespace Orvel::Schema
