// The cost of one frame of a busy world: 2,000 objects with three components
// each and 200 routines waiting on short timers.

#include "platform/engine/Engine.h"

#include <benchmark/benchmark.h>

namespace {

class Mover : public Engine::Component {
public:
    void Update() override
    {
        auto p = transform().localPosition();
        p.z += speed * Engine::Time::deltaTime;
        transform().SetLocalPosition(p);
    }
    float speed = 3.0f;
};

class Spinner : public Engine::Component {
public:
    void LateUpdate() override { transform().Rotate({0.0f, 1.0f, 0.0f}); }
};

class Ticker : public Engine::Component {
public:
    int ticks = 0;
    void FixedUpdate() override { ++ticks; }
    // Never returns by itself, so a started routine keeps waiting through the whole measurement;
    // each 0.05 s wait spans about three steps of 1/60 s.
    Engine::Routine Blink()
    {
        while (true) {
            co_await Engine::WaitForSeconds{0.05f};
            ++ticks;
        }
    }
};

void BM_FrameOf2000Objects(benchmark::State& state)
{
    // The library may call this function several times while it settles the iteration count, so
    // each call starts from an emptied world.
    Engine::ResetWorld();
    std::vector<Ticker*> tickers;
    for (int i = 0; i < 2000; ++i) {
        auto* go = Engine::GameObject::Create("obj");
        go->AddComponent<Mover>();
        go->AddComponent<Spinner>();
        tickers.push_back(go->AddComponent<Ticker>());
    }
    // Only the first 200 of the 2,000 tickers get a routine; the others cost just their
    // FixedUpdate.
    for (int i = 0; i < 200; ++i) {
        tickers[static_cast<std::size_t>(i)]->StartCoroutine(tickers[static_cast<std::size_t>(i)]->Blink());
    }
    // One untimed step keeps the new objects' first-frame work out of the measured loop.
    Engine::Step(1.0f / 60.0f);
    for (auto _ : state) {
        Engine::Step(1.0f / 60.0f);
    }
    Engine::ResetWorld();
}
BENCHMARK(BM_FrameOf2000Objects)->Unit(benchmark::kMicrosecond);

}  // namespace
