#pragma once
// The drop codes of mission drop items, as level patterns and mission data
// spell them. Texts only: nothing here fails, any thread may read them.

#include <string_view>

struct ItemDropType {
    static constexpr std::string_view Cheese = "ch";
    static constexpr std::string_view Pastry = "p";
    static constexpr std::string_view Watermelon = "w";
    static constexpr std::string_view Jelly = "j";
    static constexpr std::string_view Lollipop = "l";
    static constexpr std::string_view Coins = "coin";
    static constexpr std::string_view TNT = "t";
    static constexpr std::string_view Cone = "co";
    static constexpr std::string_view Cactus = "ca";
};
