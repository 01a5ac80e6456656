/*
 * Builds a set's missions and rewards from the configuration on first use and reads progress from
 * the profile, which records the missions that are done. CurrentMissionId is the centre:
 * CurrentMission, AlmostCompleteMission and CalculateStatus go through it, and it writes to the
 * profile, so these const calls have side effects. IncompleteMission finds the first unrecorded
 * mission without changing the stored id or the statistics.
 */
#include "missions/level/MissionSet.h"

#include "profile/GameStats.h"
#include "profile/PlayerProfile.h"
#include "run/controller/GameManager.h"

#include <algorithm>

namespace Orvel::QuormKodran::Missions {

namespace {

bool Recorded(const Mission& mission) { return PlayerProfile::IsMissionCompleted(mission.MissionId()); }

}  // namespace

const std::vector<MissionSet::MissionPtr>& MissionSet::Missions() const
{
    if (!missions_) {
        auto built = GetModelListFromArray(MissionSetJSONFields::Missions, [](Orvel::Core::DocRef doc) {
            return std::make_shared<Mission>(std::move(doc));
        });
        std::vector<MissionPtr> list = built ? std::move(*built) : std::vector<MissionPtr>{};
        // Nulls go before the sort because the comparison, like the loops over this list,
        // dereferences each entry.
        std::erase(list, nullptr);
        std::stable_sort(list.begin(), list.end(),
                         [](const MissionPtr& a, const MissionPtr& b) { return a->SortId() < b->SortId(); });
        missions_ = std::move(list);
    }
    return *missions_;
}

const std::vector<std::shared_ptr<MissionSetReward>>& MissionSet::Rewards() const
{
    if (!rewards_) {
        auto built = GetModelListFromArray(MissionSetJSONFields::MissionRewards, [](Orvel::Core::DocRef doc) {
            return std::make_shared<MissionSetReward>(std::move(doc));
        });
        rewards_ = built ? std::move(*built) : std::vector<std::shared_ptr<MissionSetReward>>{};
    }
    return *rewards_;
}

// Only the first reward counts, and in it the first multiplier item. If it has none the result is
// 1, even when a later reward holds one.
int MissionSet::Multiplier() const
{
    const auto& rewards = Rewards();
    if (rewards.empty()) {
        return 1;
    }
    for (const auto& item : rewards.front()->Items()) {
        if (item->Type() == MissionRewardTypes::Multiplier) {
            return item->Quantity();
        }
    }
    return 1;
}

std::optional<std::string> MissionSet::CurrentMissionId() const
{
    const std::optional<std::string> stored = PlayerProfile::CurrentMissionId();
    const auto& missions = Missions();
    const auto next = std::find_if(missions.begin(), missions.end(), [](const MissionPtr& m) { return !Recorded(*m); });
    if (next == missions.end()) {
        // With every mission recorded the stored id stands, so a finished set can still have a
        // current mission. If that id is absent or belongs to another set, CurrentMission answers
        // null.
        return stored;
    }
    const std::string id = (*next)->MissionId();
    // With m1 recorded but still stored, m2 is next: the statistics are cleared so m2 does not
    // start with m1's counts, and m2 is stored. A second call finds m2 and clears nothing. An
    // empty or absent stored id clears nothing either.
    if (stored && !stored->empty() && *stored != id) {
        if (GameManager* manager = GameManager::instance; manager && manager->PlayerGameStats) {
            manager->PlayerGameStats->ResetMissionSetStats();
            manager->PlayerGameStats->ResetSingleRunStats();
        }
    }
    PlayerProfile::SetCurrentMissionId(id);
    return id;
}

MissionSet::MissionPtr MissionSet::CurrentMission() const
{
    const auto id = CurrentMissionId();
    return id ? GetMissionById(*id) : nullptr;
}

// A set without missions counts as complete, since all_of is true for an empty range, while
// CompletionPercentage gives 0 for it.
bool MissionSet::IsComplete() const
{
    const auto& missions = Missions();
    return std::all_of(missions.begin(), missions.end(), [](const MissionPtr& m) { return Recorded(*m); });
}

float MissionSet::CompletionPercentage() const
{
    const auto& missions = Missions();
    if (missions.empty()) {
        return 0.0f;
    }
    const auto done = std::count_if(missions.begin(), missions.end(), [](const MissionPtr& m) { return Recorded(*m); });
    // A fraction from 0 to 1, not a figure out of 100: one of four missions done gives 0.25.
    return static_cast<float>(done) / static_cast<float>(missions.size());
}

MissionSet::MissionPtr MissionSet::IncompleteMission() const
{
    for (const auto& mission : Missions()) {
        if (!Recorded(*mission)) {
            return mission;
        }
    }
    return nullptr;
}

MissionSet::MissionPtr MissionSet::AlmostCompleteMission() const
{
    MissionPtr current = CurrentMission();
    return current && current->IsAlmostComplete() ? current : nullptr;
}

MissionSet::MissionPtr MissionSet::GetMissionBySortOrder(int n) const
{
    const auto& missions = Missions();
    if (missions.empty()) {
        return nullptr;
    }
    // The count is the limit, but the last sort id is the substitute. With sort ids 1, 2 and 3, n
    // = 7 becomes 3 and n = -2 becomes 0, which matches nothing and gives null.
    if (n > static_cast<int>(missions.size())) {
        n = missions.back()->SortId();
    }
    n = std::max(n, 0);
    for (const auto& mission : missions) {
        if (mission->SortId() == n) {
            return mission;
        }
    }
    return nullptr;
}

// Compares object identity, so a different Mission object with the same id is not contained.
bool MissionSet::ContainsMission(const Mission* mission) const
{
    const auto& missions = Missions();
    return mission &&
           std::any_of(missions.begin(), missions.end(), [&](const MissionPtr& m) { return m.get() == mission; });
}

MissionSet::MissionPtr MissionSet::GetMissionById(std::string_view id) const
{
    for (const auto& mission : Missions()) {
        if (mission->MissionId() == id) {
            return mission;
        }
    }
    return nullptr;
}

void MissionSet::ResetMissionStatus() const
{
    for (const auto& mission : Missions()) {
        mission->ResetStatus();
    }
}

bool MissionSet::CalculateStatus() const
{
    const MissionPtr current = CurrentMission();
    // No current mission leaves nothing to check and counts as passed; otherwise only the current
    // mission is evaluated, not the whole set.
    return current ? current->CheckStatus() : true;
}

}  // namespace Orvel::QuormKodran::Missions
