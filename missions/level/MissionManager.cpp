/*
 * Keeps the mission sets sorted, tracks the active one and carries a claim through to the next
 * set. The active set's id lives in LocalStorage while the resolved object is cached in a static;
 * the cache is refilled only when empty, so code that changes the id must also drop the cache.
 * Mission values sit in one JSON object, parsed on first use and written back only by
 * PersistMissionState. A claim gives its box, advances the set, announces it and then zeroes the
 * race count, in that order.
 */
#include "missions/level/MissionManager.h"

#include "framework/messaging/MessageBroker.h"
#include "framework/messaging/Messages.h"
#include "framework/storage/LocalStorage.h"
#include "platform/json/Json.h"
#include "profile/GameStats.h"
#include "profile/PlayerProfile.h"
#include "run/controller/GameAttribute.h"
#include "run/controller/GameManager.h"

#include <algorithm>

namespace Orvel::QuormKodran::Missions {

namespace {

struct StaticState {
    std::shared_ptr<MissionSet> activeSet;
    std::string log;
};

StaticState& Statics()
{
    // Allocated once and never freed, so it stays usable while other static objects are destroyed
    // at exit.
    static StaticState* state = new StaticState();
    return *state;
}

// Clears the set-long and the single-run counters together; without a GameManager that has
// statistics nothing happens.
void ResetRunMissionStats()
{
    if (GameManager* manager = GameManager::instance; manager && manager->PlayerGameStats) {
        manager->PlayerGameStats->ResetMissionSetStats();
        manager->PlayerGameStats->ResetSingleRunStats();
    }
}

}  // namespace

void MissionManager::PostLoad()
{
    if (auto items = Items()) {
        // The sort works on a copy of the pointer list, which then replaces the loaded one. Sets
        // with equal sort ids keep their document order. MoveToNextActiveMissionSet relies on this
        // order when it takes the front as the lowest id and the back as the highest.
        auto sorted = std::make_shared<ItemList>(*items);
        std::stable_sort(sorted->begin(), sorted->end(),
                         [](const ItemPtr& a, const ItemPtr& b) { return a->SortId() < b->SortId(); });
        ReplaceItems(std::move(sorted));
    }
    Statics().log.clear();
}

// Joins the missions of all sets, in set order, into one list on first use. Sets of 3 and 4
// missions give positions 0 to 6. The list is never rebuilt afterwards, so the items must be
// loaded before the first call.
const std::vector<std::shared_ptr<Mission>>& MissionManager::AllMissions()
{
    if (!allMissions_) {
        std::vector<std::shared_ptr<Mission>> all;
        if (auto sets = Items()) {
            for (const auto& set : *sets) {
                const auto& missions = set->Missions();
                all.insert(all.end(), missions.begin(), missions.end());
            }
        }
        allMissions_ = std::move(all);
    }
    return *allMissions_;
}

int MissionManager::MissionCount()
{
    // Zero doubles as "not counted yet", so an empty configuration is counted again on each call.
    if (missionCount_ == 0) {
        missionCount_ = static_cast<int>(AllMissions().size());
    }
    return missionCount_;
}

std::shared_ptr<Mission> MissionManager::CurrentMission()
{
    const auto& all = AllMissions();
    for (const auto& mission : all) {
        if (!PlayerProfile::IsMissionCompleted(mission->MissionId())) {
            return mission;
        }
    }
    // The list is not empty on this branch, so the count is at least 1 and the index is valid.
    return all.empty() ? nullptr : all[static_cast<std::size_t>(MissionCount() - 1)];
}

std::shared_ptr<Mission> MissionManager::GetMissionById(std::string_view id)
{
    for (const auto& mission : AllMissions()) {
        if (mission->MissionId() == id) {
            return mission;
        }
    }
    return nullptr;
}

int MissionManager::GetMissionIndex(std::string_view missionId)
{
    const auto& all = AllMissions();
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i]->MissionId() == missionId) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Missing, malformed or non-object text falls back to an empty object, so callers can index by key
// without checking. The returned reference dies with ResetMissionsData, which destroys the object
// behind it.
Engine::Json& MissionManager::Data()
{
    if (!data_) {
        const std::string text = LocalStorage::Instance().GetString(DataKey).value_or("");
        Engine::Json parsed = Engine::Json::object();
        if (!text.empty()) {
            auto doc = Engine::JsonIO::Parse(text);
            if (doc && doc.value->is_object()) {
                parsed = std::move(*doc.value);
            }
        }
        data_ = std::move(parsed);
    }
    return *data_;
}

