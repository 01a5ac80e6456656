/*
 * Supplies the strings that the element code compares with a document's "tp" and "c" members. The
 * comparison is exact, case included, so a changed constant stops matching documents that keep the
 * old spelling.
 */
#pragma once
// The vocabularies of the game-element catalogue: what an element is, and
// in what it is priced or by what it unlocks.

#include <string_view>

struct GameElementType {
    static constexpr std::string_view Coin = "coins";
    static constexpr std::string_view Mirsel = "mirsels";
    static constexpr std::string_view Outfit = "character";
    static constexpr std::string_view Color = "color";
    // Pickup and Upgrade hold the same string, so code cannot tell them apart and IsUpgrade is
    // true for both.
    static constexpr std::string_view Pickup = "upgrade";
    static constexpr std::string_view Upgrade = "upgrade";
    static constexpr std::string_view HeadStart = "headstart";
    static constexpr std::string_view ScoreBoost = "scoreboost";
    static constexpr std::string_view SkipMission = "skipmission";
    static constexpr std::string_view MysteryBox = "mysterybox";
    static constexpr std::string_view Collectible = "collectible";
    static constexpr std::string_view GameFeature = "gamefeature";
    static constexpr std::string_view Offer = "offer";
    static constexpr std::string_view Frisbee = "frisbee";
    static constexpr std::string_view Hat = "hat";
    static constexpr std::string_view Bat = "bat";
    static constexpr std::string_view Ball = "ball";
    static constexpr std::string_view Note = "note";
    static constexpr std::string_view Taunt = "taunt";
    static constexpr std::string_view CoinMultiplier = "coinmultiplier";
};

// "coins", "mirsels" and "collectible" are spelled as in GameElementType, but here they name what
// pays for an element and not what the element is.
struct GameElementCurrencyType {
    static constexpr std::string_view USD = "usd";
    static constexpr std::string_view Mirsel = "mirsels";
    static constexpr std::string_view Coin = "coins";
    static constexpr std::string_view Collectible = "collectible";
    static constexpr std::string_view Facebook = "fb";
    static constexpr std::string_view Ad = "ad";
    static constexpr std::string_view Level = "lvl";
    static constexpr std::string_view CUSTOM = "custom";
};
