// A level mission's check as the game makes it: through the script object,
// with the per-run statistics as a global read by name, once per evaluation.

#include "framework/scripting/GameScriptManager.h"
#include "profile/GameStats.h"

#include <benchmark/benchmark.h>

namespace {

void BM_MissionCheckThroughTheScriptObject(benchmark::State& state)
{
    GameScriptManager::AddHostRegistration({"GameStats", &GameStats::RegisterScriptType, {}});
    auto script = GameScriptManager::CreateScript("bench-mission", R"(
        function checkStatus(data)
            return gameStats:GetField('total_powers_used') >= data.powers and gameStats.jumps_in_run >= data.jumps
        end
    )");
    GameStats stats("bench");
    stats.jumps_in_run = 12;
    stats.set_jetpack_used(2);
    script->SetGlobal("gameStats", &stats);
    const Engine::Json data = {{"powers", 1}, {"jumps", 10}};
    for (auto _ : state) {
        benchmark::DoNotOptimize(script->Execute<bool>("checkStatus", data));
    }
}
BENCHMARK(BM_MissionCheckThroughTheScriptObject);

}  // namespace
