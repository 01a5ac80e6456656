#pragma once
// The statistics of play: plain counters that the run adds to, and a table of
// named values that missions and achievements read by name. The run
// controller keeps one record per run (reset with each run) and one for the
// session; neither is saved. Every field and operation below is also what
// scripts reach, under the same names, so the names are part of the mission
// scripts' contract. Main thread. Nothing fails: a name no rule knows reads
// as 0, and the file export logs its errors and carries on.

#include "platform/lua/LuaValue.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

class GameStats {
public:
    static constexpr std::string_view TABLE_NAME = "stats";
    static constexpr std::string_view FILE_NAME = "GameStats.csv";
    static inline int MinRecordsToSync = 5;
    static inline int MaxRecordsToSync = 500;

    struct COLUMNS {
        static constexpr std::string_view id = "id";
        static constexpr std::string_view session_id = "session_id";
        static constexpr std::string_view start_time = "start_time";
        static constexpr std::string_view player_level = "player_level";
        static constexpr std::string_view player_name = "player_name";
        static constexpr std::string_view player_avatar = "player_avatar";
        static constexpr std::string_view player_time = "player_time";
        static constexpr std::string_view num_of_deaths = "num_of_deaths";
        static constexpr std::string_view total_powers_collected = "total_powers_collected";
        static constexpr std::string_view total_powers_used = "total_powers_used";
        static constexpr std::string_view jetpack_collected = "jetpack_collected";
        static constexpr std::string_view jetpack_used = "jetpack_used";
        static constexpr std::string_view magnets_collected_in_run = "magnets_collected_in_run";
        static constexpr std::string_view magnet_used = "magnet_used";
        static constexpr std::string_view key_collected = "key_collected";
        static constexpr std::string_view key_used = "key_used";
        static constexpr std::string_view jetpack_upgrade_level = "jetpack_upgrade_level";
        static constexpr std::string_view magnet_upgrade_level = "magnet_upgrade_level";
        static constexpr std::string_view coins_earned_in_race = "coins_earned_in_race";
        static constexpr std::string_view total_coins = "total_coins";
        static constexpr std::string_view is_synced = "is_synced";
        static constexpr std::string_view letters_collected = "letters_collected";
        static constexpr std::string_view total_letters_collected = "total_letters_collected";
        static constexpr std::string_view mirsels_used = "mirsels_used";
        static constexpr std::string_view coins_earned_in_mission = "coins_earned_in_mission";
        static constexpr std::string_view coins_spent_in_mission = "coins_spent_in_mission";
        static constexpr std::string_view jumps_in_run = "jumps_in_run";

        // The export's header, in this order.
        static constexpr std::string_view VALUES[] = {
            "start_time", "player_level", "player_name", "player_avatar", "player_time", "num_of_deaths",
            "jetpack_collected", "jetpack_used", "magnets_collected_in_run", "magnet_used", "key_collected",
            "key_used", "coins_earned_in_race", "jetpack_upgrade_level", "magnet_upgrade_level", "total_coins",
            "total_letters_collected", "win_margin", "total_hits", "total_hit_by", "video_ads",
            "coins_earned_in_mission", "coins_spent_in_mission", "jumps_in_run"};
    };

    // Seams filled by the libraries above: the run controller's per-run
    // record (the obstacle counters also raise its dodges), and the id of the
    // current daily mission. Unset, the record itself takes the dodges and
    // the id is empty.
    static void SetPerRunRecordProvider(std::function<GameStats*()> provider);
    static void SetDailyChallengeIdProvider(std::function<std::string()> provider);
    // The achievements' reading of a name outside the table; unset, the
    // record answers the achievement names it knows itself.
    static void SetAchievementValueProvider(std::function<float(std::string_view, const GameStats&)> provider);

    explicit GameStats(std::string sessionId);

