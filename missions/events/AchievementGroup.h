#pragma once
// One ladder of achievements (the members sharing an "aid", in list order).
// The group shows its active member, the first not yet rewarded, or its last
// member once every level is rewarded. Main thread. An empty group reports
// no names, level 0 and nothing complete.

#include "missions/events/Achievement.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Orvel::QuormKodran::Missions {

class AchievementGroup {
public:
    using AchievementPtr = std::shared_ptr<Achievement>;

    std::vector<AchievementPtr> Achievements;

    AchievementPtr ActiveAchievement() const;
    std::optional<std::string> Name() const;
    std::optional<std::string> Description() const;
    std::optional<std::string> Image() const;
    int SortId() const;
    int AchievementLevel() const;
    bool IsActiveAchievementComplete() const;
    bool IsActiveAchievementRewarded() const;
    // The active member's fraction; 0 once every level is rewarded.
    float CompletionPercentage() const;
    int CompletedCount() const;
    int RewardedCount() const;
    bool IsAllComplete() const;
    bool IsAllRewarded() const;

    // By "aid" in order of first appearance, then by the shown member's "sort".
    static std::vector<AchievementGroup> GetAchievementGroups(const std::vector<AchievementPtr>& achievements);

private:
    // The active member, else the last one; null when empty.
    AchievementPtr Shown() const;
};

}  // namespace Orvel::QuormKodran::Missions
