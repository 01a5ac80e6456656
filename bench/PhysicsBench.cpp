// The physics of a run: 500 colliders along 500 metres of track (floor
// pieces, obstacles with side and top parts, coins and pickups as triggers),
// a player capsule running along it, an evader and a few moving triggers.

#include "platform/engine/Engine.h"
#include "platform/engine/Physics.h"
#include "platform/engine/PhysicsWorld.h"

#include <benchmark/benchmark.h>

namespace {

using namespace Engine;

constexpr int kItemLayer = 8;

struct Track {
    CharacterController* player = nullptr;
    GameObject* evader = nullptr;
    std::vector<GameObject*> movers;
};

GameObject* MakeBox(Vector3 at, Vector3 size, bool trigger, int layer, Transform* parent = nullptr)
{
    auto* go = GameObject::Create("box", parent);
    go->transform().SetPosition(at);
    go->SetLayer(layer);
    auto* box = go->AddComponent<BoxCollider>();
    box->size = size;
    box->isTrigger = trigger;
    return go;
}

Track BuildTrack()
{
    ResetWorld();
    Track t;
    int colliders = 0;
    for (int i = 0; i < 8; ++i) {  // floor pieces, 70 long
        MakeBox({0, -0.5f, 35.0f + 70.0f * i}, {14, 1, 70}, false, 0);
        ++colliders;
    }
    // Obstacles every 10 m: an item trigger with a side and a top part.
    for (int i = 0; i < 50; ++i) {
        const float x = static_cast<float>(i % 3 - 1) * 4.0f;
        GameObject* item = MakeBox({x, 1, 10.0f + 10.0f * i}, {2, 2, 1}, true, kItemLayer);
        item->SetTag("Item");
        MakeBox({x, 1, 10.0f + 10.0f * i}, {2, 1.8f, 1}, false, kItemLayer, &item->transform())->SetName("SideCollider");
        MakeBox({x, 2.05f, 10.0f + 10.0f * i}, {2, 0.1f, 1}, false, kItemLayer, &item->transform())
            ->SetName("TopCollider");
        colliders += 3;
    }
    // Coins fill the rest, spread over the three lanes.
    for (int i = 0; colliders < 494; ++i, ++colliders) {
        auto* coin = GameObject::Create("coin");
        coin->transform().SetPosition({static_cast<float>(i % 3 - 1) * 4.0f, 1, 2.0f + 1.45f * static_cast<float>(i)});
        coin->SetLayer(kItemLayer);
        coin->SetTag("Item");
        auto* s = coin->AddComponent<SphereCollider>();
        s->radius = 0.5f;
        s->isTrigger = true;
    }
    // The player, the evader and the triggers that travel with them.
    auto* player = GameObject::Create("player");
    player->transform().SetPosition({0, 0, 0});
    t.player = player->AddComponent<CharacterController>();
    t.player->center = {0, 1, 0};
    for (int i = 0; i < 4; ++i) {
        GameObject* m = MakeBox({0, 1, 0}, {3, 2, 3}, true, 0);
        m->AddComponent<Rigidbody>()->isKinematic = true;
        t.movers.push_back(m);
    }
    t.evader = GameObject::Create("evader");
    t.evader->transform().SetPosition({0, 0, 30});
    auto* cap = t.evader->AddComponent<CapsuleCollider>();
    cap->center = {0, 1, 0};
    t.evader->AddComponent<Rigidbody>()->isKinematic = true;
    ++colliders;
    Step(0.02f);
    return t;
}

// A fixed step with the player and its triggers at a new place each time.
void BM_PhysicsStep500Colliders(benchmark::State& state)
{
    Track t = BuildTrack();
    float z = 0.0f;
    for (auto _ : state) {
        z = z > 480.0f ? 0.0f : z + 0.35f;
        for (std::size_t i = 0; i < t.movers.size(); ++i) {
            t.movers[i]->transform().SetPosition({0, 1, z + static_cast<float>(i)});
        }
        t.player->transform().SetPosition({0, 0, z});
        PhysicsWorld::Get().OnFixedStep();
    }
    state.counters["colliders"] = static_cast<double>(PhysicsWorld::Get().colliderCount());
    state.counters["contacts"] = static_cast<double>(PhysicsWorld::Get().contactCount());
    ResetWorld();
}
BENCHMARK(BM_PhysicsStep500Colliders)->Unit(benchmark::kMicrosecond);

// What one frame of the run asks outside the step: a first query pays for
// reading the transforms, then the player's move and the evader's probes.
void BM_FrameOfQueries(benchmark::State& state)
{
    Track t = BuildTrack();
    float z = 0.0f;
    for (auto _ : state) {
        if (z > 480.0f) {
            z = 0.0f;
            t.player->transform().SetPosition({0, 0, 0});
        }
        z += 0.35f;
        PhysicsWorld::Get().OnFrameBegin();
        t.player->Move({0, -0.02f, 0.35f});
        RaycastHit hit;
        const Vector3 e = t.player->transform().position() + Vector3(0, 1, 5);
        benchmark::DoNotOptimize(Physics::Raycast(e, {0, 0, 1}, hit, 8.0f));
        benchmark::DoNotOptimize(Physics::Raycast(e, {0, -1, 0}, hit, 2.0f));
        benchmark::DoNotOptimize(Physics::Raycast(e, {-1, 0, 0.3f}, hit, 8.0f));
        benchmark::DoNotOptimize(Physics::Raycast(e, {1, 0, 0.3f}, hit, 8.0f));
        benchmark::DoNotOptimize(
            Physics::SphereCast(t.player->transform().position() + Vector3(0, 1, 0), 1.0f, {0, -1, 0}, hit, 10.0f,
                                1u << kItemLayer));
    }
    ResetWorld();
}
BENCHMARK(BM_FrameOfQueries)->Unit(benchmark::kMicrosecond);

void BM_ControllerMove(benchmark::State& state)
{
    Track t = BuildTrack();
    PhysicsWorld::Get().Sync();
    for (auto _ : state) {
        if (t.player->transform().position().z > 480.0f) {
            t.player->transform().SetPosition({0, 0, 0});
        }
        benchmark::DoNotOptimize(t.player->Move({0, -0.02f, 0.35f}));
    }
    ResetWorld();
}
BENCHMARK(BM_ControllerMove)->Unit(benchmark::kMicrosecond);

void BM_SyncTransforms(benchmark::State& state)
{
    BuildTrack();
    for (auto _ : state) {
        PhysicsWorld::Get().Sync();
    }
    ResetWorld();
}
BENCHMARK(BM_SyncTransforms)->Unit(benchmark::kMicrosecond);

}  // namespace
