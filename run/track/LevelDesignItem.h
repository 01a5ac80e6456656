/*
 * Gives track item kinds a fixed numbering and converts it to and from text, all usable at compile
 * time. The enumeration, the count and the name table are tied together by position: a kind's
 * number is also its index in the table. Both conversions rest on that, so a new kind goes at the
 * end of the enumeration and of the table, and the count grows with it.
 */
#pragma once
// The kinds of track item that level patterns, floor pieces' allowed-item
// lists and the generator's item-template list speak of. The numbers are the
// pattern files' vocabulary and must never be renumbered.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

enum class LevelDesignItem : std::int32_t {
    RollUnder = 0,
    Coin = 1,
    YellowTrain = 2,
    Ramp = 3,
    MovingGoodsTrain = 4,
    RampDup = 5,
    GoodsTrain = 6,
    BlueTrain = 7,
    MovingBlueTrain = 8,
    Signal = 9,
    Magnet = 10,
    JetPack = 11,
    Mysterybox = 12,
    Mirsel = 13,
    Alphabet = 14,
    JumpingObstacle = 15,
    SignalDup = 16,
    MovingYellowTrain = 17,
    RollJumpObstacle = 18,
    CoinCurve = 19,
    ScoreBooster = 20,
    HeadStart = 21,
    DoubleScore = 22,
    Pickup = 23,
    Frisbee = 24,
    Bat = 25,
    MusicNote = 26,
    SantaHat = 27,
    SoccerBall = 28,
    Binoculars = 29,
    MovingCarPurple = 30,
    MovingCarGreen = 31,
    StaticCarGreen = 32,
    StaticCarPurple = 33,
    TutorialEntry = 34,
    LevelItem = 35,
    CheeseItem = 36,
    JellyItem = 37,
    Smiley = 38,
};

// One more than the last value, 38 + 1. It also sizes the name table: too many names fail to
// compile, but too few leave empty entries at the end without an error.
inline constexpr int kLevelDesignItemCount = 39;

// The enumeration's own names, by value (for logs and tools).
inline constexpr std::array<std::string_view, kLevelDesignItemCount> kLevelDesignItemNames = {
    "RollUnder",       "Coin",           "YellowTrain",     "Ramp",
    "MovingGoodsTrain", "RampDup",       "GoodsTrain",      "BlueTrain",
    "MovingBlueTrain", "Signal",         "Magnet",          "JetPack",
    "Mysterybox",      "Mirsel",         "Alphabet",        "JumpingObstacle",
    "SignalDup",       "MovingYellowTrain", "RollJumpObstacle", "CoinCurve",
    "ScoreBooster",    "HeadStart",      "DoubleScore",     "Pickup",
    "Frisbee",         "Bat",            "MusicNote",       "SantaHat",
    "SoccerBall",      "Binoculars",     "MovingCarPurple", "MovingCarGreen",
    "StaticCarGreen",  "StaticCarPurple", "TutorialEntry",  "LevelItem",
    "CheeseItem",      "JellyItem",      "Smiley",
};

// Takes a wide integer so that a raw number can be tested before it is narrowed to the
// enumeration: 0 and 38 pass, -1 and 39 do not.
constexpr bool IsLevelDesignItem(std::int64_t value) { return value >= 0 && value < kLevelDesignItemCount; }

// Empty for a value outside the enumeration.
constexpr std::string_view ToString(LevelDesignItem item)
{
    const auto v = static_cast<std::int64_t>(item);
    return IsLevelDesignItem(v) ? kLevelDesignItemNames[static_cast<std::size_t>(v)] : std::string_view{};
}

// Exact, case-sensitive search from the front; the index found is the value, so "Ramp" gives 3 and
// "RampDup" gives 5.
constexpr std::optional<LevelDesignItem> LevelDesignItemFromName(std::string_view name)
{
    for (std::size_t i = 0; i < kLevelDesignItemNames.size(); ++i) {
        if (kLevelDesignItemNames[i] == name) {
            return static_cast<LevelDesignItem>(i);
        }
    }
    return std::nullopt;
}
