/*
 * Keeps the counters of a GameStats record, answers reads by name, and writes a record out as a
 * CSV line. State sits in two places: plain members that the update methods add to, and the
 * _VALUES table behind the named properties. A read by name goes through GetField, which tries a
 * computed total, then the table, then an installed provider or a few built-in names. Three
 * process-wide providers, shared by every record, link this code to the per-run record,
 * achievement values and the daily challenge id. They are looked up at each use, so they can be
 * installed or replaced at any time before the call that needs them.
 */
#include "profile/GameStats.h"

#include "framework/scripting/GameScriptManager.h"
#include "framework/storage/LocalStorage.h"
#include "framework/storage/LocalStorageKeys.h"
#include "framework/util/InvariantText.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>

namespace {

// Creates the function object on first use and never deletes it, so it stays valid even while
// other statics are being destroyed at exit. It is returned by reference because the setter
// assigns through it and readers must see that same object. The two accessors below work the same
// way.
std::function<GameStats*()>& PerRunRecord()
{
    static auto* provider = new std::function<GameStats*()>();
    return *provider;
}

std::function<float(std::string_view, const GameStats&)>& AchievementValue()
{
    static auto* provider = new std::function<float(std::string_view, const GameStats&)>();
    return *provider;
}

std::function<std::string()>& DailyChallengeId()
{
    static auto* provider = new std::function<std::string()>();
    return *provider;
}

// Folds byte by byte with the C library's rules, so a multi-byte UTF-8 character is not folded as
// a whole. The lambda takes unsigned char because tolower is undefined for negative char values.
std::string Lower(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// The length check comes first, so strings of different length are rejected without making the two
// lowered copies.
bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && Lower(a) == Lower(b);
}

// Builds the id from two random 64-bit numbers: hi fills the first three groups, lo the last two.
// The generator is seeded once and then shared by later calls without a lock, so calls must stay
// on one thread.
std::string NewGuid()
{
    static std::mt19937_64 random{std::random_device{}()};
    std::uniform_int_distribution<std::uint64_t> any;
    std::uint64_t hi = any(random);
    std::uint64_t lo = any(random);
    // Replaces the top four bits of the third group: low bits 0xABCD become 0x4BCD.
    hi = (hi & ~0xF000ull) | 0x4000ull;  // version 4
    // Replaces the top two bits of the fourth group with 10, so it starts with 8, 9, a or b:
    // 0xFFFF becomes 0xBFFF.
    lo = (lo & ~(0xC000ull << 48)) | (0x8000ull << 48);  // RFC 4122 variant
    // The text takes 8+4+4+4+12 digits and 4 hyphens, 36 characters, plus the terminator, so 40
    // bytes are enough.
    char text[40];
    std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(hi >> 32),
                  static_cast<unsigned>((hi >> 16) & 0xFFFF), static_cast<unsigned>(hi & 0xFFFF),
                  static_cast<unsigned>(lo >> 48), static_cast<unsigned long long>(lo & 0xFFFFFFFFFFFFull));
    return text;
}

// Keeps the list free of duplicates and in order of first adding; a repeated id changes nothing.
// The search is linear.
void AddOnce(std::vector<std::string>& list, const std::string& mid)
{
    if (std::find(list.begin(), list.end(), mid) == list.end()) {
        list.push_back(mid);
    }
}

bool Holds(const std::vector<std::string>& list, std::string_view mid)
{
    return std::find(list.begin(), list.end(), mid) != list.end();
}

// A text cell quoted only when it would break the line apart.
std::string Cell(std::string_view text)
{
    // Plain text passes through unchanged. A comma, quote or line break forces quoting, since a
    // reader would otherwise see an extra column or row.
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        return std::string(text);
    }
    std::string out = "\"";
    for (char c : text) {
        // An inner quote is doubled, so a"b is written as "a""b".
        out += c == '"' ? std::string("\"\"") : std::string(1, c);
    }
    return out + "\"";
}

