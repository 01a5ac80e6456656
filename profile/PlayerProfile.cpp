/*
 * Keeps the player's profile in the save store and prepares it at start-up. Plain properties go
 * straight to the store through S(), while the cached flags go through GenericGet and GenericSet,
 * which share one State and mark it dirty on a write. At launch PrepareSavedState picks a path:
 * Initialize writes the whole starting profile, and RepairMissingKeys fills only the gaps, both
 * from the same list. The dirty marker and its timestamp work as a pair under one lock.
 */
#include "profile/PlayerProfile.h"

#include "profile/PlayerProfileState.h"
#include "profile/ProfileServices.h"
#include "profile/Settings.h"

#include "framework/util/Util.h"
#include "platform/engine/Debug.h"

#include <cmath>
#include <random>

using ProfileDetail::S;

namespace ProfileDetail {

// Built on the first call, so it is ready whatever order other statics are initialised in.
State& Get()
{
    static State state;
    return state;
}

}  // namespace ProfileDetail

namespace {

using ProfileDetail::Get;

// The first-run gifts: the starting outfits, the three base power-up levels
// and the starting board.
constexpr std::string_view kStarterItems[] = {"IGC-001",   "IGC-010",   "IGC-011", "IGU-006-0",
                                              "IGU-012-0", "IGU-018-0", "IGF-009"};

// True is stored as 0, so a key that was never written, which reads as 0, answers true: an empty
// store means a first run.
void SetInverted(std::string_view key, bool value, std::int32_t& cache)
{
    PlayerProfile::GenericSet(key, value ? 0 : 1, cache);
}

}  // namespace

// ---- value cache and dirty marker --------------------------------------

std::int32_t PlayerProfile::GenericGet(std::string_view key, std::int32_t& cache)
{
    // 0 stands both for "not loaded" and for a stored 0, so only a positive value proves the cache
    // was filled; negative values are read again too.
    if (cache > 0) {
        return cache;
    }
    cache = S().GetInt(key);
    return cache;
}

float PlayerProfile::GenericGet(std::string_view key, float& cache)
{
    // Unlike the integer version, a negative value is a hit here; only 0 goes back to the store.
    if (cache != 0.0f) {
        return cache;
    }
    cache = S().GetFloat(key);
    return cache;
}

void PlayerProfile::GenericSet(std::string_view key, std::int32_t newValue, std::int32_t& cache)
{
    cache = newValue;
    S().SetInt(key, newValue);
    MarkAsDirty();
}

void PlayerProfile::MarkAsDirty()
{
    auto& state = Get();
    std::lock_guard lock(state.isDirtyLock);
    // Flag and timestamp change under one lock, so MarkAsClean never compares against half an
    // update.
    state.isDirty = true;
    state.lastChangeTimestamp = Orvel::DateTime::UtcNow();
}

void PlayerProfile::MarkAsClean(Orvel::DateTime timestamp)
{
    auto& state = Get();
    std::lock_guard lock(state.isDirtyLock);
    // Take the timestamp from LastChangeTimestamp before copying the data out. If it was read at
    // 10:00:00 and a setter ran at 10:00:02, the two differ and the marker stays set for the newer
    // change.
    if (timestamp == state.lastChangeTimestamp) {
        state.isDirty = false;
    }
}

bool PlayerProfile::IsDirty()
{
    auto& state = Get();
    std::lock_guard lock(state.isDirtyLock);
    return state.isDirty;
}

Orvel::DateTime PlayerProfile::LastChangeTimestamp()
{
    auto& state = Get();
    std::lock_guard lock(state.isDirtyLock);
    return state.lastChangeTimestamp;
}

// ---- cached flags -------------------------------------------------------

bool PlayerProfile::IsFirstTime() { return GenericGet("is_first_time", Get().isFirstTime) == 0; }
void PlayerProfile::SetIsFirstTime(bool value) { SetInverted("is_first_time", value, Get().isFirstTime); }

bool PlayerProfile::IsAddFriendsFirstTime()
{
    return GenericGet("is_add_friends_first_time", Get().isAddFriendsFirstTime) == 0;
}
void PlayerProfile::SetIsAddFriendsFirstTime(bool value)
{
    SetInverted("is_add_friends_first_time", value, Get().isAddFriendsFirstTime);
}

bool PlayerProfile::IsFriendsFirstTime() { return GenericGet("is_friends_first_time", Get().isFriendsFirstTime) == 0; }
void PlayerProfile::SetIsFriendsFirstTime(bool value)
{
    SetInverted("is_friends_first_time", value, Get().isFriendsFirstTime);
}

