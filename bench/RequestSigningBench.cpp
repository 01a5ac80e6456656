// What one request costs before it leaves: compact JSON, escaping and the
// salted digest, for a player update the size the game sends; and the
// server's checked reading of the same body.

#include "wire/SignedBody.h"

#include <benchmark/benchmark.h>

namespace {

using Engine::Json;

constexpr const char* kSalt = "benchsalt0123456789abcd";

Json PlayerUpdatePayload()
{
    Json p = Json::object();
    p["aid"] = "kodran3d";
    p["av"] = "1.02";
    p["api"] = "1.0";
    p["di"] = "0123456789abcdef0123456789abcdef";
    p["nm"] = "Run & Jump+1 \xC3\xA9";
    Json gd = Json::object();
    for (int i = 0; i < 17; ++i) {
        gd["k" + std::to_string(i)] = i * 1000;
    }
    p["gd"] = gd;
    Json io = Json::array();
    for (int i = 0; i < 60; ++i) {
        io.push_back(Json{{"id", "item_" + std::to_string(i)}, {"tp", i % 5}, {"ets", 0}});
    }
    p["io"] = io;
    return p;
}

void BM_SignRequest(benchmark::State& state)
{
    const Json payload = PlayerUpdatePayload();
    for (auto _ : state) {
        benchmark::DoNotOptimize(Orvel::Wire::SignRequest(payload, kSalt));
    }
}
BENCHMARK(BM_SignRequest);

void BM_DecodeRequest(benchmark::State& state)
{
    const std::string body = Orvel::Wire::SignRequest(PlayerUpdatePayload(), kSalt).body;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Orvel::Wire::DecodeRequest(body, kSalt));
    }
}
BENCHMARK(BM_DecodeRequest);

}  // namespace
