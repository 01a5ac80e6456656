// The frame cost of a running track: the generator, its pieces and items and
// a runner at the top speed, after 1 km and after 20 km of track. The cost
// must not grow with the distance run: pieces and items come round again from
// the pool, so the world stays the same size. Each window is the same seeded
// track state in every repetition, timed in the main thread's CPU time (a
// shared machine's other processes do not count), the two distances taken in
// turn so a change in the machine's load falls on both, and the figure is the
// median window's cost a frame, each window's own the median of its slices.
// The pool's counters say whether its idle copies come round again or only
// pile up.

#include "game/wiring/SeedWiring.h"
#include "game/wiring/TrackWiring.h"
#include "platform/engine/Engine.h"
#include "run/track/LevelDesigner.h"
#include "world/ObjectPool.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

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

double ThreadMicros()
{
    timespec ts{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e6 + static_cast<double>(ts.tv_nsec) / 1e3;
}

constexpr int kSeed = 20;
constexpr int kWindowFrames = 3000;  // 50 s of running, 1 km at the top speed
// The window is timed in slices; a slice the machine slowed (another
// process on the core, a cold cache) stands out from the rest, so the
// window's cost is its median slice, not its total.
constexpr int kSliceFrames = 100;

struct Window {
    double frameMicros = 0;    // CPU a frame, over the window
    double idleCopies = 0;     // when the window starts
    double objects = 0;
    double madeInWindow = 0;   // copies the pool had to make while it ran
    double idleUnused = 0;     // idle copies of keys not taken in the window
};

Window RunWindow(float distance)
{
    SeedWiring::Seed(kSeed);
    RunningTrack track;
    while (track.z < distance) {
        track.Frame();
    }
    Window w;
    w.idleCopies = static_cast<double>(track.pool->IdleCount());
    w.objects = static_cast<double>(Engine::World::Get().objectCount());
    std::vector<std::pair<std::string, std::size_t>> before;
    for (const auto& [key, queue] : track.pool->ObjectPools) {
        before.emplace_back(key, track.pool->TakesFromQueue(key));
    }
    const std::size_t made = track.pool->CopiesMadeOnDemand();
    std::vector<double> slices;
    for (int done = 0; done < kWindowFrames; done += kSliceFrames) {
        const double start = ThreadMicros();
        for (int i = 0; i < kSliceFrames; ++i) {
            track.Frame();
        }
        slices.push_back((ThreadMicros() - start) / kSliceFrames);
    }
    std::sort(slices.begin(), slices.end());
    w.frameMicros = slices[slices.size() / 2];
    w.madeInWindow = static_cast<double>(track.pool->CopiesMadeOnDemand() - made);
    for (const auto& [key, takes] : before) {
        if (track.pool->TakesFromQueue(key) == takes) {
            w.idleUnused += static_cast<double>(track.pool->IdleCount(key));
        }
    }
    return w;
}

// An iteration is a pair of windows, 1 km and 20 km, the first of them taken
// in turn from one repetition to the next; the reported time is the 20 km
// window's cost a frame, and scripts/bench takes the ratio of the medians.
void BM_TrackCostOverDistance(benchmark::State& state)
{
    static bool farFirst = false;
    // The process's first window runs on cold caches and a young heap: it
    // warms them and is not counted.
    static const bool warmed = (RunWindow(1000.0f), true);
    (void)warmed;
    Window near, far;
    for (auto _ : state) {
        if (farFirst) {
            far = RunWindow(20000.0f);
            near = RunWindow(1000.0f);
        } else {
            near = RunWindow(1000.0f);
            far = RunWindow(20000.0f);
        }
        farFirst = !farFirst;
        state.SetIterationTime(far.frameMicros / 1e6);
    }
    state.counters["frame_1km_us"] = near.frameMicros;
    state.counters["frame_20km_us"] = far.frameMicros;
    state.counters["idle_copies_1km"] = near.idleCopies;
    state.counters["idle_copies_20km"] = far.idleCopies;
    state.counters["objects_1km"] = near.objects;
    state.counters["objects_20km"] = far.objects;
    state.counters["made_in_window_1km"] = near.madeInWindow;
    state.counters["made_in_window_20km"] = far.madeInWindow;
    state.counters["idle_not_taken_20km"] = far.idleUnused;
}
BENCHMARK(BM_TrackCostOverDistance)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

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
