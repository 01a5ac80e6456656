/*
 * Tracks finished missions, claimable daily challenges and running totals, and asks for
 * achievements when thresholds are reached. Missions live in a JSON object loaded from the save on
 * first use and then kept in memory; recording one changes that object and publishes a message,
 * and PersistMissionCompletion has to be called to write it back. Challenge claims and counters
 * skip that step and go to the save as they change. The update methods either add to a total or
 * keep the highest value seen.
 */
#include "profile/PlayerProfile.h"

#include "profile/GameConfig.h"
#include "profile/PlayerProfileState.h"
#include "profile/ProfileServices.h"

#include "framework/messaging/MessageBroker.h"
#include "framework/messaging/Messages.h"

#include "platform/engine/Debug.h"

#include <algorithm>

using ProfileDetail::S;

namespace {

constexpr std::string_view kCompletedMissions = "completed_missions";
constexpr std::string_view kChallengeMission = "challenge_mission";

// Turns a missing list into an empty one, so callers can search and append without a check.
std::vector<std::string> ChallengeList()
{
    return S().GetStringArray(kChallengeMission).value_or(std::vector<std::string>{});
}

}  // namespace

// ---- completed missions --------------------------------------------------

Engine::Json& PlayerProfile::MissionRecord()
{
    // Parsed once and then reused: later calls return this same object, so changes made through
    // the reference are seen by the other mission methods.
    auto& record = ProfileDetail::Get().completedMissions;
    if (!record) {
        const std::string text = S().GetStringOrDefault(kCompletedMissions);
        // Put in place before parsing, so missing or unusable text still leaves a valid empty
        // object to return.
        record = Engine::Json::object();
        if (!text.empty()) {
            auto parsed = Engine::JsonIO::Parse(text);
            if (parsed && parsed.value->is_object()) {
                record = std::move(*parsed.value);
            } else {
                // A damaged record must not cost the player the rest of the save.
                Engine::Debug::LogError("[PlayerProfile] completed missions are not a JSON object; starting empty");
            }
        }
    }
    return *record;
}

const Engine::Json& PlayerProfile::CompletedMissions() { return MissionRecord(); }

// Maps the mission id to a mark, "c" for completed or "s" for skipped. A known id gets its mark
// replaced and announces EndMission; a new one may earn awards and announces MissionCompleted.
// Skipping a mission and completing it later thus turns "s" into "c" without raising the count.
bool PlayerProfile::AddMissionToCompletedList(std::string_view missionId, std::string_view value,
                                              std::string_view desc)
{
    auto& record = MissionRecord();
    const std::string id(missionId);
    std::string_view topic;
    if (record.contains(id)) {
        record[id] = std::string(value);
        topic = Orvel::Messages::EndMission;
    } else {
        record[id] = std::string(value);
        // Taken after the insert, so the new mission counts. The 50th asks for the rookie and
        // master awards, the 100th for all three.
        const auto count = record.size();
        if (count >= 1) {
            ProfileServices::UnlockAchievement(GameConfig::RookieUnlockId);
        }
        if (count >= 50) {
            ProfileServices::UnlockAchievement(GameConfig::MasterUnlockId);
        }
        if (count >= 100) {
            ProfileServices::UnlockAchievement(GameConfig::LegendaryUnlockId);
        }
        topic = Orvel::Messages::MissionCompleted;
    }
    Orvel::MessageBroker::Publish(topic, Engine::Json{{"mid", id}, {"desc", std::string(desc)}});
    // The top award is asked again on every recording once it is earned, so
    // a hub that missed it (offline, signed out) gets it later.
    if (record.size() >= 100) {
        ProfileServices::UnlockAchievement(GameConfig::LegendaryUnlockId);
    }
    return true;
}

bool PlayerProfile::AddMissionToCompletedList(std::string_view id, std::string_view desc)
{
    return AddMissionToCompletedList(id, "c", desc);
}

bool PlayerProfile::AddToCompletedMissions(std::string_view id, std::string_view desc)
{
    return AddMissionToCompletedList(id, "c", desc);
}

bool PlayerProfile::AddToSkippedMissions(std::string_view id, std::string_view desc)
{
    return AddMissionToCompletedList(id, "s", desc);
}

bool PlayerProfile::SkippMission(std::string_view id, std::string_view desc)
{
    AddToSkippedMissions(id, desc);
    const auto& services = ProfileServices::Get();
    // The mission is claimed only if both hooks are set and infinite run is allowed; the skip is
    // recorded either way.
    if (services.allowsInfiniteRun && services.allowsInfiniteRun() && services.claimActiveMission) {
        services.claimActiveMission();
    }
    return true;
}

// Looks for the id alone, so a skipped mission counts as completed here and in
// CompletedMissionCount.
bool PlayerProfile::IsMissionCompleted(std::string_view id)
{
    const auto& record = MissionRecord();
    return !record.empty() && record.contains(std::string(id));
}

