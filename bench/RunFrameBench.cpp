// The frame cost of the game's own run (player, track, camera, run
// controller and the rest of the boot scene) over ten minutes of simulated
// play at 60 frames a second, without drawing. Reports the median and the
// worst frame; a crash restarts the run, so the ten minutes are all play.
// The frames that start a run (the track's first layout, the reset of every
// part of the run, the save of the previous run) are reported apart as well:
// they are the worst ones, and the rest of the run's frames are measured
// without them.

#include "game/RunWiring.h"
#include "game/ScriptHosts.h"
#include "game/Scenes.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "run/GameAttribute.h"
#include "run/LevelDesigner.h"
#include "ui/run/RunUIManager.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace {

void BM_RunFramesOverTenMinutes(benchmark::State& state)
{
    const auto home = std::filesystem::temp_directory_path() / "kodran-run-bench";
    std::filesystem::remove_all(home);
    ::setenv("KODRAN_HOME", home.c_str(), 1);
    Engine::Application::ResetFolders();
    Engine::MainThread::Adopt();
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
    for (auto _ : state) {
        micros.clear();
        starts.clear();
        others.clear();
        for (int i = 0; i < kFrames; ++i) {
            const int runsBefore = RunUIManager::instance ? RunUIManager::instance->runsStarted : 0;
            const auto t0 = std::chrono::steady_clock::now();
            Engine::Step(1.0f / 60.0f);
            const auto t1 = std::chrono::steady_clock::now();
            const double us = std::chrono::duration<double, std::micro>(t1 - t0).count();
            micros.push_back(us);
            const int runsAfter = RunUIManager::instance ? RunUIManager::instance->runsStarted : 0;
            (runsAfter != runsBefore ? starts : others).push_back(us);
        }
    }
    std::sort(micros.begin(), micros.end());
    std::sort(starts.begin(), starts.end());
    std::sort(others.begin(), others.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
    state.counters["worst_us"] = micros.back();
    if (!starts.empty()) {
        state.counters["runs"] = static_cast<double>(starts.size());
        state.counters["start_median_us"] = starts[starts.size() / 2];
        state.counters["start_worst_us"] = starts.back();
    }
    if (!others.empty()) {
        state.counters["other_worst_us"] = others.back();
    }
    if (GameAttribute::instance) {
        state.counters["last_speed"] = GameAttribute::instance->PlayerSpeed;
    }
    Engine::ResetWorld();
    std::filesystem::remove_all(home);
}
BENCHMARK(BM_RunFramesOverTenMinutes)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
