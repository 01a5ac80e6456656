#pragma once
// The spin types a draw is asked for. Callers pass one of these or a type
// read from data (a mission's or a calendar reward's box type); a type is
// matched exactly, letter case included. Constants only, any thread.

#include <array>
#include <string_view>

struct SpinConfigTypes {
    static constexpr std::string_view Common = "common";
    static constexpr std::string_view Rare = "rare";
    static constexpr std::string_view Epic = "epic";
    static constexpr std::string_view Legendary = "legendary";
    static constexpr std::string_view Free = "free";
    static constexpr std::string_view Mission = "mission";
    static constexpr std::string_view Paid = "paid";
    static constexpr std::string_view Special = "special";

    static constexpr std::array<std::string_view, 8> All = {Common, Rare, Epic, Legendary, Free, Mission, Paid, Special};
};
