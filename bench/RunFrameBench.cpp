// The frame cost of the game's own run (player, track, camera, run
// controller and the rest of the boot scene) over ten minutes of simulated
// play at 60 frames a second, without drawing. Reports the median and the
// worst frame. The runs are steered at the keyboard (RunPilot) and every
// revive is declined, so a catch goes on to the result, which replays by
// itself: the ten minutes are dozens of runs one after another, and the
// runs played, their distance and the last one's speed are reported so a
// figure taken from a stalled game shows for what it is.
// The frames that start a run (the track's first piece, the reset of every
// part of the run, the save of the previous run) are reported apart as well,
// in wall and in CPU time, and so is the worst CPU frame of play (a run's
// start to its result) with how many passed a millisecond:
// they are the worst ones, and the rest of the run's frames are measured
// without them, and so is the boot scene's first frame. The save lives on the
// real disk under the build folder and is written on the store's writer
// thread as in the game; how often a run replaces the save file is reported,
// and so is how many frames of a run change it: the writer folds changes that
// come faster than it writes, and this run is far faster than real time, so
// at 60 frames a second each such frame would be a write of its own.

#include "framework/storage/LocalStorage.h"
#include "game/wiring/RunWiring.h"
#include "game/wiring/SaveWiring.h"
#include "game/wiring/ScriptHosts.h"
#include "game/Scenes.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/json/Json.h"
#include "profile/PlayerProfile.h"
#include "run/controller/GameAttribute.h"
#include "run/track/LevelDesigner.h"
#include "ui/run/RunUIManager.h"

#include "BootedGame.h"
#include "RunPilot.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <vector>