// One value per header column; columns no record keeps stay empty.
std::string CsvLine(const GameStats& s)
{
    using Orvel::InvariantText::Of;
    // Cells match COLUMNS::VALUES by position alone, 24 in each, so a column added, removed or
    // moved in one must change in the other. The three blanks after the race coins stand for
    // jetpack_upgrade_level, magnet_upgrade_level and total_coins. The five after the letters run
    // from win_margin to coins_earned_in_mission. Only the name and avatar go through Cell, being
    // free text.
    const std::string cells[] = {Of(s.start_timestamp),
                                 Of(s.player_level),
                                 Cell(s.player_name),
                                 Cell(s.player_avatar),
                                 Of(s.player_time()),
                                 Of(s.num_of_deaths()),
                                 Of(s.jetpack_collected()),
                                 Of(s.jetpack_used()),
                                 Of(s.magnets_collected_in_run()),
                                 Of(s.magnet_used()),
                                 Of(s.key_collected()),
                                 Of(s.key_used()),
                                 Of(s.coins_earned_in_race()),
                                 "",
                                 "",
                                 "",
                                 Of(s.total_letters_collected()),
                                 "",
                                 "",
                                 "",
                                 "",
                                 "",
                                 Of(s.coins_spent_in_mission()),
                                 Of(s.jumps_in_run)};
    std::string line;
    for (std::size_t i = 0; i < std::size(cells); ++i) {
        line += (i ? "," : "") + cells[i];
    }
    return line;
}

}  // namespace

// Replaces the previous provider for all records; passing an empty function uninstalls it and
// brings back the built-in names in GetField.
void GameStats::SetAchievementValueProvider(std::function<float(std::string_view, const GameStats&)> provider)
{
    AchievementValue() = std::move(provider);
}

void GameStats::SetPerRunRecordProvider(std::function<GameStats*()> provider) { PerRunRecord() = std::move(provider); }

void GameStats::SetDailyChallengeIdProvider(std::function<std::string()> provider)
{
    DailyChallengeId() = std::move(provider);
}

// Seeds four names with 0 so the table answers for them from the start. Other names are absent
// until first written, and GetField treats an absent name differently from one that holds 0.
GameStats::GameStats(std::string sessionId) : session_id(std::move(sessionId))
{
    _VALUES["player_time"] = 0;
    _VALUES["num_of_deaths"] = 0;
    _VALUES["total_powers_collected"] = 0;
    _VALUES["mirsels_used"] = 0;
}

float GameStats::Value(std::string_view key) const
{
    // Uses find, not operator[], so reading an unknown name does not add it to the table. The
    // map's transparent comparison accepts the string_view without building a string.
    const auto it = _VALUES.find(key);
    return it == _VALUES.end() ? 0.0f : it->second;
}

