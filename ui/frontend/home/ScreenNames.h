#pragma once
// The screens a notification's deep link can name in its `screen` field; the
// run controller's navigation matches on these. Constants only.

#include <string_view>

struct ScreenNames {
    static constexpr std::string_view FreeItem = "free";
    static constexpr std::string_view SpecialOffer = "offer";
    static constexpr std::string_view CharacterStore = "cstore";
    static constexpr std::string_view FrisbeeStore = "fstore";
    static constexpr std::string_view Facebook = "fbgift";
    static constexpr std::string_view Missions = "miss";
    static constexpr std::string_view Leaderboard = "leaderboard";
    static constexpr std::string_view Specials = "spls";
    static constexpr std::string_view CoinStore = "coins";
};