// Not inverted, unlike the first-time flags: a missing key reads as 0 and means not rated.
bool PlayerProfile::IsAppRated() { return GenericGet("is_rated_app", Get().isAppRated) == 1; }
void PlayerProfile::SetIsAppRated(bool value) { GenericSet("is_rated_app", value ? 1 : 0, Get().isAppRated); }

bool PlayerProfile::ShowNotificationPopup() { return GenericGet("notif_show", Get().notifShow) == 0; }
void PlayerProfile::SetShowNotificationPopup(bool value) { SetInverted("notif_show", value, Get().notifShow); }

// ---- identity -------------------------------------------------------------

std::string PlayerProfile::FullName()
{
    std::string full = S().GetStringOrDefault("full_name");
    return full.empty() ? PlayerName() : full;
}

void PlayerProfile::SetFullName(std::string_view value) { S().SetString("full_name", value); }

std::int32_t PlayerProfile::GroupId()
{
    // Tests for the key and not the value, because 0 is a valid group and would otherwise be drawn
    // again.
    if (!S().HasKey("group_id")) {
        std::random_device seed;
        std::uniform_int_distribution<std::int32_t> bucket(0, 9);
        S().SetInt("group_id", bucket(seed));
    }
    return S().GetInt("group_id");
}

void PlayerProfile::SetGroupId(std::int32_t value) { S().SetInt("group_id", value); }

float PlayerProfile::LastAppVersion() { return S().GetFloatOrDefault("last_app_version", 0.0f); }
void PlayerProfile::SetLastAppVersion(float value) { S().SetFloat("last_app_version", value); }

Orvel::DateTime PlayerProfile::InstalledDate()
{
    return Orvel::Util::FromUnixTimestamp(S().GetLongOrDefault("installed_date"));
}

void PlayerProfile::SetInstalledDate(Orvel::DateTime value)
{
    S().SetLong("installed_date", Orvel::Util::ToUnixTimestamp(value));
}

std::int32_t PlayerProfile::DaysSinceInstall()
{
    // This is a rounded figure, not a count of full days: 13 hours gives 1, 36 hours (1.5) gives 2
    // and 60 hours (2.5) also gives 2.
    const auto seconds = ProfileServices::Now() - S().GetLongOrDefault("installed_date");
    // Half a day goes to the even neighbour.
    return static_cast<std::int32_t>(std::nearbyint(static_cast<double>(seconds) / 86400.0));
}

bool PlayerProfile::SetUserDetails(std::string_view username)
{
    if (username.empty()) {
        return false;
    }
    // The push service is optional; without it a non-empty name still returns true.
    if (const auto& registerPush = ProfileServices::Get().registerPush) {
        registerPush();
    }
    return true;
}

// ---- life cycle -------------------------------------------------------------

namespace {

// The starting profile, one entry per stored key, in the order the first run
// writes them. A later launch that finds one of these keys missing (a save
// written by an older build, or by a set-up that was cut short) gets just
// that entry again, so both paths share one list.
struct StarterEntry {
    // Must be a key that write really stores: RepairMissingKeys looks for it, and a mismatch would
    // run the entry again on every launch.
    std::string_view key;
    // A plain function pointer, so the lambdas in the list cannot capture anything.
    void (*write)();
};

// The outfit and board are written directly to the store: their checked setters refuse items the
// player may not use, and ownership is granted only further down, by unlocked_items. Both ids must
// therefore also stand in kStarterItems.
const StarterEntry kStarterProfile[] = {
    {"is_rated_app", [] { PlayerProfile::SetIsAppRated(false); }},
    {"player_name", [] { S().SetString("player_name", "Kodran"); }},
    {"full_name", [] { S().SetString("full_name", "Kodran"); }},
    {"detailed_stats", [] { S().SetBool("detailed_stats", false); }},
    {"ad_frequency", [] { S().SetInt("ad_frequency", 1); }},
    {"installed_date", [] { S().SetLong("installed_date", ProfileServices::Now()); }},
    {"total_races_won", [] { S().SetInt("total_races_won", 0); }},
    // Stored as text on purpose: the integer reads convert it.
    {"mirsels", [] { S().SetString("mirsels", "5"); }},
    {"current_outfit", [] { S().SetString("current_outfit", "IGC-001"); }},
    {"current_board", [] { S().SetString("current_board", "IGF-009"); }},
    {"frisbee", [] { S().SetInt("frisbee", 10); }},
    {"coins", [] { S().SetInt("coins", 500); }},
    {"is_english", [] { PlayerProfile::SetIsLanguageEnglish(true); }},
    {"version_key", [] { S().SetInt("version_key", 1); }},
    {"multiplier", [] { PlayerProfile::UpdateScoreMultiplier(1); }},
    {"set_num", [] { PlayerProfile::SetCurrentMissionSetNum(1); }},
    {"offer_sequence", [] { S().SetInt("offer_sequence", 0); }},
    {"unlocked_items",
     [] {
         for (const auto id : kStarterItems) {
             PlayerProfile::AddToUnlockedItems(id);
         }
     }},
    {"shw_tutorial", [] { PlayerProfile::SetShouldShowTutorial(true); }},
    {"has_done_tutorial", [] { PlayerProfile::SetHasDoneTutorial(false); }},
    {"IS_BG_MUSIC_ON", [] { Settings::SetIsBackgroundMusicOn(true); }},
    {"IS_SOUND_FX_ON", [] { Settings::SetIsSoundFxOn(true); }},
    {"ai_level", [] { PlayerProfile::SetCurrentAiLevel(1); }},
};

}  // namespace