// Drops the fraction toward zero, so 2.9 reads as 2 and -2.9 as -2. Values are stored as float,
// which holds every whole number exactly only up to 16,777,216; 16,777,217 reads back as
// 16,777,216.
int GameStats::IntValue(std::string_view key) const
{
    const float v = std::trunc(Value(key));
    // A script may have stored anything; out of range reads as the nearest end.
    if (!(v == v)) {
        return 0;
    }
    if (v <= static_cast<float>(std::numeric_limits<int>::min())) {
        return std::numeric_limits<int>::min();
    }
    // INT_MAX turned into a float rounds up to 2,147,483,648, one more than int can hold. The test
    // therefore has to be >=, because casting that very value to int would be undefined.
    if (v >= static_cast<float>(std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    return static_cast<int>(v);
}

std::string GameStats::current_daily_challenge_id() const
{
    const auto& provider = DailyChallengeId();
    return provider ? provider() : std::string();
}

// Comes from local storage rather than from this record, so every record reports the same number
// and the resets below do not touch it. TotalRacesWon works the same way.
int GameStats::TotalRuns() const { return LocalStorage::Instance().GetInt(LocalStorageKeys::TOTAL_RUNS); }

int GameStats::TotalRacesWon() const { return LocalStorage::Instance().GetInt(LocalStorageKeys::TOTAL_RACES_WON); }

// A lane other than -1 or 0 lands in the right-hand counter, so 2 counts as right. rolls_in_run()
// sums the three counters, so the total is the same whichever lane is chosen.
void GameStats::UpdateRollsBy(int value, int lane)
{
    if (lane == -1) {
        rolls_in_left_lane += value;
    } else if (lane == 0) {
        rolls_in_center_lane += value;
    } else {
        rolls_in_right_lane += value;
    }
}

void GameStats::UpdateRunTimeBy(float value, int lane)
{
    if (lane == -1) {
        time_in_left_lane += value;
    } else if (lane == 0) {
        time_in_center_lane += value;
    } else {
        time_in_right_lane += value;
    }
}

void GameStats::UpdateCoinsEarnedInRace(float value, int lane)
{
    // Unlike rolls and lane times, an unknown lane counts as the centre here.
    if (lane == 1) {
        coins_in_right_lane += value;
    } else if (lane == -1) {
        coins_in_left_lane += value;
    } else {
        coins_in_center_lane += value;
    }
}

namespace {

// Picks the record whose dodges_in_run should rise: the provider's, or self when no provider is
// set or it returns null. The provider is asked on every call because the record it names may
// change between runs.
GameStats& DodgesRecord(GameStats& self)
{
    const auto& provider = PerRunRecord();
    GameStats* perRun = provider ? provider() : nullptr;
    return perRun ? *perRun : self;
}

}  // namespace

// Two records may change here: the obstacle counter rises on this one, the dodge count on the one
// DodgesRecord picks. Called on the session record with value 1, it adds 1 to the session's
// roll_under_obstacles and 1 to the per-run dodges_in_run. The two jump methods below follow the
// same pattern, while UpdateJumpOverMovingObstacles adds no dodge.
void GameStats::UpdateRollUnderObstaclesBy(int value)
{
    roll_under_obstacles += value;
    DodgesRecord(*this).dodges_in_run += value;
}

void GameStats::UpdateJumpOverObstacles(int value)
{
    jump_over_obstacles += value;
    DodgesRecord(*this).dodges_in_run += value;
}

void GameStats::UpdateJumpOverCones(int value)
{
    jump_over_cones += value;
    DodgesRecord(*this).dodges_in_run += value;
}

void GameStats::AddToRecentDone(const std::string& mid) { AddOnce(RecentDoneList, mid); }

void GameStats::AddToAlreadyDone(const std::string& mid) { AddOnce(AlreadyDoneList, mid); }

// Removes every equal entry and does nothing if the id is absent. Pass a string that is not itself
// an element of RecentDoneList, because elements are moved while they are being compared with it.
void GameStats::RemoveFromRecentDone(const std::string& mid) { std::erase(RecentDoneList, mid); }

bool GameStats::IsRecentlyDone(std::string_view mid) const { return Holds(RecentDoneList, mid); }

bool GameStats::IsAlreadyDone(std::string_view mid) const { return Holds(AlreadyDoneList, mid); }

// Writes only to the table, adding the name if it is new, and keeps its case. A plain member of
// the same name is untouched: SetItem("jumps_in_run", 5) makes GetField("jumps_in_run") return 5
// but leaves the member jumps_in_run as it was.
void GameStats::SetItem(std::string_view field, float value) { _VALUES[std::string(field)] = value; }

// The first source that knows the name wins, so the order of the steps decides the result. Table
// values come back unrounded: a stored 2.9 deaths is 2.9 here but 2 from num_of_deaths(). Plain
// members are not looked up by name.
float GameStats::GetField(std::string_view fieldKey) const
{
    std::string upper(fieldKey);
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    // Tested before the table because this total is computed from the jetpack and magnet counts;
    // an entry stored under the same name could never be read through here.
    if (upper == "TOTAL_POWERS_USED") {
        return static_cast<float>(total_powers_used());
    }
    // The table is case-sensitive; only the achievement names below are not.
    const auto it = _VALUES.find(fieldKey);
    if (it != _VALUES.end()) {
        return it->second;
    }
    // An installed provider gives the final answer for every name that gets this far, so the names
    // below are reached only without one. It must not call GetField on this record with the same
    // missing name, as that would lead straight back here without end.
    if (const auto& achievements = AchievementValue()) {
        return achievements(fieldKey, *this);
    }
    // These names are aliases for values kept under other keys: without a provider, "Total_Deaths"
    // misses the case-sensitive table and returns num_of_deaths().
    const std::string lower = Lower(fieldKey);
    if (lower == "total_deaths") {
        return static_cast<float>(num_of_deaths());
    }
    if (lower == "total_powerup_collected") {
        return static_cast<float>(total_powers_collected());
    }
    if (lower == "total_powerup_used") {
        return static_cast<float>(total_powers_used());
    }
    return 0.0f;
}

std::variant<float, std::string> GameStats::GetFieldValue(std::string_view fieldKey) const
{
    // Checked before GetField because the letters are text, which a float cannot carry. This also
    // means that a number stored in the table as "letters_collected" is not returned here.
    if (EqualsIgnoringCase(fieldKey, "letters_collected")) {
        return letters_collected;
    }
    return GetField(fieldKey);
}

// Clears the record for a new run, so anything that needs the finished run's figures, the CSV
// export included, has to read them first. Session-long values stay: player_time, num_of_deaths,
// the jetpack and magnet use counts and so total_powers_used(), the mission lists and the session
// id.
void GameStats::ResetSingleRunStats()
{
    letters_collected.clear();
    word_collected.clear();
    // The named values are set to 0 rather than erased, so from here on the table itself answers
    // GetField for them with 0 instead of passing the name on to the provider.
    set_mirsels_used(0);
    set_key_used(0);
    set_key_collected(0);
    set_magnets_collected_in_run(0);
    set_coins_spent_in_mission(0);
    distance_in_run = 0;
    distance_in_run_no_coins = 0;
    lane_change = 0;
    jumps_in_run = 0;
    // rolls_in_run(), run_time() and coins_earned_in_race() are sums of these lane counters, so
    // clearing the nine lanes on these three lines also brings those totals to 0.
    rolls_in_left_lane = rolls_in_center_lane = rolls_in_right_lane = 0;
    time_in_left_lane = time_in_center_lane = time_in_right_lane = 0;
    coins_in_left_lane = coins_in_center_lane = coins_in_right_lane = 0;
    powers_collected_in_race = 0;
    dodges_in_run = 0;
    coins_earned_with_board = 0;
    coins_earned_with_magnet = 0;
    bump_trains_in_run = 0;
    headstarts_used_in_run = 0;
    jetpacks_collected_in_run = 0;
    run_end_time = 0;
    stumbles_in_run = 0;
    bump_signals_in_run = 0;
    double_multiplier_collected_in_run = 0;
    frisbees_used_in_run = 0;
    frisbees_collected_in_run = 0;
    stations_done = 0;
    tokens_in_mysterybox = 0;
    bought_mystery_boxes_for_mission = 0;
    boards_notcrashed_in_mission = 0;
    mysterybox_collected_in_mission = 0;
    letters_collected_in_mission = 0;
    roll_under_obstacles = 0;
    jump_over_cones = 0;
    jump_over_obstacles = 0;
    jump_over_moving_obstacles = 0;
    item_collected = 0;
    daily_challenge_completed_ = false;
    // A reset record differs from a new one here, as the member starts out false.
    shouldShowTutorial = true;
}

// Clears a subset of what ResetSingleRunStats clears, so after that call this one has nothing left
// to do. On its own it keeps the run's other counters, such as jumps, lane times, lane coins and
// letters_collected.
void GameStats::ResetMissionSetStats()
{
    distance_in_run = 0;
    distance_in_run_no_coins = 0;
    set_coins_spent_in_mission(0);
    tokens_in_mysterybox = 0;
    bought_mystery_boxes_for_mission = 0;
    letters_collected_in_mission = 0;
    boards_notcrashed_in_mission = 0;
    mysterybox_collected_in_mission = 0;
    frisbees_used_in_run = 0;
    daily_challenge_completed_ = false;
    word_collected.clear();
}

// Changes only the id; the counters, table and lists carry on into the new session.
void GameStats::ResetSession() { session_id = NewGuid(); }

void GameStats::WriteGameStatsToFile(const GameStats& stats)
{
    const std::filesystem::path path = Engine::Application::persistentDataPath() / std::string(FILE_NAME);
    std::error_code ec;
    // Has to be worked out before the stream is opened, since opening for append creates a missing
    // file. If the size cannot be read, file_size returns its largest value, not 0, so the file
    // counts as non-empty and gets no second header. The error_code overloads keep both checks
    // from throwing.
    const bool empty = !std::filesystem::exists(path, ec) || std::filesystem::file_size(path, ec) == 0;
    // Append mode keeps earlier lines, and binary mode keeps '\n' a single byte on every platform.
    std::ofstream out(path, std::ios::binary | std::ios::app);
    if (out) {
        if (empty) {
            std::string header;
            // The header is written once per file, so after a change of columns an existing file
            // keeps its old header above the new lines.
            for (const auto& column : COLUMNS::VALUES) {
                header += (header.empty() ? "" : ",") + std::string(column);
            }
            out << header << '\n';
        }
        out << CsvLine(stats) << '\n';
        // Flushing pushes buffered text out now, so a write error shows in the stream state before
        // the check below. That one check then covers both a failed open and a failed write.
        out.flush();
    }
    if (!out) {
        Engine::Debug::LogError("Error Writing Game Stats to File");
        Engine::Debug::LogError("cannot write " + path.string());
    }
}

void GameStats::RegisterScriptType()
{
    using G = GameStats;
    auto cls = GameScriptManager::RegisterType<G>("GameStats");
    // The strings are the names scripts use and must stay as spelled, "UpdateFrisbeesCollecteddBy"
    // included, even if a C++ member is renamed. Fields bind to members directly, while properties
    // go through accessors, so named values keep their conversion to and from the table.
    // Properties given only a getter, such as the sums, have no setter to offer scripts.
    cls.Field("id", &G::id)
        .Field("session_id", &G::session_id)
        .Field("start_timestamp", &G::start_timestamp)
        .Field("player_level", &G::player_level)
        .Field("player_name", &G::player_name)
        .Field("player_avatar", &G::player_avatar)
        .Field("distance_in_run", &G::distance_in_run)
        .Field("distance_in_run_no_coins", &G::distance_in_run_no_coins)
        .Field("lane_change", &G::lane_change)
        .Field("jumps_in_run", &G::jumps_in_run)
        .Field("rolls_in_left_lane", &G::rolls_in_left_lane)
        .Field("rolls_in_center_lane", &G::rolls_in_center_lane)
        .Field("rolls_in_right_lane", &G::rolls_in_right_lane)
        .Field("time_in_left_lane", &G::time_in_left_lane)
        .Field("time_in_center_lane", &G::time_in_center_lane)
        .Field("time_in_right_lane", &G::time_in_right_lane)
        .Field("coins_in_left_lane", &G::coins_in_left_lane)
        .Field("coins_in_right_lane", &G::coins_in_right_lane)
        .Field("coins_in_center_lane", &G::coins_in_center_lane)
        .Field("num_miss_won", &G::num_miss_won)
        .Field("num_miss_lost", &G::num_miss_lost)
        .Field("dodges_in_run", &G::dodges_in_run)
        .Field("powers_collected_in_race", &G::powers_collected_in_race)
        .Field("tokens_in_mysterybox", &G::tokens_in_mysterybox)
        .Field("bought_mystery_boxes_for_mission", &G::bought_mystery_boxes_for_mission)
        .Field("frisbees_used_in_run", &G::frisbees_used_in_run)
        .Field("jetpacks_collected_in_run", &G::jetpacks_collected_in_run)
        .Field("headstarts_used_in_run", &G::headstarts_used_in_run)
        .Field("bump_trains_in_run", &G::bump_trains_in_run)
        .Field("coins_earned_with_magnet", &G::coins_earned_with_magnet)
        .Field("boards_notcrashed_in_mission", &G::boards_notcrashed_in_mission)
        .Field("mysterybox_collected_in_mission", &G::mysterybox_collected_in_mission)
        .Field("double_multiplier_collected_in_run", &G::double_multiplier_collected_in_run)
        .Field("bump_signals_in_run", &G::bump_signals_in_run)
        .Field("stumbles_in_run", &G::stumbles_in_run)
        .Field("run_end_time", &G::run_end_time)
        .Field("frisbees_collected_in_run", &G::frisbees_collected_in_run)
        .Field("bump_bushes_in_run", &G::bump_bushes_in_run)
        .Field("letters_collected_in_mission", &G::letters_collected_in_mission)
        .Field("RecentDoneList", &G::RecentDoneList)
        .Field("DidLevelUp", &G::DidLevelUp)
        .Field("MissionSetNum", &G::MissionSetNum)
        .Field("MissionSetId", &G::MissionSetId)
        .Field("currentRuns", &G::currentRuns)
        .Field("currentMissionsDone", &G::currentMissionsDone)
        .Field("AlreadyDoneList", &G::AlreadyDoneList)
        .Field("word_collected", &G::word_collected)
        .Field("coins_earned_with_board", &G::coins_earned_with_board)
        .Field("item_collected", &G::item_collected)
        .Field("shouldShowTutorial", &G::shouldShowTutorial)
        .Field("time_p1", &G::time_p1)
        .Field("time_p2", &G::time_p2)
        .Field("time_p3", &G::time_p3)
        .Field("time_p4", &G::time_p4)
        .Field("jump_over_cones", &G::jump_over_cones)
        .Field("jump_over_obstacles", &G::jump_over_obstacles)
        .Field("roll_under_obstacles", &G::roll_under_obstacles)
        .Field("ramp_climbs", &G::ramp_climbs)
        .Field("jump_over_moving_obstacles", &G::jump_over_moving_obstacles)
        .Field("letters_collected", &G::letters_collected)
        .Field("death_positions", &G::death_positions)
        .Field("is_synced", &G::is_synced)
        .Field("challenges_completed", &G::challenges_completed)
        .Field("coins_used_in_race", &G::coins_used_in_race)
        .Field("stations_done", &G::stations_done)
        .Property("_VALUES",
                  [](const G& s) {
                      // Builds a new Lua table on each read, so a script that changes the result
                      // alters only its copy; SetItem is the way to write a named value.
                      Engine::Lua::LuaTable t;
                      for (const auto& [k, v] : s._VALUES) {
                          t.Set(k, v);
                      }
                      return t;
                  })
        .Property("daily_challenge_completed", &G::daily_challenge_completed, &G::set_daily_challenge_completed)
        .Property("player_time", &G::player_time, &G::set_player_time)
        .Property("num_of_deaths", &G::num_of_deaths, &G::set_num_of_deaths)
        .Property("total_powers_collected", &G::total_powers_collected, &G::set_total_powers_collected)
        .Property("mirsels_used", &G::mirsels_used, &G::set_mirsels_used)
        .Property("coins_spent_in_mission", &G::coins_spent_in_mission, &G::set_coins_spent_in_mission)
        .Property("total_letters_collected", &G::total_letters_collected, &G::set_total_letters_collected)
        .Property("jetpack_collected", &G::jetpack_collected, &G::set_jetpack_collected)
        .Property("jetpack_used", &G::jetpack_used, &G::set_jetpack_used)
        .Property("magnets_collected_in_run", &G::magnets_collected_in_run, &G::set_magnets_collected_in_run)
        .Property("magnet_used", &G::magnet_used, &G::set_magnet_used)
        .Property("key_collected", &G::key_collected, &G::set_key_collected)
        .Property("key_used", &G::key_used, &G::set_key_used)
        .Property("total_powers_used", &G::total_powers_used)
        .Property("rolls_in_run", &G::rolls_in_run)
        .Property("run_time", &G::run_time)
        .Property("coins_earned_in_race", &G::coins_earned_in_race)
        .Property("num_miss_done", &G::num_miss_done)
        .Property("current_daily_challenge_id", &G::current_daily_challenge_id)
        .Property("TotalRuns", &G::TotalRuns)
        .Property("TotalRacesWon", &G::TotalRacesWon)
        .Property("TotalDeaths", &G::TotalDeaths)
        .Property("HasRecentlyDoneMission", &G::HasRecentlyDoneMission)
        .Method("UpdateTokensBy", &G::UpdateTokensBy)
        .Method("UpdateHeadStartsUsedBy", &G::UpdateHeadStartsUsedBy)
        .Method("UpdateFrisbeesUsedBy", &G::UpdateFrisbeesUsedBy)
        .Method("UpdateFrisbeesCollecteddBy", &G::UpdateFrisbeesCollecteddBy)
        .Method("Update2xMultiplierCollectedBy", &G::Update2xMultiplierCollectedBy)
        .Method("UpdateJumpsBy", &G::UpdateJumpsBy)
        .Method("UpdateJetPacksCollectedBy", &G::UpdateJetPacksCollectedBy)
        .Method("UpdatePowersCollectedBy", &G::UpdatePowersCollectedBy)
        .Method("UpdateDodgesBy", &G::UpdateDodgesBy)
        .Method("UpdateJumpOverMovingObstacles", &G::UpdateJumpOverMovingObstacles)
        .Method("UpdateRampClimbsBy", &G::UpdateRampClimbsBy)
        .Method("UpdateStumblesBy", &G::UpdateStumblesBy)
        .Method("UpdateBumpsTrainsBy", &G::UpdateBumpsTrainsBy)
        .Method("UpdateBumpsSignalsBy", &G::UpdateBumpsSignalsBy)
        .Method("UpdateCoinsEarnedWithMagnetBy", &G::UpdateCoinsEarnedWithMagnetBy)
        .Method("UpdateCoinsEarnedWithBoardOn", &G::UpdateCoinsEarnedWithBoardOn)
        .Method("UpdateItemCollectedBy", &G::UpdateItemCollectedBy)
        .Method("UpdateBoardsNotCrashedBy", &G::UpdateBoardsNotCrashedBy)
        .Method("UpdateMysteryBoxCollectedBy", &G::UpdateMysteryBoxCollectedBy)
        .Method("UpdateStationsDone", &G::UpdateStationsDone)
        .Method("UpdateMagnetsCollectedBy", &G::UpdateMagnetsCollectedBy)
        .Method("UpdateCoinsSpentInMissionBy", &G::UpdateCoinsSpentInMissionBy)
        .Method("SetDistanceInRun", &G::SetDistanceInRun)
        .Method("UpdateRollsBy", &G::UpdateRollsBy)
        .Method("UpdateRunTimeBy", &G::UpdateRunTimeBy)
        .Method("UpdateCoinsEarnedInRace", &G::UpdateCoinsEarnedInRace)
        .Method("UpdateRollUnderObstaclesBy", &G::UpdateRollUnderObstaclesBy)
        .Method("UpdateJumpOverObstacles", &G::UpdateJumpOverObstacles)
        .Method("UpdateJumpOverCones", &G::UpdateJumpOverCones)
        .Method("AddToRecentDone", &G::AddToRecentDone)
        .Method("AddToAlreadyDone", &G::AddToAlreadyDone)
        .Method("RemoveFromRecentDone", &G::RemoveFromRecentDone)
        .Method("ClearRecentDone", &G::ClearRecentDone)
        .Method("ClearAlreadyDone", &G::ClearAlreadyDone)
        .Method("IsRecentlyDone", &G::IsRecentlyDone)
        .Method("IsAlreadyDone", &G::IsAlreadyDone)
        .Method("Item", &G::Item)
        .Method("SetItem", &G::SetItem)
        .Method("GetField", &G::GetField)
        .Method("GetFieldValue",
                [](const G& s, const std::string& key) {
                    // Unwraps the variant into one Lua value, so a script gets a string for
                    // "letters_collected" and a number for any other name.
                    const auto v = s.GetFieldValue(key);
                    return std::holds_alternative<std::string>(v) ? Engine::Lua::LuaValue(std::get<std::string>(v))
                                                                  : Engine::Lua::LuaValue(std::get<float>(v));
                })
        .Method("ResetSingleRunStats", &G::ResetSingleRunStats)
        .Method("ResetMissionSetStats", &G::ResetMissionSetStats)
        .Method("ResetSession", &G::ResetSession)
        .Method("Save", &G::Save)
        .StaticProperty("TABLE_NAME", [] { return std::string(TABLE_NAME); })
        .StaticProperty("FILE_NAME", [] { return std::string(FILE_NAME); })
        .StaticProperty("MinRecordsToSync", [] { return MinRecordsToSync; })
        .StaticProperty("MaxRecordsToSync", [] { return MaxRecordsToSync; });
}
