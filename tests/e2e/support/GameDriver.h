#pragma once
// One launch of the real game as an end-to-end test makes it: a home folder,
// the flags, an optional input script, a wait bounded by a timeout, then the
// session's report and the launch's own log. Runs on the calling test's
// thread; nothing throws: a launch that fails, hangs (killed at the timeout)
// or writes no report says so in the returned session.

#include "e2e/GameProcess.h"
#include "game/GameReport.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace e2e {

// About how many frames an autoplay launch spends before the run world is
// asked to play: the splash's cut-short load and the home's play button,
// whose train leaves for a second first. Tests whose frame budget was set
// for a game that started straight into the run add it.
inline constexpr int kAutoplayLeadFrames = 66;

struct GameLaunch {
    std::filesystem::path home{};
    int frames = 30;             // negative: until the game quits or the timeout
    std::optional<int> seed = 5;  // the seeded track the tests describe
    std::optional<std::string> input{};  // the --input script's text
    bool stats = true;                 // ask for the report
    std::vector<std::string> extra{};    // further flags, as they are
    // Play pressed for the player as soon as the home can take it, the
    // splash's waits cut short: a launch that goes straight into a run.
    bool autoplay = true;
    double timeoutSeconds = 600;
    // The first-run consent notice counts as shown, so it does not open over
    // the screens the test taps and shoots: a fresh home starts with a save
    // holding only that mark, and the save a launch leaves gets it. It stays
    // unanswered (no Yes), as for a player who closed the game on it.
    bool noticeShown = true;
};

struct GameSession {
    GameEnd end;
    bool timedOut = false;
    std::optional<GameReport> report;
    std::string reportError;  // why there is no report, when one was asked for
    std::string log;          // this launch's standard output and error

    bool exitedCleanly() const { return !timedOut && end.exited && end.code == 0; }
};

// Where a launch keeps its files in the home.
inline std::filesystem::path InputPath(const std::filesystem::path& home) { return home / "input.txt"; }
inline std::filesystem::path ReportPath(const std::filesystem::path& home) { return home / "stats.json"; }
inline std::filesystem::path LogPath(const std::filesystem::path& home) { return home / "game.log"; }

GameSession PlayGame(const GameLaunch& launch);

// The interface journal's steps of one kind ("e"), oldest first.
inline std::vector<Engine::Json> StepsNamed(const GameReport& report, std::string_view e)
{
    std::vector<Engine::Json> found;
    for (const Engine::Json& step : report.interfaceSteps.value_or(std::vector<Engine::Json>{})) {
        if (step.value("e", "") == e) {
            found.push_back(step);
        }
    }
    return found;
}

// A copy of the game's resources under the home with some mission goals
// lowered, each given as the goal its mission script states and the goal it
// gets; the first script line "local GOAL = <from>" is the one changed.
std::filesystem::path ResourcesWithGoals(const std::filesystem::path& home,
                                         const std::vector<std::pair<std::string, std::string>>& goals);

// The same copy (made once per home, so these helpers add up) with some
// game elements' prices set to a number of coins, each given as the
// element's id and its new price.
std::filesystem::path ResourcesWithPrices(const std::filesystem::path& home,
                                          const std::vector<std::pair<std::string, int>>& coins);

// The same copy with every draw of the box kind `type` ("paid", "mission",
// ...) giving one of `elementId`, so a test knows the reward beforehand.
std::filesystem::path ResourcesWithOneReward(const std::filesystem::path& home, const std::string& type,
                                             const std::string& elementId);

}  // namespace e2e
