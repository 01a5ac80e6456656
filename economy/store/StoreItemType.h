#pragma once
// The store item kinds ("tp" of a store item). Constants only.

#include <string_view>

struct StoreItemType {
    // A pack of coins or mirsels, listed by the coin and mirsel stores.
    static constexpr std::string_view Consumable = "Consumable";
    // A feature owned once; its row shows a tick once owned.
    static constexpr std::string_view OneTime = "OneTime";
    static constexpr std::string_view Local = "Local";
    // A bundle; the offer list is made of these.
    static constexpr std::string_view Offer = "Offer";
};

struct StoreJSONFields {
    static constexpr std::string_view JSONFileName = "jsons/store";
    static constexpr std::string_view RootKey = "store";
};
