#pragma once
// The command line of kodran-run, read in one place: the game's own flags,
// the data folders (--home, --data) and the drawing back end's options.
// Unknown flags and missing or malformed values of the game's flags are an
// error, so a typo in a test script fails loudly instead of running something
// else; a window size or frame count out of the back end's range is ignored
// with a warning, leaving the back end's default.

#include "platform/render/Backend.h"

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct GameOptions {
    int frames = -1;  // run until quit when negative
    std::string inputScript;  // timed keys and swipes to replay
    std::string statsFile;    // where the run's statistics go at exit
    std::optional<int> seed;  // every chance draw of the launch, for a session that repeats
    std::optional<std::filesystem::path> home;  // moves the save and cache folders
    std::optional<std::filesystem::path> data;  // the built-in resources
    bool noRevive = false;    // every run's end goes on as a declined revive offer
    bool holdResult = false;  // the result waits for a tap instead of replaying
    // Endless mode: a run goes on past its mission, a completed set is
    // claimed (the score multiplier rises) and the daily letter stations run.
    bool endless = false;
    // Tests and benchmarks only. --quick-start: the splash loads the main
    // scene at once instead of after its wait. --autoplay: play is pressed as
    // soon as the home can take it, so a launch starts straight into a run
    // (it implies --quick-start).
    bool quickStart = false;
    bool autoplay = false;
    // --level N (tests only): the autoplay picks level N (from 1) on the map
    // instead of the next one to play, locked or not; implies --autoplay.
    std::optional<int> level;
    // --server URL: the game server's address, over the game settings and
    // the environment; the salt never comes from a flag (KODRAN_SERVER_SALT).
    std::optional<std::string> serverUrl;
    // --prototype NAME (developer builds only): opens the named prototype
    // scene instead of the splash.
    std::optional<std::string> prototype;
    // --safe-area L,R,B,T: the screen's safe-area insets in pixels (left,
    // right, bottom, top), as a notched phone reports them.
    std::optional<std::array<int, 4>> safeInsets;
    // --powers magnet,jetpack,... (developer builds only): every run starts
    // with these powers running (see DeveloperPowers.h for the names).
    std::vector<std::string> powers;
    // --width W --height H --fullscreen --headless --no-vsync --screenshot FILE
    // --frames N --font-dir DIR
    Engine::BackendOptions backend;
    std::string error;  // set when the command line could not be read

    static GameOptions Parse(int argc, const char* const* argv);
};
