// The frame cost of the game's own run (player, track, camera, run
// controller and the rest of the boot scene) over ten minutes of simulated
// play at 60 frames a second, without drawing. Reports the median and the
// worst frame; a crash restarts the run, so the ten minutes are all play.

#include "game/RunWiring.h"
#include "game/ScriptHosts.h"
#include "game/Scenes.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "run/GameAttribute.h"
#include "run/LevelDesigner.h"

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
    micros.reserve(kFrames);
    for (auto _ : state) {
        micros.clear();
        for (int i = 0; i < kFrames; ++i) {
            const auto t0 = std::chrono::steady_clock::now();
            Engine::Step(1.0f / 60.0f);
            const auto t1 = std::chrono::steady_clock::now();
            micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        }
    }
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
    state.counters["worst_us"] = micros.back();
    if (GameAttribute::instance) {
        state.counters["last_speed"] = GameAttribute::instance->PlayerSpeed;
    }
    Engine::ResetWorld();
    std::filesystem::remove_all(home);
}
BENCHMARK(BM_RunFramesOverTenMinutes)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