void PlayerProfile::Initialize()
{
    // One save for the whole starting profile: a launch killed half-way
    // through must find either no profile (and start again) or all of it,
    // never the first-run flag without the coins and items behind it.
    LocalStorage::Batch batch(S());
    SetIsFirstTime(false);
    // The list writes player_name straight to the store, so a name held in State from before must
    // be dropped.
    Get().name.clear();
    for (const StarterEntry& entry : kStarterProfile) {
        entry.write();
    }
    Save();
}

// The order matters: the integrity check comes before the repair, so starting values are never
// filled into a save that is about to be wiped.
PlayerProfile::SavedState PlayerProfile::PrepareSavedState()
{
    if (IsFirstTime()) {
        Initialize();
        return SavedState::FirstRun;
    }
    LocalStorage& store = S();
    if (!store.ValidateStorage()) {
        // The store has already tried the backup; what is left cannot be
        // trusted, so the player starts afresh.
        store.DeleteAll();
        // Needed straight after the wipe, which also removed is_first_time; without it the next
        // launch would take this for a first run.
        Initialize();
        return SavedState::Reset;
    }
    RepairMissingKeys();
    return SavedState::Loaded;
}

// Presence alone decides, so a stored value is kept whatever it is: a player with 0 coins stays at
// 0, while a save without the "coins" key gets 500. The result lists the filled keys in list order
// and is empty for a complete save.
std::vector<std::string> PlayerProfile::RepairMissingKeys()
{
    std::vector<std::string> filled;
    LocalStorage::Batch batch(S());
    for (const StarterEntry& entry : kStarterProfile) {
        if (S().HasKey(entry.key)) {
            continue;
        }
        entry.write();
        filled.emplace_back(entry.key);
        Engine::Debug::LogWarning("[PlayerProfile] the save had no \"" + std::string(entry.key) +
                                  "\"; it gets its starting value");
    }
    return filled;
}

void PlayerProfile::Save() { S().Save(); }

void PlayerProfile::Save(const std::function<void()>& /*callback*/) { S().Save(); }

void PlayerProfile::LogoutAndClearAll()
{
    auto& s = S();
    // Read before DeleteAll, which would erase it; this is the one setting carried over the
    // logout.
    const bool dontShowStoreBadge = s.GetBool("dont_show_store_badge");
    s.DeleteAll();
    s.SetBool("has_shown_inapp", true);
    s.SetBool("dont_show_store_badge", dontShowStoreBadge);
}

// Call after the store's contents were replaced. A cached 1 would keep IsFirstTime false even over
// a wiped store; zeroing both caches makes the next read go to the store.
void PlayerProfile::Refresh()
{
    Get().isAppRated = 0;
    Get().isFirstTime = 0;
}

void PlayerProfile::ResetStaticState()
{
    auto& state = Get();
    {
        // The inner block releases the lock once the marker is reset; the fields below have no
        // lock and belong to the main thread.
        std::lock_guard lock(state.isDirtyLock);
        state.isDirty = false;
        state.lastChangeTimestamp = Orvel::DateTime::UtcNow();
    }
    state.name.clear();
    state.isFirstTime = state.isAddFriendsFirstTime = state.isFriendsFirstTime = 0;
    state.isAppRated = state.notifShow = 0;
    // Completions not yet written by PersistMissionCompletion are lost here.
    state.completedMissions.reset();
    state.serverClockOffset.reset();
    state.lentOutfits.clear();
}
