#pragma once
// The command line of kodran-run. Unknown flags are an error so that a typo
// in a test script fails loudly instead of running something else.

#include <optional>
#include <string>

struct GameOptions {
    bool headless = false;
    int frames = -1;  // run until quit when negative
    std::string screenshot;
    std::string inputScript;  // timed keys and swipes to replay
    std::string statsFile;    // where the run's statistics go at exit
    std::optional<int> seed;  // the track's chance draws, for a run that repeats
    std::string error;  // set when the command line could not be read

    static GameOptions Parse(int argc, const char* const* argv);
};
