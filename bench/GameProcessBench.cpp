// The whole game as a player's process: the optimised `kodran-run` started
// headless at its default size with a fresh home, stopped at a stage (the
// splash's first frame and its first second, the home, a run, the result),
// and its peak resident memory read from the kernel when it exits; then ten
// game-minutes of runs one after another, whose CPU time (user and system,
// every thread) is the whole game's cost. The session report says whether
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
        std::vector<std::string> argv{KODRAN_GAME_BINARY, "--headless", "--home",  home.string(), "--seed", "3",
                                      "--frames",         std::to_string(stage.frames), "--stats", report.string()};
        argv.insert(argv.end(), stage.extra.begin(), stage.extra.end());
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
// Runs one after another: each result replays by itself after two seconds.
BENCHMARK_CAPTURE(BM_GameProcess, ten_game_minutes, Stage{10 * 60 * 60, kRuns,
                                                          [](const Engine::Json& r) { return RunsStarted(r) >= 10; }})
    ->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