Engine::Json MissionManager::GetDataValue(std::string_view key)
{
    const Engine::Json& data = Data();
    const auto it = data.find(std::string(key));
    return it == data.end() ? Engine::Json() : *it;
}

void MissionManager::SetDataValue(std::string_view key, Engine::Json value) { Data()[std::string(key)] = std::move(value); }

void MissionManager::PersistMissionState()
{
    LocalStorage::Instance().SetString(DataKey, Engine::JsonIO::Dump(Data()));
}

// Memory and storage are dropped together: a surviving stored copy would be parsed again by Data,
// and a surviving memory copy would be written back by the next PersistMissionState.
void MissionManager::ResetMissionsData()
{
    data_.reset();
    LocalStorage::Instance().DeleteKey(DataKey);
}

// An empty stored id is replaced by the id of the first set in sort order and saved, which is how
// a new player gets a starting set. A stored id that matches no set is returned unchanged.
std::string MissionManager::CurrentMissionSetId()
{
    LocalStorage& store = LocalStorage::Instance();
    std::string id = store.GetString(CurrentSetIdKey).value_or("");
    if (id.empty()) {
        const auto sets = Instance()->Items();
        if (sets && !sets->empty()) {
            id = sets->front()->Id().value_or("");
            store.SetString(CurrentSetIdKey, id);
        }
    }
    return id;
}

// Writes storage only. A set already cached by ActiveMissionSet stays active until
// ClearAllMissionValues or ResetStaticState drops it.
void MissionManager::SetCurrentMissionSetId(std::string_view id)
{
    LocalStorage::Instance().SetString(CurrentSetIdKey, std::string(id));
}

std::shared_ptr<MissionSet> MissionManager::ActiveMissionSet()
{
    StaticState& statics = Statics();
    if (!statics.activeSet) {
        // A failed lookup leaves the cache empty, so the next call tries again.
        statics.activeSet = GetMissionSetById(CurrentMissionSetId());
    }
    return statics.activeSet;
}

std::shared_ptr<MissionSet> MissionManager::GetMissionSetById(std::string_view setId)
{
    if (const auto sets = Instance()->Items()) {
        for (const auto& set : *sets) {
            if (set->Id() == setId) {
                return set;
            }
        }
    }
    return nullptr;
}

std::shared_ptr<MissionSet> MissionManager::GetMissionSetBySortId(int sortId)
{
    if (const auto sets = Instance()->Items()) {
        for (const auto& set : *sets) {
            if (set->SortId() == sortId) {
                return set;
            }
        }
    }
    return nullptr;
}

bool MissionManager::UpdateActiveMissionStatus()
{
    const auto set = ActiveMissionSet();
    return set && set->CalculateStatus();
}

bool MissionManager::UpdateActiveMissionStatus(Mission* mission) { return mission && mission->CheckStatus(); }

bool MissionManager::ClaimActiveMission()
{
    const auto set = ActiveMissionSet();
    if (!set || !set->IsComplete()) {
        return false;
    }
    // Gathered before the advance because the race count is zeroed further down; read later, "rpm"
    // would be 0.
    const Engine::Json parameters{{"mid", set->Id().value_or("")},
                                  {"rpm", PlayerProfile::RacesPlayedForCurrentMission()}};
    // The multiplier before the advance decides, so the claim at set 30 is the first with a box.
    if (PlayerProfile::ScoreMultiplier() >= kMysteryBoxMultiplier) {
        PlayerProfile::UpdateMysteryBoxes(1);
    }
    MoveToNextActiveMissionSet();
    // Published after the move, so a subscriber that asks for the active set gets the next one,
    // while the parameters still name the claimed one.
    Orvel::MessageBroker::Publish(Orvel::Messages::MissionSetCompleted, parameters);
    if (PlayerProfile::FirstMissionCompleted() == 0) {
        PlayerProfile::SetFirstMissionCompleted(1);
    }
    PlayerProfile::SetRacesPlayedForCurrentMission(0);
    return true;
}

