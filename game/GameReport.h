#pragma once
// What `--stats` reports about a session, defined once: where the player got
// to, the run's counters, the chaser, the level played with its place and
// enemy, the interface's steps and how the launch found the save. `Gather` reads the running game (main thread, after
// the last frame and before the quit notice resets the run); a section whose
// owner is not alive stays empty and is written as null. `FromJson` is how
// readers of the file get it back: a missing or mistyped field is an error
// text naming the field, never a throw.

#include "game/RunCensus.h"
#include "run/controller/GameAttribute.h"

#include "platform/json/Json.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

struct GameReportResult;

struct GameReport {
    struct Player {
        int lane = 0;  // -1 left, 0 middle, 1 right
        float x = 0, y = 0, z = 0;
        float runTime = 0;
        bool running = false;  // the controller steps the hero
        std::string outfit;    // the outfit the hero's look wears
        std::string board;     // the board fitted under the hero
        bool boardShown = false;  // that board stands under the hero now (a ride)
        bool operator==(const Player&) const = default;
    };
    struct Stats {
        int jumpsInRun = 0;
        int laneChange = 0;
        int rollsInRun = 0;
        int stumblesInRun = 0;
        int dodgesInRun = 0;
        int bumpTrainsInRun = 0;
        int bumpSignalsInRun = 0;
        float runTime = 0;
        float runEndTime = 0;
        bool operator==(const Stats&) const = default;
    };
    // The run controller's record of the run now under way (or just ended).
    struct Run {
        float distance = 0;
        float coins = 0;
        bool playing = false;
        GameAttribute::Result result = GameAttribute::Result::Null;
        bool operator==(const Run&) const = default;
    };
    // Across the session, as the in-run interface counted it.
    struct Runs {
        int started = 0;
        int ended = 0;
        float lastDistance = 0;
        float lastCoins = 0;
        GameAttribute::Result lastResult = GameAttribute::Result::Null;
        bool operator==(const Runs&) const = default;
    };
    // The result screen as the player sees it, and the game overs the
    // profile has counted (once for each run that really ended).
    struct ResultScreen {
        bool showing = false;
        std::string status;  // its status line, e.g. "Level 1 Complete"
        float score = 0;
        int deaths = 0;
        bool operator==(const ResultScreen&) const = default;
    };
    struct Chaser {
        bool active = false;
        float z = 0;
        bool moving = false;
        float offset = 0;
        bool operator==(const Chaser&) const = default;
    };
    // The player's standing in the level missions, as the profile and the
    // save hold it at the end of the session.
    struct Progress {
        int multiplier = 1;       // the endless-run score multiplier
        int setNumber = 1;        // how many sets have been claimed, plus one
        std::string setId;        // the active set's id; empty before the first read
        std::string mission;      // the level the run controller plays
        int mysteryBoxes = 0;
        // Mission id -> "c" (completed) or "s" (skipped).
        std::map<std::string, std::string> completed;
        bool operator==(const Progress&) const = default;
    };
    // The level the run controller plays, and what the world shows of it.
    struct Level {
        int number = 0;
        std::string environment;      // the run controller's place
        std::string poolEnvironment;  // the place the pool holds copies of
        // The track's pieces by the place their sides show.
        std::map<std::string, int> floorPlaces;
        std::string enemy;        // "chaser", "evader", or empty when neither runs
        std::string enemyOutfit;  // the outfit the running enemy wears
        bool operator==(const Level&) const = default;
    };
    struct Save {
        std::optional<bool> firstRun;  // empty without a start-up record
        std::optional<std::int64_t> installedDate;  // empty when the save has none
        bool operator==(const Save&) const = default;
    };

    std::vector<RunCensus::Sample> census;
    std::optional<Player> player;
    std::optional<Stats> stats;
    std::optional<Run> run;
    std::optional<Runs> runs;
    // The interface's journal, oldest first, and the line it shows now; both
    // empty without an interface.
    std::optional<std::vector<Engine::Json>> interfaceSteps;
    std::optional<std::string> notice;
    std::optional<Chaser> chaser;
    std::optional<ResultScreen> resultScreen;
    std::optional<Progress> progress;
    std::optional<Level> level;
    Save save;

    bool operator==(const GameReport&) const = default;

    static GameReport Gather(const RunCensus& census);

    Engine::Json ToJson() const;
    bool WriteFile(const std::filesystem::path& path) const;

    static GameReportResult FromJson(const Engine::Json& json);
    static GameReportResult FromFile(const std::filesystem::path& path);
};

struct GameReportResult {
    std::optional<GameReport> value;
    std::string error;  // empty on success
    explicit operator bool() const { return value.has_value(); }
};
