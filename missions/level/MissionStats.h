#pragma once
// Statistic names of the multi-run missions and how a fresh reading from a
// run's statistics combines with the value a mission stored before. Values
// are JSON values: null is "no value", numbers are numbers, text is text, so
// what a daily mission keeps in its saved dictionary goes in and out as is.
// Stateless; any thread. Nothing fails: an unknown name reads through
// GameStats::GetField, and values that cannot combine keep the stored one.

#include "platform/json/Json.h"

#include <array>
#include <string_view>

class GameStats;

namespace Orvel::QuormKodran::Missions {

class MissionStats {
public:
    static constexpr std::string_view TotalDeaths = "multi_total_deaths";
    static constexpr std::string_view TotalRuns = "multi_total_runs";
    static constexpr std::string_view TotalPowersUsed = "multi_total_powers_used";
    static constexpr std::string_view TotalJetPacksUsed = "multi_jetpack_used";
    static constexpr std::string_view TotalMagnetsUsed = "multi_magnet_used";
    static constexpr std::string_view TotalKeysUsed = "multi_keys_used";
    static constexpr std::string_view TotalCharactersOwned = "total_characters_owned";
    static constexpr std::string_view TotalLettersCollected = "letters_collected";

    // The streak statistics: each has StreakCalculation as its combine rule.
    static constexpr std::array<std::string_view, 6> PROPERTIES = {
        TotalDeaths, TotalRuns, TotalPowersUsed, TotalJetPacksUsed, TotalMagnetsUsed, TotalKeysUsed};
    // Read by a daily mission to tell a goal that needs no run.
    static constexpr std::array<std::string_view, 1> NON_RACE_PROPERTIES = {TotalCharactersOwned};

    // The statistic's value in this run. "multi_total_runs" is the integer 1;
    // the other streak names and "letters_collected" read 0 or the empty text
    // without a record; any other name is GetField as a number, null without
    // a record.
    static Engine::Json GetValue(std::string_view key, const GameStats* raceStats);

    // The new stored value. Streak names use StreakCalculation; otherwise a
    // missing fresh value keeps the stored one, numbers add up (a first number
    // with nothing stored starts the sum), text is appended to the stored text.
    static Engine::Json UpdatedValue(std::string_view key, const Engine::Json& calculated,
                                     const Engine::Json& stored);

    // 1 grows the streak, -1 holds it, anything else breaks it (0). Nothing
    // stored counts as a streak of 0, so the first run already counts.
    static Engine::Json StreakCalculation(const Engine::Json& calculated, const Engine::Json& stored);
    static Engine::Json UseCalculated(const Engine::Json& calculated, const Engine::Json& stored);

    static bool IsMultiMissionProperty(std::string_view key);
    static bool IsNonRaceProperty(std::string_view key);
};

}  // namespace Orvel::QuormKodran::Missions
