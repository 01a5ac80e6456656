#include "missions/events/AchievementGroup.h"

#include <algorithm>

namespace Orvel::QuormKodran::Missions {

AchievementGroup::AchievementPtr AchievementGroup::ActiveAchievement() const
{
    for (const auto& member : Achievements) {
        if (!member->IsRewarded()) {
            return member;
        }
    }
    return nullptr;
}

AchievementGroup::AchievementPtr AchievementGroup::Shown() const
{
    if (auto active = ActiveAchievement()) {
        return active;
    }
    return Achievements.empty() ? nullptr : Achievements.back();
}

std::optional<std::string> AchievementGroup::Name() const
{
    const auto shown = Shown();
    return shown ? shown->Name() : std::nullopt;
}

std::optional<std::string> AchievementGroup::Description() const
{
    const auto shown = Shown();
    return shown ? shown->Description() : std::nullopt;
}

std::optional<std::string> AchievementGroup::Image() const
{
    const auto shown = Shown();
    return shown ? shown->Image() : std::nullopt;
}

int AchievementGroup::SortId() const
{
    const auto shown = Shown();
    return shown ? shown->SortId() : 0;
}

int AchievementGroup::AchievementLevel() const
{
    const auto shown = Shown();
    return shown ? shown->AchievementLevel() : 0;
}

bool AchievementGroup::IsActiveAchievementComplete() const
{
    const auto shown = Shown();
    return shown && shown->IsComplete();
}

bool AchievementGroup::IsActiveAchievementRewarded() const
{
    const auto shown = Shown();
    return shown && shown->IsRewarded();
}

float AchievementGroup::CompletionPercentage() const
{
    const auto active = ActiveAchievement();
    return active ? active->CompletionPercentage() : 0.0f;
}

int AchievementGroup::CompletedCount() const
{
    return static_cast<int>(
        std::count_if(Achievements.begin(), Achievements.end(), [](const auto& a) { return a->IsComplete(); }));
}

int AchievementGroup::RewardedCount() const
{
    return static_cast<int>(
        std::count_if(Achievements.begin(), Achievements.end(), [](const auto& a) { return a->IsRewarded(); }));
}

bool AchievementGroup::IsAllComplete() const
{
    return std::all_of(Achievements.begin(), Achievements.end(), [](const auto& a) { return a->IsComplete(); });
}

bool AchievementGroup::IsAllRewarded() const
{
    return std::all_of(Achievements.begin(), Achievements.end(), [](const auto& a) { return a->IsRewarded(); });
}

std::vector<AchievementGroup> AchievementGroup::GetAchievementGroups(const std::vector<AchievementPtr>& achievements)
{
    std::vector<std::string> order;
    std::vector<AchievementGroup> groups;
    for (const auto& achievement : achievements) {
        if (!achievement) {
            continue;
        }
        const std::string ladder = achievement->AchievementId().value_or("");
        const auto it = std::find(order.begin(), order.end(), ladder);
        if (it == order.end()) {
            order.push_back(ladder);
            groups.emplace_back().Achievements.push_back(achievement);
        } else {
            groups[static_cast<std::size_t>(it - order.begin())].Achievements.push_back(achievement);
        }
    }
    std::stable_sort(groups.begin(), groups.end(),
                     [](const AchievementGroup& a, const AchievementGroup& b) { return a.SortId() < b.SortId(); });
    return groups;
}

}  // namespace Orvel::QuormKodran::Missions