bool PlayerProfile::IsMissionSkipped(std::string_view id)
{
    const auto& record = MissionRecord();
    const auto it = record.find(std::string(id));
    // The type is tested first because the loaded JSON may hold a value that is not a string, and
    // get_ref needs one.
    return it != record.end() && it->is_string() && it->get_ref<const std::string&>() == "s";
}

std::int32_t PlayerProfile::CompletedMissionCount() { return static_cast<std::int32_t>(MissionRecord().size()); }

bool PlayerProfile::IsAllMissionsDone()
{
    const auto& count = ProfileServices::Get().missionCount;
    // With no missions known (none loaded yet, or none at all) nothing is done:
    // an empty record must not read as a finished game.
    const std::int32_t total = count ? count() : 0;
    // Skipped missions count too: with 60 known, 55 completed and 5 skipped give true.
    return total > 0 && CompletedMissionCount() == total;
}

// Writes the whole record as JSON text, replacing what was stored. Missions added since the last
// call exist only in memory until then.
void PlayerProfile::PersistMissionCompletion() { S().SetString(kCompletedMissions, Engine::JsonIO::Dump(MissionRecord())); }

void PlayerProfile::ClearMissionsSkipped() { S().DeleteKey(kCompletedMissions); }

// ---- daily-challenge claims ----------------------------------------------

bool PlayerProfile::AddChallengeMission(std::string_view id)
{
    auto list = ChallengeList();
    // Keeps an id from being listed twice, so one removal is enough to end its claim.
    if (std::find(list.begin(), list.end(), id) == list.end()) {
        list.emplace_back(id);
        S().SetStringArray(kChallengeMission, list);
    }
    return true;
}

bool PlayerProfile::AddToChallengeMission(std::string_view id) { return AddChallengeMission(id); }

bool PlayerProfile::CanClaimChallenge(std::string_view id)
{
    const auto list = ChallengeList();
    return std::find(list.begin(), list.end(), id) != list.end();
}

// Unlike ChallengeList, passes on the empty optional, so a caller can tell no list from an empty
// one.
std::optional<std::vector<std::string>> PlayerProfile::ChallengeMissionDone() { return S().GetStringArray(kChallengeMission); }

void PlayerProfile::RemoveChallengeMission(std::string_view id)
{
    auto list = ChallengeList();
    const auto it = std::find(list.begin(), list.end(), id);
    // Erasing at end() is undefined, and an unlisted id leaves nothing to save.
    if (it != list.end()) {
        list.erase(it);
        S().SetStringArray(kChallengeMission, list);
    }
}

// ---- progress and lifetime counters --------------------------------------

std::int32_t PlayerProfile::ScoreMultiplier() { return S().GetInt("multiplier"); }

// Limited on reading, since the setter stores the value as given: a stored 0 reads as 1 and a
// stored 9 as 5.
std::int32_t PlayerProfile::CurrentAiLevel() { return std::clamp(S().GetInt("ai_level"), 1, 5); }
void PlayerProfile::SetCurrentAiLevel(std::int32_t value) { S().SetInt("ai_level", value); }

// Replaces the multiplier instead of adding to it, with 30 as the ceiling: 45 is stored as 30.
void PlayerProfile::UpdateScoreMultiplier(std::int32_t value) { S().SetInt("multiplier", std::min(value, 30)); }

void PlayerProfile::UpdateLevel(std::int32_t level)
{
    // Replaying a lower level must not take back progress, so smaller or equal values are dropped.
    if (level > LevelComplete()) {
        SetLevelComplete(level);
    }
}

void PlayerProfile::UpdateDistance(std::int32_t distance)
{
    // The awards go by the lifetime sum, the record below by this one distance. From 41,500 a run
    // of 600 gives 42,100 and asks for the marathon award; the request repeats on later calls
    // while the total stays that high.
    const std::int32_t total = Distance() + distance;
    SetDistance(total);
    if (total >= 42'000) {
        ProfileServices::UnlockAchievement(GameConfig::MarathonUnlockId);
    }
    if (total >= 1'000'000) {
        ProfileServices::UnlockAchievement(GameConfig::WorldTravelerUnlockId);
    }
    if (MaxDistance() < distance) {
        SetMaxDistance(distance);
    }
}

void PlayerProfile::UpdateSessionDistance(std::int32_t distance)
{
    // Holds the best value, not a sum: 300 followed by 200 stays 300.
    if (distance > SessionDistance()) {
        SetSessionDistance(distance);
    }
}

void PlayerProfile::UpdateSessionCoin(std::int32_t coins)
{
    if (coins > SessionCoins()) {
        SetSessionCoins(coins);
    }
}

void PlayerProfile::UpdateCoinsEarnedInGame(std::int32_t coins) { SetCoinsEarnedInGame(CoinsEarnedInGame() + coins); }
void PlayerProfile::UpdateBikeDistance(std::int32_t dist) { SetBikeDistance(BikeDistance() + dist); }
void PlayerProfile::UpdateRuns(std::int32_t value) { SetRunsTotal(RunsTotal() + value); }
void PlayerProfile::UpdateChallenges(std::int32_t count) { SetChallengesCompleted(ChallengesCompleted() + count); }
