/*
 * Reads a mission statistic from a run's record and folds it into the value stored from earlier
 * runs. GetValue yields the fresh reading; UpdatedValue takes it with the stored value and picks
 * the rule by key, sending the names in PROPERTIES to StreakCalculation and adding or appending
 * the rest by JSON type. Nothing is kept between calls, so each result has to come back in as the
 * next stored value.
 */
#include "missions/level/MissionStats.h"

#include "profile/GameStats.h"

#include <algorithm>
#include <string>

namespace Orvel::QuormKodran::Missions {

namespace {

Engine::Json Number(float value) { return Engine::Json(static_cast<double>(value)); }

template <std::size_t N>
bool Contains(const std::array<std::string_view, N>& names, std::string_view key)
{
    return std::find(names.begin(), names.end(), key) != names.end();
}

}  // namespace

Engine::Json MissionStats::GetValue(std::string_view key, const GameStats* raceStats)
{
    // Must stay ahead of the PROPERTIES branch, which holds this name too and would return
    // key_used for it.
    if (key == TotalRuns) {
        return Engine::Json(1);
    }
    if (key == TotalLettersCollected) {
        return Engine::Json(raceStats ? raceStats->letters_collected : std::string());
    }
    if (Contains(PROPERTIES, key)) {
        if (!raceStats) {
            return Number(0);
        }
        if (key == TotalDeaths) {
            return Number(static_cast<float>(raceStats->num_of_deaths()));
        }
        if (key == TotalPowersUsed) {
            return Number(static_cast<float>(raceStats->total_powers_used()));
        }
        if (key == TotalJetPacksUsed) {
            return Number(static_cast<float>(raceStats->jetpack_used()));
        }
        if (key == TotalMagnetsUsed) {
            return Number(static_cast<float>(raceStats->magnet_used()));
        }
        // TotalKeysUsed is the one name left here; a name added to PROPERTIES without its own test
        // above would also read as key_used.
        return Number(static_cast<float>(raceStats->key_used()));
    }
    if (!raceStats) {
        return Engine::Json();
    }
    return Number(raceStats->GetField(key));
}

Engine::Json MissionStats::UpdatedValue(std::string_view key, const Engine::Json& calculated,
                                        const Engine::Json& stored)
{
    // Streak names must not reach the addition below: with 4 stored, a fresh -1 keeps 4 where a
    // sum would give 3.
    if (Contains(PROPERTIES, key)) {
        return StreakCalculation(calculated, stored);
    }
    if (calculated.is_null()) {
        return stored;
    }
    if (calculated.is_number()) {
        // A goal counted over several runs starts with the first run's count.
        if (stored.is_null()) {
            return Number(calculated.get<float>());
        }
        if (stored.is_number()) {
            return Number(calculated.get<float>() + stored.get<float>());
        }
        return stored;
    }
    if (calculated.is_string()) {
        if (stored.is_null()) {
            return calculated;
        }
        if (stored.is_string()) {
            return Engine::Json(stored.get<std::string>() + calculated.get<std::string>());
        }
        // Text against a stored number: the stored value stays, as for any
        // pair that does not combine.
        return stored;
    }
    return stored;
}

Engine::Json MissionStats::StreakCalculation(const Engine::Json& calculated, const Engine::Json& stored)
{
    // A null or text reading resets the streak to 0, unlike the other keys in UpdatedValue, which
    // keep what was stored.
    if (!calculated.is_number() || !(stored.is_null() || stored.is_number())) {
        return Number(0);
    }
    // No stored value yet is a streak of nothing, so the first run counts.
    const float s = stored.is_null() ? 0.0f : stored.get<float>();
    const float c = calculated.get<float>();
    if (c == -1.0f) {
        return Number(s);
    }
    if (c == 1.0f) {
        return Number(s + 1.0f);
    }
    // A reading of 0 ends up here, so a deaths streak of 3 drops to 0 when GetValue had no record
    // to read.
    return Number(0);
}

Engine::Json MissionStats::UseCalculated(const Engine::Json& calculated, const Engine::Json&) { return calculated; }

bool MissionStats::IsMultiMissionProperty(std::string_view key) { return Contains(PROPERTIES, key); }

bool MissionStats::IsNonRaceProperty(std::string_view key) { return Contains(NON_RACE_PROPERTIES, key); }

}  // namespace Orvel::QuormKodran::Missions