    // ---- fields, in declaration order ----------------------------------
    int id = 0;
    std::string session_id;
    std::int64_t start_timestamp = 0;
    int player_level = 0;
    std::string player_name;
    std::string player_avatar;
    float distance_in_run = 0;
    float distance_in_run_no_coins = 0;
    int lane_change = 0;
    int jumps_in_run = 0;
    int rolls_in_left_lane = 0;
    int rolls_in_center_lane = 0;
    int rolls_in_right_lane = 0;
    float time_in_left_lane = 0;
    float time_in_center_lane = 0;
    float time_in_right_lane = 0;
    float coins_in_left_lane = 0;
    float coins_in_right_lane = 0;
    float coins_in_center_lane = 0;
    int num_miss_won = 0;
    int num_miss_lost = 0;
    int dodges_in_run = 0;
    int powers_collected_in_race = 0;
    int tokens_in_mysterybox = 0;
    int bought_mystery_boxes_for_mission = 0;
    int frisbees_used_in_run = 0;
    int jetpacks_collected_in_run = 0;
    int headstarts_used_in_run = 0;
    int bump_trains_in_run = 0;
    int coins_earned_with_magnet = 0;
    int boards_notcrashed_in_mission = 0;
    int mysterybox_collected_in_mission = 0;
    int double_multiplier_collected_in_run = 0;
    int bump_signals_in_run = 0;
    int stumbles_in_run = 0;
    float run_end_time = 0;
    int frisbees_collected_in_run = 0;
    int bump_bushes_in_run = 0;
    int letters_collected_in_mission = 0;
    std::vector<std::string> RecentDoneList;
    bool DidLevelUp = false;
    int MissionSetNum = 1;
    std::string MissionSetId;
    int currentRuns = 0;
    int currentMissionsDone = 0;
    std::vector<std::string> AlreadyDoneList;
    std::string word_collected;
    int coins_earned_with_board = 0;
    int item_collected = 0;
    bool shouldShowTutorial = false;
    float time_p1 = 0;
    float time_p2 = 0;
    float time_p3 = 0;
    float time_p4 = 0;
    int jump_over_cones = 0;
    int jump_over_obstacles = 0;
    int roll_under_obstacles = 0;
    int ramp_climbs = 0;
    int jump_over_moving_obstacles = 0;
    std::string letters_collected;
    std::string death_positions;
    int is_synced = 0;
    std::string challenges_completed;
    int coins_used_in_race = 0;
    int stations_done = 0;
    // Invariant: entries are only ever added, never removed; the integer
    // properties store whole numbers as floats and read them toward zero.
    std::map<std::string, float, std::less<>> _VALUES;

    bool daily_challenge_completed() const { return daily_challenge_completed_; }
    void set_daily_challenge_completed(bool value) { daily_challenge_completed_ = value; }

    // ---- named values ---------------------------------------------------
    float player_time() const { return Value("player_time"); }
    void set_player_time(float v) { _VALUES["player_time"] = v; }
    int num_of_deaths() const { return IntValue("num_of_deaths"); }
    void set_num_of_deaths(int v) { SetIntValue("num_of_deaths", v); }
    int total_powers_collected() const { return IntValue("total_powers_collected"); }
    void set_total_powers_collected(int v) { SetIntValue("total_powers_collected", v); }
    int mirsels_used() const { return IntValue("mirsels_used"); }
    void set_mirsels_used(int v) { SetIntValue("mirsels_used", v); }
    int coins_spent_in_mission() const { return IntValue("coins_spent_in_mission"); }
    void set_coins_spent_in_mission(int v) { SetIntValue("coins_spent_in_mission", v); }
    int total_letters_collected() const { return IntValue("total_letters_collected"); }
    void set_total_letters_collected(int v) { SetIntValue("total_letters_collected", v); }
    int jetpack_collected() const { return IntValue("jetpack_collected"); }
    void set_jetpack_collected(int v) { SetIntValue("jetpack_collected", v); }
    int jetpack_used() const { return IntValue("jetpack_used"); }
    void set_jetpack_used(int v) { SetIntValue("jetpack_used", v); }
    int magnets_collected_in_run() const { return IntValue("magnets_collected_in_run"); }
    void set_magnets_collected_in_run(int v) { SetIntValue("magnets_collected_in_run", v); }
    int magnet_used() const { return IntValue("magnet_used"); }
    void set_magnet_used(int v) { SetIntValue("magnet_used", v); }
    int key_collected() const { return IntValue("key_collected"); }
    void set_key_collected(int v) { SetIntValue("key_collected", v); }
    int key_used() const { return IntValue("key_used"); }
    void set_key_used(int v) { SetIntValue("key_used", v); }

    // ---- derived, read-only ----------------------------------------------
    int total_powers_used() const { return jetpack_used() + magnet_used(); }
    int rolls_in_run() const { return rolls_in_left_lane + rolls_in_center_lane + rolls_in_right_lane; }
    float run_time() const { return time_in_left_lane + time_in_center_lane + time_in_right_lane; }
    float coins_earned_in_race() const { return coins_in_left_lane + coins_in_center_lane + coins_in_right_lane; }
    int num_miss_done() const { return num_miss_won + num_miss_lost; }
    std::string current_daily_challenge_id() const;
    int TotalRuns() const;
    int TotalRacesWon() const;
    int TotalDeaths() const { return 0; }