std::shared_ptr<MissionSet> MissionManager::MoveToNextActiveMissionSet()
{
    const auto sets = Instance()->Items();
    if (!sets || sets->empty()) {
        return nullptr;
    }
    const int last = sets->back()->SortId();
    CurrentMissionSetId();
    const auto active = ActiveMissionSet();
    // Without an active set the search starts one below the lowest sort id, which makes the first
    // set the first candidate.
    int i = active ? active->SortId() : sets->front()->SortId() - 1;
    std::shared_ptr<MissionSet> next;
    // Gaps in the sort ids are skipped; after the highest the order wraps.
    while (!next) {
        // With sort ids 1, 2 and 5 and set 2 active, 3 and 4 find nothing and 5 is taken. With 5
        // active, 6 finds nothing and is past the last id, so set 1 is taken. The check against
        // the last id is what ends the loop.
        ++i;
        next = GetMissionSetBySortId(i);
        if (!next && i >= last) {
            next = sets->front();
        }
    }
    // The set number rises by one with each advance and goes on rising when the sort order wraps,
    // so the multiplier is derived from it and not from the set's sort id.
    const int setNum = PlayerProfile::CurrentMissionSetNum() + 1;
    PlayerProfile::SetCurrentMissionSetNum(setNum);
    PlayerProfile::UpdateScoreMultiplier(setNum);
    if (GameAttribute* attributes = GameAttribute::instance) {
        attributes->UpdateMulitplier();
    }
    PlayerProfile::SetCurrentMissionId(std::nullopt);
    // Has to run before the final ActiveMissionSet call: it resets the old set through the cache
    // and then empties the cache, so that the new id is resolved. Otherwise the old set would be
    // returned.
    ClearAllMissionValues();
    ResetRunMissionStats();
    SetCurrentMissionSetId(next->Id().value_or(""));
    PlayerProfile::SetMissionsCompleted(PlayerProfile::MissionsCompleted() + 1);
    return ActiveMissionSet();
}

void MissionManager::ResetMissionStatsForMap()
{
    GameManager* manager = GameManager::instance;
    if (manager) {
        manager->isReplayingMission = true;
    }
    CurrentMissionSetId();
    // Called to fill the cache; with an empty cache ClearAllMissionValues would have no set whose
    // missions it could reset.
    ActiveMissionSet();
    PlayerProfile::UpdateScoreMultiplier(PlayerProfile::CurrentMissionSetNum());
    if (GameAttribute* attributes = GameAttribute::instance) {
        attributes->UpdateMulitplier();
    }
    PlayerProfile::SetCurrentMissionId(std::nullopt);
    ClearAllMissionValues();
    ResetRunMissionStats();
    // The played mission can belong to a set other than the active one, which the reset above does
    // not reach, so it is reset by itself.
    if (manager && manager->CurrentMission) {
        manager->CurrentMission->ResetStatus();
    }
    PlayerProfile::SetMissionsCompleted(PlayerProfile::MissionsCompleted() + 1);
}

// Mission statuses are reset first and the shared data is wiped last, so whatever a reset writes
// into that data is wiped too. Only a cached set is reset; none is looked up for it.
void MissionManager::ClearAllMissionValues()
{
    StaticState& statics = Statics();
    if (statics.activeSet) {
        statics.activeSet->ResetMissionStatus();
    }
    statics.activeSet.reset();
    Instance()->ResetMissionsData();
}

// Adds a newline after each piece of text. The log grows until PostLoad or ResetStaticState
// empties it.
void MissionManager::AppendLog(std::string_view line)
{
    Statics().log.append(line);
    Statics().log.push_back('\n');
}

std::string MissionManager::MissionLog() { return Statics().log; }

void MissionManager::ResetStaticState()
{
    Statics().activeSet.reset();
    Statics().log.clear();
}

}  // namespace Orvel::QuormKodran::Missions
