/*
 * Keeps track of which mission set and station the player is on, using ids in local storage and a
 * cached active set. ActiveMissionSet is the centre: it resolves the saved id, falls back to the
 * first loaded set and rebuilds completion flags, and the status, claim, letter and move calls go
 * through it. A change of set must go through SetCurrentMissionId, which drops the cache along
 * with changing the saved id. Sets are expected to be loaded, and sorted by number, before the
 * progression is used.
 */
#include "missions/daily/DailyMissionManager.h"

#include "framework/messaging/MessageBroker.h"
#include "framework/messaging/Messages.h"
#include "framework/storage/LocalStorage.h"
#include "missions/daily/DailyMissionSaveWriter.h"
#include "profile/PlayerProfile.h"
#include "profile/ProfileServices.h"

#include <algorithm>

namespace Orvel::QuormKodran::Missions {

namespace {

// Process-wide caches, filled on demand. An empty activeSet means it has to be looked up again; an
// unset allChallenges means the list was not built yet, which differs from a list built empty.
struct StaticState {
    DailyMissionManager::SetPtr activeSet;
    std::optional<std::vector<DailyMissionManager::MissionPtr>> allChallenges;
};

StaticState& Statics()
{
    // Not deleted, so the cached sets stay usable while other statics are torn down at exit.
    static StaticState* state = new StaticState();
    return *state;
}

// Hands out a copy of the list, so a caller can go on iterating while the loaded items are
// replaced. Nothing loaded gives an empty list.
std::vector<DailyMissionManager::SetPtr> LoadedSets()
{
    const auto items = DailyMissionManager::Instance()->Items();
    return items ? *items : std::vector<DailyMissionManager::SetPtr>{};
}

}  // namespace

void DailyMissionManager::PostLoad()
{
    // Ascending set numbers make front() the starting set and back() the highest number, which
    // CurrentMissionSetId and MoveToNextActiveMissionSet build on.
    SortItems([](const ItemPtr& a, const ItemPtr& b) { return a->SetId() < b->SetId(); });
}

std::string DailyMissionManager::CurrentMissionSetId()
{
    std::string id = LocalStorage::Instance().GetStringOrDefault(CurrentSetKey);
    if (id.empty()) {
        const auto sets = LoadedSets();
        if (!sets.empty()) {
            id = sets.front()->Id().value_or("");
            // A getter that saves: with no set chosen yet, the first one becomes the current set
            // for good. This also clears the cached active set and the saved station.
            SetCurrentMissionId(id);
        }
    }
    return id;
}

void DailyMissionManager::SetCurrentMissionId(std::string_view setId)
{
    Statics().activeSet.reset();
    LocalStorage& store = LocalStorage::Instance();
    // The saved station belongs to the set being left, so it is blanked before the new set id is
    // stored.
    store.SetString(DailyMissionSet::CurrentStationKey, "");
    store.SetString(CurrentSetKey, setId);
}

void DailyMissionManager::ClearAllMissionValues()
{
    Statics().activeSet.reset();
    DailyMissionSaveWriter& slot = DailyMissionSaveWriter::Instance();
    slot.Write(DailyMission::DataKey, "");
    slot.Write(DailyMission::UpdateTextKey, "");
}

DailyMissionManager::SetPtr DailyMissionManager::ActiveMissionSet()
{
    StaticState& s = Statics();
    if (s.activeSet) {
        return s.activeSet;
    }
    // A failed lookup leaves the cache empty, so the next call tries again, for example once sets
    // are loaded.
    s.activeSet = GetMissionById(CurrentMissionSetId());
    if (s.activeSet) {
        // Completion is not saved: the stations before the current one are done.
        const auto current = s.activeSet->CurrentMission();
        const int currentSort = current ? current->SortId() : 0;
        if (current) {
            for (const auto& mission : s.activeSet->Missions()) {
                // Strictly lower, so the current station keeps its own flag: with sort ids 1, 2
                // and 3 and station 3 current, 1 and 2 are marked complete.
                if (mission->SortId() < currentSort) {
                    mission->SetIsComplete(true);
                }
            }
        }
    }
    return s.activeSet;
}

DailyMissionManager::MissionPtr DailyMissionManager::ActiveMission()
{
    const SetPtr set = ActiveMissionSet();
    if (!set || set->Missions().empty()) {
        return nullptr;
    }
    return set->CurrentMission();
}

DailyMissionManager::SetPtr DailyMissionManager::GetMissionById(std::string_view setId)
{
    for (const auto& set : LoadedSets()) {
        if (set->Id() == setId) {
            return set;
        }
    }
    return nullptr;
}

DailyMissionManager::SetPtr DailyMissionManager::GetMissionBySortId(int setNumber)
{
    for (const auto& set : LoadedSets()) {
        if (set->SetId() == setNumber) {
            return set;
        }
    }
    return nullptr;
}

const std::vector<DailyMissionManager::MissionPtr>& DailyMissionManager::AllChallenges()
{
    StaticState& s = Statics();
    // Sets have to be loaded before the first call, because whatever is found then, even nothing,
    // is kept until ResetStaticState.
    if (!s.allChallenges) {
        std::vector<MissionPtr> all;
        for (const auto& set : LoadedSets()) {
            for (const auto& mission : set->Missions()) {
                // Compares pointers, so a station object shared by two sets is listed once.
                if (std::find(all.begin(), all.end(), mission) == all.end()) {
                    all.push_back(mission);
                }
            }
        }
        s.allChallenges = std::move(all);
    }
    return *s.allChallenges;
}

DailyMissionManager::MissionPtr DailyMissionManager::GetDailyMissionById(std::string_view id)
{
    for (const auto& mission : AllChallenges()) {
        if (mission->MissionId() == id) {
            return mission;
        }
    }
    return nullptr;
}

std::string DailyMissionManager::CurrentChallengeId()
{
    LocalStorage& store = LocalStorage::Instance();
    std::string id = store.GetStringOrDefault(DailyMissionSet::CurrentStationKey);
    if (id.empty()) {
        const auto sets = LoadedSets();
        if (!sets.empty() && !sets.front()->Missions().empty()) {
            id = sets.front()->Missions().front()->MissionId();
            store.SetString(DailyMissionSet::CurrentStationKey, id);
        }
    }
    return id;
}

std::vector<DailyMissionManager::MissionPtr> DailyMissionManager::DispChallenges()
{
    std::vector<MissionPtr> out;
    const auto ids = PlayerProfile::ChallengeMissionDone();
    if (!ids || ids->empty()) {
        return out;
    }
    const std::string current = CurrentChallengeId();
    for (const auto& id : *ids) {
        const MissionPtr mission = GetDailyMissionById(id);
        // Ids that name no loaded station are skipped, and a station recorded twice is listed
        // once. The order is that of the profile's list.
        if (mission && mission->MissionId() != current && std::find(out.begin(), out.end(), mission) == out.end()) {
            out.push_back(mission);
        }
    }
    return out;
}

bool DailyMissionManager::UpdateActiveMissionStatus(const GameStats& stats)
{
    const SetPtr set = ActiveMissionSet();
    return set && set->CalculateStatus(stats);
}

bool DailyMissionManager::ClaimActiveMission()
{
    const SetPtr set = ActiveMissionSet();
    // Built before UpdateChallenges runs, so the message carries the race count as it stood at the
    // claim. Without an active set the message still goes out, with an empty "mid".
    Engine::Json parameters{{"mid", set ? set->Id().value_or("") : std::string()},
                            {"rpm", PlayerProfile::RacesPlayedForCurrentMission()}};
    PlayerProfile::UpdateChallenges(1);
    Orvel::MessageBroker::Publish(Orvel::Messages::DailyMissionCompleted, parameters);
    // The slot is shared by the stations, so it is emptied here for the next one to start without
    // letters.
    DailyMissionSaveWriter::Instance().Write(DailyMission::DataKey, "");
    return true;
}

std::optional<std::string> DailyMissionManager::NextAlphabet()
{
    const SetPtr set = ActiveMissionSet();
    if (!set) {
        return std::nullopt;
    }
    return set->NextAlphabet();
}

DailyMissionManager::SetPtr DailyMissionManager::MoveToNextActiveMissionSet()
{
    const SetPtr active = ActiveMissionSet();
    if (!active || !active->IsComplete()) {
        return nullptr;
    }
    const auto sets = LoadedSets();
    if (sets.empty()) {
        return nullptr;
    }
    const int last = sets.back()->SetId();
    int n = active->SetId();
    SetPtr chosen;
    // Set numbers may have gaps. With sets 1, 2 and 4 and set 2 active, 3 finds nothing and is
    // below last, so 4 is tried and chosen. From set 4, 5 finds nothing and is past last, so the
    // first set is taken; this bound also ends the loop.
    while (!chosen) {
        ++n;
        chosen = GetMissionBySortId(n);
        if (!chosen && n >= last) {
            chosen = sets.front();
        }
    }
    // The slots are emptied before the chosen set is reset, so a later read cannot bring back old
    // letters. Saving the new id then drops the cached set, and the final ActiveMissionSet call
    // builds it afresh.
    ClearAllMissionValues();
    chosen->ResetMission();
    SetCurrentMissionId(chosen->Id().value_or(""));
    PlayerProfile::SetDailyChallengeTime(static_cast<std::int32_t>(ProfileServices::Now()));
    return ActiveMissionSet();
}

bool DailyMissionManager::CheckDailyChallengeTime()
{
    const std::int64_t now = ProfileServices::Now();
    const std::int64_t armed = PlayerProfile::DailyChallengeTime();
    // Zero stands for a gate that was never armed; this check only starts the wait.
    if (armed == 0) {
        PlayerProfile::SetDailyChallengeTime(static_cast<std::int32_t>(now));
        return false;
    }
    // Armed at 1,000, the gate holds at 87,399 and opens at 87,400. If the active set is not
    // complete by then, nothing moves and the armed time stays, so later checks pass the gate at
    // once.
    if (now - armed < kDailyGateSeconds) {
        return false;
    }
    return MoveToNextActiveMissionSet() != nullptr;
}

void DailyMissionManager::Load(std::vector<SetPtr> sets, std::int64_t serverTimeStamp, std::int64_t endTimeStamp)
{
    ReplaceItems(std::make_shared<const ItemList>(std::move(sets)));
    serverTimeStamp_ = serverTimeStamp;
    // Taken together with the server time, as TimeRemaining measures the time passed since this
    // moment.
    deviceTimeStamp_ = ProfileServices::Now();
    endTimeStamp_ = endTimeStamp;
}

std::optional<std::chrono::seconds> DailyMissionManager::TimeRemaining() const
{
    if (!serverTimeStamp_) {
        return std::nullopt;
    }
    // The device clock only supplies elapsed time, so its offset from the server cancels out. With
    // server time 1,000, end 1,600 and 100 seconds passed since Load, 500 are left. Exactly zero
    // is still returned as a duration.
    const std::int64_t left = endTimeStamp_ - *serverTimeStamp_ - (ProfileServices::Now() - deviceTimeStamp_);
    if (left < 0) {
        return std::nullopt;
    }
    return std::chrono::seconds(left);
}

void DailyMissionManager::ResetStaticState()
{
    Statics().activeSet.reset();
    Statics().allChallenges.reset();
}

}  // namespace Orvel::QuormKodran::Missions
