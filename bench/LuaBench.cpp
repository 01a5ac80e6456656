// The cost of asking a mission script whether it is complete: one call from
// C++ into a sandboxed interpreter with two arguments and a boolean answer.

#include "platform/lua/LuaState.h"

#include <benchmark/benchmark.h>

namespace {

constexpr const char* kMission = R"(
    function checkStatus(stats, target)
        return stats.coins >= target and stats.distance > 100
    end
)";

void BM_MissionCheckWithAStatsTable(benchmark::State& state)
{
    Engine::Lua::LuaState lua("bench");
    lua.Run(kMission);
    const Engine::Json stats = {{"coins", 120}, {"distance", 340.5}, {"jumps", 12}, {"powerups", 3}};
    bool done = false;
    for (auto _ : state) {
        done = lua.Call<bool>("checkStatus", stats, 100).value;
        benchmark::DoNotOptimize(done);
    }
}
BENCHMARK(BM_MissionCheckWithAStatsTable);

// The same check when the statistics are a host object read through properties.
struct RunStats {
    int coins = 120;
    double distance = 340.5;
};

void BM_MissionCheckWithAHostObject(benchmark::State& state)
{
    Engine::Lua::LuaClass<RunStats>("RunStats").Field("coins", &RunStats::coins).Field("distance", &RunStats::distance);
    Engine::Lua::LuaState lua("bench");
    lua.Run(kMission);
    RunStats stats;
    bool done = false;
    for (auto _ : state) {
        done = lua.Call<bool>("checkStatus", &stats, 100).value;
        benchmark::DoNotOptimize(done);
    }
}
BENCHMARK(BM_MissionCheckWithAHostObject);

}  // namespace
