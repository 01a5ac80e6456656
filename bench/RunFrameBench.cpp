// The frame cost of the game's own run (player, track, camera, run
// controller and the rest of the boot scene) over ten minutes of simulated
// play at 60 frames a second, without drawing. Reports the median and the
// worst frame; a crash restarts the run, so the ten minutes are all play.
// The frames that start a run (the track's first layout, the reset of every
// part of the run, the save of the previous run) are reported apart as well:
// they are the worst ones, and the rest of the run's frames are measured
// without them. The save lives on the real disk under the build folder, so
// its flushes are in the figures; how often a run replaces the save file is
// reported too.

#include "framework/storage/LocalStorage.h"
#include "game/RunWiring.h"
#include "game/SaveWiring.h"
#include "game/ScriptHosts.h"
#include "game/Scenes.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "run/GameAttribute.h"
#include "run/LevelDesigner.h"
#include "ui/run/RunUIManager.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <vector>
#include <cstdio>
#include <string>
#include "platform/json/Json.h"

namespace {

double Millis(double micros) { return micros / 1000.0; }

void BM_RunFramesOverTenMinutes(benchmark::State& state)
{
    // Not the temporary folder: that may be in memory, and the save's flushes
    // to a real disk are part of what a frame costs.
    const std::filesystem::path home = std::filesystem::path(KODRAN_BENCH_SCRATCH) / "run-frames";
    std::filesystem::remove_all(home);
    ::setenv("KODRAN_HOME", home.c_str(), 1);
    Engine::Application::ResetFolders();
    Engine::MainThread::Adopt();
    // As the game does: the store writes on its writer thread, and each
    // frame's changes are handed over after the frame, which is timed with it.
    SaveWiring::Install();
    Engine::ResetWorld();
    LevelDesigner::RandomSource() = Engine::SystemRandom(5);
    ScriptHosts::Wire();
    RunWiring::Wire();
    Scenes::RegisterAll();
    Engine::SceneManager::LoadScene(Scenes::kBoot);

    constexpr int kFrames = 10 * 60 * 60;
    std::vector<double> micros;
    std::vector<double> starts;  // frames in which a run started
    std::vector<double> others;
    micros.reserve(kFrames);
    others.reserve(kFrames);
    std::uint64_t writes = 0;
    const bool probe = std::getenv("KODRAN_BENCH_PROBE") != nullptr;
    for (auto _ : state) {
        micros.clear();
        starts.clear();
        others.clear();
        const std::uint64_t writesBefore = LocalStorage::Instance().FileWrites();
        for (int i = 0; i < kFrames; ++i) {
            const int runsBefore = RunUIManager::instance ? RunUIManager::instance->runsStarted : 0;
            const auto t0 = std::chrono::steady_clock::now();
            Engine::Step(1.0f / 60.0f);
            SaveWiring::AfterFrame();
            const auto t1 = std::chrono::steady_clock::now();
            const double us = std::chrono::duration<double, std::micro>(t1 - t0).count();
            micros.push_back(us);
            const int runsAfter = RunUIManager::instance ? RunUIManager::instance->runsStarted : 0;
            (runsAfter != runsBefore ? starts : others).push_back(us);
            if (probe) {
                static Engine::Json prev = LocalStorage::Instance().GetSerializedData();
                static int runStartFrame = 0;
                if (runsAfter != runsBefore) runStartFrame = i;
                Engine::Json now = LocalStorage::Instance().GetSerializedData();
                std::string keys;
                for (auto it = now.begin(); it != now.end(); ++it) {
                    if (!prev.contains(it.key()) || prev[it.key()] != it.value()) keys += it.key() + " ";
                }
                if (!keys.empty() || us > 500) std::fprintf(stderr, "PROBE frame %d (run %d +%d) %.3fms keys: %s\n", i, runsAfter, i - runStartFrame, us / 1000, keys.c_str());
                prev = std::move(now);
            }
        }
        // The writer may still hold the last run's save.
        LocalStorage::Instance().Flush(std::chrono::seconds(5));
        writes = LocalStorage::Instance().FileWrites() - writesBefore;
    }
    std::sort(micros.begin(), micros.end());
    std::sort(starts.begin(), starts.end());
    std::sort(others.begin(), others.end());
    state.counters["median_frame_ms"] = Millis(micros[micros.size() / 2]);
    state.counters["p99_frame_ms"] = Millis(micros[micros.size() * 99 / 100]);
    state.counters["worst_frame_ms"] = Millis(micros.back());
    state.counters["runs"] = static_cast<double>(starts.size());
    // Every run played began in one of the frames measured, the last one too.
    state.counters["save_writes_per_run"] =
        static_cast<double>(writes) / static_cast<double>(std::max<std::size_t>(starts.size(), 1));
    if (!starts.empty()) {
        state.counters["start_median_ms"] = Millis(starts[starts.size() / 2]);
        state.counters["start_worst_ms"] = Millis(starts.back());
    }
    if (!others.empty()) {
        state.counters["other_worst_ms"] = Millis(others.back());
    }
    if (GameAttribute::instance) {
        state.counters["last_speed"] = GameAttribute::instance->PlayerSpeed;
    }
    Engine::ResetWorld();
    std::filesystem::remove_all(home);
}
BENCHMARK(BM_RunFramesOverTenMinutes)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