    // ---- counters (each adds its argument, which may be negative) -------
    void UpdateTokensBy(int value) { tokens_in_mysterybox += value; }
    void UpdateHeadStartsUsedBy(int value) { headstarts_used_in_run += value; }
    void UpdateFrisbeesUsedBy(int value) { frisbees_used_in_run += value; }
    void UpdateFrisbeesCollecteddBy(int value) { frisbees_collected_in_run += value; }
    void Update2xMultiplierCollectedBy(int value) { double_multiplier_collected_in_run += value; }
    void UpdateJumpsBy(int value) { jumps_in_run += value; }
    void UpdateJetPacksCollectedBy(int value) { jetpacks_collected_in_run += value; }
    void UpdatePowersCollectedBy(int value) { powers_collected_in_race += value; }
    void UpdateDodgesBy(int value) { dodges_in_run += value; }
    void UpdateJumpOverMovingObstacles(int value) { jump_over_moving_obstacles += value; }
    void UpdateRampClimbsBy(int value) { ramp_climbs += value; }
    void UpdateStumblesBy(int value) { stumbles_in_run += value; }
    void UpdateBumpsTrainsBy(int value) { bump_trains_in_run += value; }
    void UpdateBumpsSignalsBy(int value) { bump_signals_in_run += value; }
    void UpdateCoinsEarnedWithMagnetBy(int value) { coins_earned_with_magnet += value; }
    void UpdateCoinsEarnedWithBoardOn(int value) { coins_earned_with_board += value; }
    void UpdateItemCollectedBy(int value) { item_collected += value; }
    void UpdateBoardsNotCrashedBy(int value) { boards_notcrashed_in_mission += value; }
    void UpdateMysteryBoxCollectedBy(int value) { mysterybox_collected_in_mission += value; }
    void UpdateStationsDone(int value) { stations_done += value; }
    void UpdateMagnetsCollectedBy(int value) { set_magnets_collected_in_run(magnets_collected_in_run() + value); }
    void UpdateCoinsSpentInMissionBy(int value) { set_coins_spent_in_mission(coins_spent_in_mission() + value); }
    void SetDistanceInRun(float value) { distance_in_run = value; }

    // Lanes are the player's: -1 left, 0 centre, 1 right.
    void UpdateRollsBy(int value, int lane);
    void UpdateRunTimeBy(float value, int lane);
    void UpdateCoinsEarnedInRace(float value, int lane);

    // These also count as dodges of the run's per-run record, whichever
    // record they are called on.
    void UpdateRollUnderObstaclesBy(int value);
    void UpdateJumpOverObstacles(int value);
    void UpdateJumpOverCones(int value);

    // ---- mission lists (session record) ---------------------------------
    void AddToRecentDone(const std::string& mid);
    void AddToAlreadyDone(const std::string& mid);
    void RemoveFromRecentDone(const std::string& mid);
    void ClearRecentDone() { RecentDoneList.clear(); }
    void ClearAlreadyDone() { AlreadyDoneList.clear(); }
    bool IsRecentlyDone(std::string_view mid) const;
    bool IsAlreadyDone(std::string_view mid) const;
    bool HasRecentlyDoneMission() const { return !RecentDoneList.empty(); }

    // ---- by name -----------------------------------------------------------
    float Item(std::string_view field) const { return GetField(field); }
    void SetItem(std::string_view field, float value);
    float GetField(std::string_view fieldKey) const;
    // The collected letters for "letters_collected" in any case, else GetField.
    std::variant<float, std::string> GetFieldValue(std::string_view fieldKey) const;

    void ResetSingleRunStats();
    void ResetMissionSetStats();
    // A new random session id in the 36-character hyphenated form.
    void ResetSession();

    void Save() {}
    void HandleGameOver(const std::vector<GameStats>&) {}

    // Appends one line to the export in the persistent data folder, with the
    // header first when the file is empty. Failures are logged, never thrown.
    static void WriteGameStatsToFile(const GameStats& stats);

    // The script type; the game registers it with the script host at start-up.
    static void RegisterScriptType();

    const Engine::Lua::LifeToken& lifeToken() const { return life_; }

private:
    float Value(std::string_view key) const;
    int IntValue(std::string_view key) const;
    void SetIntValue(std::string_view key, int value) { _VALUES[std::string(key)] = static_cast<float>(value); }

    bool daily_challenge_completed_ = false;
    Engine::Lua::LifeToken life_;
};