namespace {

double Millis(double micros) { return micros / 1000.0; }

// The main thread's own CPU time: on a shared machine the wall clock of a
// frame also holds the time other processes had the core.
double ThreadMicros()
{
    timespec ts{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e6 + static_cast<double>(ts.tv_nsec) / 1e3;
}

void BM_RunFramesOverTenMinutes(benchmark::State& state)
{
    // As --no-revive: an offer would hold the game on its popup for good.
    const bool offeredRevives = RunUIManager::launchOffersRevives;
    RunUIManager::launchOffersRevives = false;
    // As the game does: the store writes on its writer thread, and each
    // frame's changes are handed over after the frame, which is timed with it.
    const std::filesystem::path home = BenchSupport::BootGame("run-frames");
    // A player past the tutorial, whose hints would hold each run until the
    // swipe they ask for: the first level plays as itself.
    PlayerProfile::PrepareSavedState();
    PlayerProfile::SetShouldShowTutorial(false);
    PlayerProfile::SetHasDoneTutorial(true);
    BenchSupport::RunPilot pilot;

    constexpr int kFrames = 10 * 60 * 60;
    std::vector<double> micros;
    std::vector<double> starts;  // frames in which a run started
    std::vector<double> others;
    std::vector<double> cpuMicros;  // run frames, the boot frame left out
    std::vector<double> playCpuMicros;   // a run's start and its frames of play
    std::vector<double> startCpuMicros;  // the frames that start a run
    micros.reserve(kFrames);
    cpuMicros.reserve(kFrames);
    others.reserve(kFrames);
    std::uint64_t writes = 0;
    int changingFrames = 0;
    double distance = 0;  // of the runs that reached their result
    int runsEnded = 0;
    float playedSpeed = 0;  // in the last frame a run was played; a catch stops him
    float topSpeed = 0;
    for (auto _ : state) {
        micros.clear();
        starts.clear();
        others.clear();
        cpuMicros.clear();
        playCpuMicros.clear();
        startCpuMicros.clear();
        changingFrames = 0;
        distance = 0;
        runsEnded = 0;
        Engine::Json before = LocalStorage::Instance().GetSerializedData();
        const std::uint64_t writesBefore = LocalStorage::Instance().FileWrites();
        for (int i = 0; i < kFrames; ++i) {
            const int runsBefore = RunUIManager::instance ? RunUIManager::instance->runsStarted : 0;
            const int endsBefore = RunUIManager::instance ? RunUIManager::instance->runsEnded : 0;
            pilot.Before();
            const double c0 = ThreadMicros();
            const auto t0 = std::chrono::steady_clock::now();
            Engine::Step(1.0f / 60.0f);
            SaveWiring::AfterFrame();
            const auto t1 = std::chrono::steady_clock::now();
            const double c1 = ThreadMicros();
            const double us = std::chrono::duration<double, std::micro>(t1 - t0).count();
            micros.push_back(us);
            const int runsAfter = RunUIManager::instance ? RunUIManager::instance->runsStarted : 0;
            if (i > 0) {
                (runsAfter != runsBefore ? starts : others).push_back(us);
                cpuMicros.push_back(c1 - c0);
                // The frames of a run: its start, and play until the result shows.
                const GameAttribute* run = GameAttribute::instance;
                const bool showingResult = RunUIManager::instance && RunUIManager::instance->isShowingResult();
                if (runsAfter != runsBefore || (run && run->isPlaying && !showingResult)) {
                    playCpuMicros.push_back(c1 - c0);
                }
                if (runsAfter != runsBefore) {
                    startCpuMicros.push_back(c1 - c0);
                }
            }
            if (const GameAttribute* run = GameAttribute::instance;
                run && run->isPlaying && run->GameResult == GameAttribute::Result::Null) {
                playedSpeed = run->PlayerSpeed;
                topSpeed = std::max(topSpeed, playedSpeed);
            }
            if (RunUIManager::instance && RunUIManager::instance->runsEnded != endsBefore) {
                distance += RunUIManager::instance->lastDistance;
                ++runsEnded;
            }
            Engine::Json after = LocalStorage::Instance().GetSerializedData();
            if (after != before) {
                ++changingFrames;
                before = std::move(after);
            }
        }
        // The writer may still hold the last run's save.
        LocalStorage::Instance().Flush(std::chrono::seconds(5));
        writes = LocalStorage::Instance().FileWrites() - writesBefore;
    }
    const double bootMicros = micros.front();
    std::sort(micros.begin(), micros.end());
    std::sort(starts.begin(), starts.end());
    std::sort(others.begin(), others.end());
    state.counters["median_frame_ms"] = Millis(micros[micros.size() / 2]);
    state.counters["p99_frame_ms"] = Millis(micros[micros.size() * 99 / 100]);
    state.counters["worst_frame_ms"] = Millis(micros.back());
    state.counters["boot_frame_ms"] = Millis(bootMicros);
    if (!cpuMicros.empty()) {
        state.counters["worst_run_frame_cpu_ms"] = Millis(*std::max_element(cpuMicros.begin(), cpuMicros.end()));
    }
    if (!playCpuMicros.empty()) {
        std::sort(playCpuMicros.begin(), playCpuMicros.end());
        state.counters["worst_play_frame_cpu_ms"] = Millis(playCpuMicros.back());
        state.counters["play_frames_over_1ms"] = static_cast<double>(
            playCpuMicros.end() - std::upper_bound(playCpuMicros.begin(), playCpuMicros.end(), 1000.0));
    }
    if (!startCpuMicros.empty()) {
        std::sort(startCpuMicros.begin(), startCpuMicros.end());
        state.counters["start_median_cpu_ms"] = Millis(startCpuMicros[startCpuMicros.size() / 2]);
        state.counters["start_worst_cpu_ms"] = Millis(startCpuMicros.back());
    }
    state.counters["runs"] = static_cast<double>(starts.size());
    state.counters["runs_ended"] = runsEnded;
    state.counters["key_presses"] = pilot.presses();
    state.counters["won_runs_replayed"] = pilot.replays();
    // Every run played began in one of the frames measured, the last one too.
    state.counters["save_writes_per_run"] =
        static_cast<double>(writes) / static_cast<double>(std::max<std::size_t>(starts.size(), 1));
    state.counters["save_changing_frames_per_run"] =
        static_cast<double>(changingFrames) / static_cast<double>(std::max<std::size_t>(starts.size(), 1));
    if (!starts.empty()) {
        state.counters["start_median_ms"] = Millis(starts[starts.size() / 2]);
        state.counters["start_worst_ms"] = Millis(starts.back());
    }
    if (!others.empty()) {
        state.counters["other_worst_ms"] = Millis(others.back());
    }
    state.counters["last_speed"] = playedSpeed;
    state.counters["top_speed"] = topSpeed;
    if (GameAttribute::instance) {
        // The run still going at the end counts with what it has covered.
        if (RunUIManager::instance && !RunUIManager::instance->isShowingResult()) {
            distance += GameAttribute::instance->distance;
        }
    }
    state.counters["distance_m"] = distance;
    Engine::ResetWorld();
    RunUIManager::launchOffersRevives = offeredRevives;
    std::filesystem::remove_all(home);
}
BENCHMARK(BM_RunFramesOverTenMinutes)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
