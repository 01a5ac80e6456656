// The whole game as a player's process: the optimised `kodran-run` started
// headless at its default size with a fresh home, stopped at a stage (the
// splash's first frame and its first second, the home, a run, the result),
// and its peak resident memory read from the kernel when it exits; then ten
// game-minutes of runs one after another, whose CPU time (user and system,
// every thread) is the whole game's cost, and ten game-minutes of a player
// who opens every screen of the home between runs. The session report says whether
// the stage was reached: a launch that stopped elsewhere is marked, so a
// figure never stands for a stage it did not see.

#include "platform/json/Json.h"
#include "tests/support/ChildProcess.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Stage {
    int frames = 1;
    std::vector<std::string> extra;
    // Whether the session report shows the stage reached.
    std::function<bool(const Engine::Json&)> reached;
    // A player's taps and keys (the game's --input script), when not autoplayed.
    std::string input;
    // A launch before the measured one, on the same home, unmeasured.
    std::vector<std::string> before;
};

struct Exit {
    bool clean = false;
    double peakMegabytes = 0;
    double cpuSeconds = 0;
    double wallSeconds = 0;
};

Exit Launch(const std::vector<std::string>& argv)
{
    const auto start = std::chrono::steady_clock::now();
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    const pid_t pid = TestSupport::SpawnTied(argv, nullptr, null);
    if (null >= 0) {
        ::close(null);
    }
    Exit exit;
    if (pid < 0) {
        return exit;
    }
    int status = 0;
    rusage usage{};
    if (::wait4(pid, &status, 0, &usage) != pid) {
        return exit;
    }
    exit.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    exit.clean = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    exit.peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
    exit.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    return exit;
}

Engine::Json ReadReport(const std::filesystem::path& path)
{
    std::ifstream in(path);
    return Engine::Json::parse(in, nullptr, false);
}

bool Flag(const Engine::Json& report, const char* section, const char* field)
{
    return report.contains(section) && report[section].is_object() && report[section].value(field, false);
}

int RunsStarted(const Engine::Json& report)
{
    return report.contains("runs") && report["runs"].is_object() ? report["runs"].value("started", 0) : 0;
}

bool NoRunYet(const Engine::Json& report) { return RunsStarted(report) == 0 && !Flag(report, "result_screen", "showing"); }

void BM_GameProcess(benchmark::State& state, const Stage& stage)
{
    const std::filesystem::path home = std::filesystem::path(KODRAN_BENCH_SCRATCH) / "game-process";
    const std::filesystem::path report = home / "report.json";
    Exit exit;
    Engine::Json doc;
    for (auto _ : state) {
        std::filesystem::remove_all(home);
        std::filesystem::create_directories(home);
        if (!stage.before.empty()) {
            std::vector<std::string> argv{KODRAN_GAME_BINARY, "--headless", "--home", home.string(), "--seed", "3"};
            argv.insert(argv.end(), stage.before.begin(), stage.before.end());
            Launch(argv);
        }
        std::vector<std::string> argv{KODRAN_GAME_BINARY, "--headless", "--home",  home.string(), "--seed", "3",
                                      "--frames",         std::to_string(stage.frames), "--stats", report.string()};
        argv.insert(argv.end(), stage.extra.begin(), stage.extra.end());
        if (!stage.input.empty()) {
            const std::filesystem::path script = home / "input.txt";
            std::ofstream(script) << stage.input;
            argv.insert(argv.end(), {"--input", script.string()});
        }
        exit = Launch(argv);
        doc = ReadReport(report);
        state.SetIterationTime(exit.cpuSeconds);
    }
    std::filesystem::remove_all(home);
    const bool reached = exit.clean && !doc.is_discarded() && stage.reached(doc);
    if (!reached) {
        state.SkipWithError(exit.clean ? "the session report does not show the stage reached"
                                       : "the game did not exit cleanly");
        return;
    }
    state.counters["peak_rss_mb"] = exit.peakMegabytes;
    state.counters["cpu_s"] = exit.cpuSeconds;
    state.counters["cpu_us_per_frame"] = exit.cpuSeconds * 1e6 / stage.frames;
    state.counters["wall_s"] = exit.wallSeconds;
    state.counters["frames"] = stage.frames;
    state.counters["runs_started"] = RunsStarted(doc);
}

const std::vector<std::string> kRuns{"--autoplay", "--no-revive"};

// Ten game-minutes as a player spends them: from the home, each screen it
// opens in turn (store, wardrobe, settings, story, daily gift, calendar),
// each closed with the back key (the story with its SKIP, the calendar
// with its X), then play: the map, level 1 and its card,
// the cutscene skipped, a run that ends on the first train, the result's home
// button to the map and the map's HOME; again and again. Places are
// pixels of a 540 x 960 window, as on its screenshots; the home is up at 5 s.
std::string EveryScreenTour(double minutes)
{
    struct Step {
        double at;
        const char* what;
    };
    static constexpr Step kCycle[] = {
        {0, "tap 435 442"},   {2, "key Escape"},  // store
        {3, "tap 435 528"},   {5, "key Escape"},  // wardrobe
        {6, "tap 95 690"},    {8, "key Escape"},  // settings
        {9, "tap 443 690"},   {11, "tap 455 52"},  // story, skipped
        {12, "tap 103 900"},  {14, "key Escape"}, // daily gift
        {15, "tap 435 900"},  {17, "tap 460 90"},  // calendar, its X
        {18, "tap 270 705"},  {19.5, "tap 322 540"}, {19.9, "tap 270 626"}, {21.5, "key Space"},
        {35, "tap 103 848"},  {37, "tap 115 885"},
    };
    constexpr double kCycleSeconds = 39;
    std::string script = "clock launch\n";
    for (double start = 5; start + kCycleSeconds <= minutes * 60; start += kCycleSeconds) {
        for (const Step& step : kCycle) {
            script += std::to_string(start + step.at) + " " + step.what + "\n";
        }
    }
    return script;
}

// Stage names are what scripts/bench lists; the frames are the game's own
// (60 a second): the splash loads the home from its third second, autoplay
// starts a run within a second and the first train ends it near 9 s.
BENCHMARK_CAPTURE(BM_GameProcess, splash_first_frame, Stage{1, {}, NoRunYet})->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GameProcess, splash_one_second, Stage{60, {}, NoRunYet})->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GameProcess, home, Stage{300, {}, NoRunYet})->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GameProcess, run, Stage{360, kRuns, [](const Engine::Json& r) { return Flag(r, "run", "playing"); }})
    ->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GameProcess, result, Stage{2400, {"--autoplay", "--no-revive", "--hold-result"},
                                                [](const Engine::Json& r) { return Flag(r, "result_screen", "showing"); }})
    ->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GameProcess, every_screen_ten_minutes,
                  Stage{10 * 60 * 60, {"--width", "540", "--height", "960", "--no-revive", "--hold-result"},
                        [](const Engine::Json& r) { return RunsStarted(r) >= 10; }, EveryScreenTour(10),
                        // A player past the tutorial, whose hints would hold the run for a swipe.
                        {"--autoplay", "--no-revive", "--frames", "1500"}})
    ->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
// Runs one after another: each result replays by itself after two seconds.
BENCHMARK_CAPTURE(BM_GameProcess, ten_game_minutes, Stage{10 * 60 * 60, kRuns,
                                                          [](const Engine::Json& r) { return RunsStarted(r) >= 10; }})
    ->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
