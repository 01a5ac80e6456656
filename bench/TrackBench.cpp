// The frame cost of a running track: the generator, its pieces and items and
// a runner at the top speed, timed after 1 km and after 20 km of track. The
// cost must not grow with the distance run: pieces and items come round
// again from the pool, so the world stays the same size.

#include "game/wiring/TrackWiring.h"
#include "platform/engine/Engine.h"
#include "run/track/LevelDesigner.h"
#include "world/ObjectPool.h"

#include <benchmark/benchmark.h>

namespace {

constexpr float kSpeed = 20.0f;
constexpr float kDt = 1.0f / 60.0f;

class BenchHost : public TrackHost {
public:
    bool ShouldShowTutorial() override { return false; }
    int LevelComplete() override { return 0; }
};

struct RunningTrack {
    BenchHost host;
    ObjectPool* pool = nullptr;
    Engine::GameObject* runner = nullptr;
    LevelDesigner* designer = nullptr;
    float z = 0.0f;

    RunningTrack()
    {
        Engine::ResetWorld();
        TrackWiring::RegisterDecoratedTemplates();
        // The world's pool, as the game lays its track from.
        pool = TrackWiring::AddObjectPool(*Engine::GameObject::Create("ObjectPool"));
        runner = Engine::GameObject::Create("Player");
        runner->SetTag("Player");
        Engine::GameObject* go = Engine::GameObject::Create("LevelDesigner");
        go->SetActive(false);
        designer = go->AddComponent<LevelDesigner>();
        TrackWiring::Configure(*designer);
        designer->SetHost(&host);
        go->SetActive(true);
        Engine::StepFrames(30, kDt);
        designer->Reset();
        Engine::StepFrames(30, kDt);
    }
    ~RunningTrack() { Engine::ResetWorld(); }

    void Frame()
    {
        z += kSpeed * kDt;
        runner->transform().SetPosition({0.0f, 0.0f, z});
        Engine::Step(kDt);
    }
};

void BM_RunningTrackFrame(benchmark::State& state)
{
    RunningTrack track;
    const float distance = static_cast<float>(state.range(0));
    while (track.z < distance) {
        track.Frame();
    }
    for (auto _ : state) {
        track.Frame();
    }
    state.counters["objects"] = static_cast<double>(Engine::World::Get().objectCount());
    state.counters["pieces"] = static_cast<double>(track.designer->ActiveFloorList.size());
    state.counters["idle_copies"] = static_cast<double>(track.pool->IdleCount());
}
BENCHMARK(BM_RunningTrackFrame)->Arg(1000)->Arg(20000)->Unit(benchmark::kMicrosecond);

// Laying one floor group from a fresh reset: the start of every run.
void BM_ResetLaysFirstGroup(benchmark::State& state)
{
    RunningTrack track;
    for (auto _ : state) {
        track.designer->Reset();
        Engine::Step(kDt);
    }
}
BENCHMARK(BM_ResetLaysFirstGroup)->Unit(benchmark::kMicrosecond);

// Moving on to the next pattern file, which the running track does inside
// one frame every few hundred units.
void BM_LoadPatternFile(benchmark::State& state)
{
    RunningTrack track;
    for (auto _ : state) {
        track.designer->LoadLevels("itemPatterns_v1");
    }
}
BENCHMARK(BM_LoadPatternFile)->Unit(benchmark::kMicrosecond);

}  // namespace
