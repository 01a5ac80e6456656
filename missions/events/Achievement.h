#pragma once
// An achievement: a challenge over long-term statistics, one level ("al")
// of a ladder ("aid"). Its data values accumulate through AchievementStats.
// No screen builds achievements yet; the model is complete so a ladder can
// be shown and judged. Main thread. A saved status that is not an object
// changes nothing; a claim grants no reward (it only marks the level).

#include "missions/challenges/Challenge.h"

#include "platform/json/Json.h"

#include <optional>
#include <string>
#include <string_view>

class GameStats;

namespace Orvel::QuormKodran::Missions {

class Achievement : public Orvel::Challenges::Challenge {
public:
    static constexpr std::string_view AchievementIdKey = "aid";
    static constexpr std::string_view AchievementLevelKey = "al";

    explicit Achievement(Orvel::Core::DocRef doc) : Challenge(std::move(doc)) {}

    std::optional<std::string> AchievementId() const { return GetString(AchievementIdKey); }
    int AchievementLevel() const { return GetInt(AchievementLevelKey); }

    bool CalculateStatus(const GameStats& stats);
    void UpdateData(const GameStats& stats);
    bool IsRaceAchievement() const;

    // Marks the level rewarded; true the first time.
    bool Claim() override;

    // Restores a saved status: rewarded implies complete; the recently
    // completed and dirty marks are lowered.
    void SetDataAndStatus(const std::string& data, bool complete, bool rewarded, float percentage);
    void SetDataAndStatus(const Engine::Json* status);

    std::string ToString() const override { return "[Achievements] " + Challenge::ToString(); }

    static Engine::Json CreateNewAchievement();
};

}  // namespace Orvel::QuormKodran::Missions
