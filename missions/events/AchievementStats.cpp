#include "missions/events/AchievementStats.h"

#include "platform/engine/Debug.h"
#include "profile/GameStats.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace Orvel::QuormKodran::Missions {

namespace {

template <std::size_t N>
bool Contains(const std::array<std::string_view, N>& names, std::string_view key)
{
    return std::find(names.begin(), names.end(), key) != names.end();
}

std::string Lower(std::string_view key)
{
    std::string out(key);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

bool IsStreakName(std::string_view key)
{
    return key == AchievementStats::TotalWonStreak || key == AchievementStats::TotalWonQuickStreak;
}

bool TakesCalculated(std::string_view key)
{
    using A = AchievementStats;
    static constexpr std::array<std::string_view, 9> names = {
        A::FacebookConnected,           A::TotalFriends,            A::TotalTauntPurchased,
        A::TotalCostumesPurchased,      A::PurchaseAllColorOfCharacter, A::PurchaseAllZenkoColours,
        A::ReachLevel,                  A::ReachLeague,             A::TotalTrophies};
    return Contains(names, key);
}

}  // namespace

float AchievementStats::GetFloat(std::string_view key, const GameStats& stats)
{
    const std::string lower = Lower(key);
    if (lower == TotalDeaths) {
        return static_cast<float>(stats.num_of_deaths());
    }
    if (lower == TotalPowerUpsCollected) {
        return static_cast<float>(stats.total_powers_collected());
    }
    if (lower == TotalPowerUpsUsed) {
        return static_cast<float>(stats.total_powers_used());
    }
    return 0.0f;
}

Engine::Json AchievementStats::GetValue(std::string_view key, const GameStats& stats)
{
    return Engine::Json(static_cast<double>(GetFloat(key, stats)));
}

Engine::Json AchievementStats::UpdatedValue(std::string_view key, const Engine::Json& calculated,
                                            const Engine::Json& stored)
{
    if (IsStreakName(key)) {
        return StreakCalculation(calculated, stored);
    }
    if (TakesCalculated(key)) {
        return UseCalculated(calculated, stored);
    }
    if (!calculated.is_number()) {
        return stored;
    }
    // A ladder counted from nothing starts with its first reading.
    if (stored.is_null()) {
        return Engine::Json(static_cast<double>(calculated.get<float>()));
    }
    if (!stored.is_number()) {
        return stored;
    }
    return Engine::Json(static_cast<double>(calculated.get<float>() + stored.get<float>()));
}

Engine::Json AchievementStats::StreakCalculation(const Engine::Json& calculated, const Engine::Json& stored)
{
    Engine::Debug::Log("[ACHIEVEMENTS] Streak Calculation,  calc:" + calculated.dump() + " stored:" + stored.dump());
    if (!calculated.is_number() || !stored.is_number()) {
        return Engine::Json(0.0);
    }
    const float c = calculated.get<float>();
    const float s = stored.get<float>();
    if (c == -1.0f) {
        return Engine::Json(static_cast<double>(s));
    }
    if (c == 1.0f) {
        return Engine::Json(static_cast<double>(s + 1.0f));
    }
    return Engine::Json(0.0);
}

Engine::Json AchievementStats::UseCalculated(const Engine::Json& calculated, const Engine::Json&)
{
    return calculated;
}

bool AchievementStats::IsAchievementProperty(std::string_view key) { return Contains(PROPERTIES, key); }

bool AchievementStats::IsRaceProperty(std::string_view key) { return !Contains(NOT_RACE_PROPERTIES, key); }

void AchievementStats::UseForRunStatistics() { GameStats::SetAchievementValueProvider(&GetFloat); }

}  // namespace Orvel::QuormKodran::Missions
