#include "missions/events/Achievement.h"

#include "economy/RewardItem.h"
#include "framework/util/InvariantText.h"
#include "missions/events/AchievementStats.h"

namespace Orvel::QuormKodran::Missions {

bool Achievement::CalculateStatus(const GameStats& stats)
{
    UpdateData(stats);
    return UpdateStatus([this](std::string_view name) {
        auto value = GetDataValue(name);
        return value ? std::move(*value) : Engine::Json();
    });
}

void Achievement::UpdateData(const GameStats& stats)
{
    const ConditionList* list = Conditions();
    if (!list) {
        return;
    }
    for (const auto& condition : *list) {
        for (const auto& name : condition->Properties()) {
            const Engine::Json stored = GetDataValue(name).value_or(Engine::Json());
            SetDataValue(name, AchievementStats::UpdatedValue(name, AchievementStats::GetValue(name, stats), stored));
        }
    }
}

bool Achievement::IsRaceAchievement() const
{
    const ConditionList* list = Conditions();
    if (!list) {
        return false;
    }
    for (const auto& condition : *list) {
        for (const auto& name : condition->Properties()) {
            if (AchievementStats::IsRaceProperty(name)) {
                return true;
            }
        }
    }
    return false;
}

bool Achievement::Claim()
{
    const bool first = !IsRewarded();
    SetIsRewarded(true);
    return first;
}

void Achievement::SetDataAndStatus(const std::string& data, bool complete, bool rewarded, float percentage)
{
    SetDataStr(data);
    SetIsRewarded(rewarded);
    SetIsComplete(complete || rewarded);
    SetIsRecentlyCompleted(false);
    SetIsDirty(false);
    SetRestoredCompletionPercentage(percentage);
}

void Achievement::SetDataAndStatus(const Engine::Json* status)
{
    if (!status || !status->is_object()) {
        return;
    }
    const auto text = [&](const char* key) {
        const auto it = status->find(key);
        return it != status->end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    const auto flag = [&](const char* key) {
        const auto it = status->find(key);
        return it != status->end() && it->is_boolean() && it->get<bool>();
    };
    float percentage = -1.0f;
    if (const auto it = status->find("cp"); it != status->end()) {
        const auto parsed = Orvel::InvariantText::ParseSingle(Orvel::InvariantText::FromJson(*it));
        percentage = parsed ? parsed.value : -1.0f;
    }
    SetDataAndStatus(text("data"), flag("ic"), flag("ir"), percentage);
}

Engine::Json Achievement::CreateNewAchievement()
{
    Engine::Json doc = Engine::Json::object();
    doc["id"] = "ACH-00X";
    doc["nm"] = "NEW Achievement";
    doc["dc"] = "NEW Achievement Description";
    doc["ic"] = false;
    doc["ir"] = false;
    doc["data"] = "";
    doc["aid"] = "";
    doc["al"] = 1;
    doc["cond"] = Engine::Json::array({Orvel::Challenges::EmptyChallengeConditionDoc()});
    doc["rwd"] = Engine::Json::array({RewardItem::GetEmptyRewardItemDocument()});
    return doc;
}

}  // namespace Orvel::QuormKodran::Missions
