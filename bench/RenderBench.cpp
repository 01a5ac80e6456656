// What drawing a run costs: real frames of the game's boot scene, taken
// along its runs and drawn at 540x960 by the software renderer (the headless
// screenshot path and the slowest window path). The world is stepped without
// drawing; at each sampled frame it stands still while the frame is drawn a
// few times, so every sample is the same picture the player would get. The
// frame as a whole (world and interface) is the headline figure; the world's
// share, the part of it spent making triangles, and their number are
// counters beside it. The frame is also given in the main thread's CPU time,
// which other processes on a shared machine do not lengthen.

#include "game/wiring/RunWiring.h"
#include "game/wiring/SaveWiring.h"
#include "game/wiring/ScriptHosts.h"
#include "game/Scenes.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/Random.h"
#include "platform/engine/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/CurvedWorldController.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Renderer2D.h"
#include "platform/render/Renderer3D.h"
#include "platform/render/WorldLook.h"
#include "run/controller/GameAttribute.h"
#include "run/track/LevelDesigner.h"
#include "run/player/PlayerControllerScript.h"

#include "BootedGame.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <vector>

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr int kSampleEvery = 12;   // frames between two sampled frames
constexpr int kSamples = 60;       // sampled frames, all while a run is playing
constexpr int kDrawsPerSample = 3;
constexpr int kMaxFrames = 60 * 60 * 5;

double Millis(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double ThreadMillis()
{
    timespec ts{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

// The draws each camera gets, as RenderSystem gathers them.
template <typename Fn>
void ForEachCamera(Engine::Renderer3D& r3d, int width, int height, Fn&& fn)
{
    using namespace Engine;
    if (CurvedWorldController* curve = CurvedWorldController::instance()) {
        curve->Apply();
    }
    for (Camera* cam : Camera::allCameras()) {
        r3d.Clear();
        for (MeshRenderer* r : MeshRenderer::live()) {
            if (r->isActiveAndEnabled() && LayerMask::Contains(cam->cullingMask, r->gameObject()->layer())) {
                if (auto d = r->ToDraw()) {
                    r3d.Submit(*d);
                }
            }
        }
        fn(cam->view(width, height));
    }
    r3d.Clear();
}

void BM_RunFrameAt540x960(benchmark::State& state)
{
    Engine::Screen::width = kWidth;
    Engine::Screen::height = kHeight;
    const std::filesystem::path home = BenchSupport::BootGame("render-frames");

    auto target = Engine::RenderTarget::CreateOffscreen(kWidth, kHeight);
    if (!target) {
        state.SkipWithError("no off-screen target");
        return;
    }
    Engine::Renderer2D r2d(*target);
    Engine::Renderer3D world;

    std::vector<double> frames;
    std::vector<double> frameCpus;
    std::vector<double> worlds;
    std::vector<double> triangles;
    std::vector<double> builds;
    std::vector<Engine::ScreenTriangle> tris;
    for (auto _ : state) {
        frames.clear();
        frameCpus.clear();
        worlds.clear();
        triangles.clear();
        builds.clear();
        int sinceSample = 0;
        for (int i = 0; i < kMaxFrames && static_cast<int>(triangles.size()) < kSamples; ++i) {
            Engine::Step(1.0f / 60.0f);
            SaveWiring::AfterFrame();
            // Run frames only: the opening and closing cutscenes have cameras of their own.
            const bool playing = GameAttribute::instance && GameAttribute::instance->isPlaying &&
                                 PlayerControllerScript::instance && PlayerControllerScript::instance->m_fixedUpdate;
            if (!playing || ++sinceSample < kSampleEvery) {
                continue;
            }
            sinceSample = 0;
            for (int k = 0; k < kDrawsPerSample; ++k) {
                const double c0 = ThreadMillis();
                const auto t0 = std::chrono::steady_clock::now();
                target->BeginFrame(Engine::Color::black());
                Engine::RenderSystem::Get().RenderTo(*target, r2d);
                target->Present();
                r2d.ResetClip();
                frames.push_back(Millis(std::chrono::steady_clock::now() - t0));
                frameCpus.push_back(ThreadMillis() - c0);
            }
            for (int k = 0; k < kDrawsPerSample; ++k) {
                const auto t0 = std::chrono::steady_clock::now();
                target->BeginFrame(Engine::Color::black());
                ForEachCamera(world, kWidth, kHeight, [&](const Engine::CameraView& view) {
                    world.Render(*target, view, Engine::WorldLook::Current());
                });
                target->Present();
                worlds.push_back(Millis(std::chrono::steady_clock::now() - t0));
            }
            // The triangles alone, with buffers of their own (a little above
            // what a warm frame spends on them).
            std::size_t n = 0;
            ForEachCamera(world, kWidth, kHeight, [&](const Engine::CameraView& view) {
                tris.clear();
                const auto t0 = std::chrono::steady_clock::now();
                Engine::Renderer3D::BuildTriangles(view, Engine::WorldLook::Current(), world.draws(), tris);
                builds.push_back(Millis(std::chrono::steady_clock::now() - t0));
                n += tris.size();
            });
            triangles.push_back(static_cast<double>(n));
        }
    }
    if (frames.empty()) {
        state.SkipWithError("no run was playing");
    } else {
        state.counters["median_frame_ms"] = Median(frames);
        state.counters["worst_frame_ms"] = *std::max_element(frames.begin(), frames.end());
        state.counters["median_frame_cpu_ms"] = Median(frameCpus);
        state.counters["world_median_ms"] = Median(worlds);
        state.counters["build_median_ms"] = Median(builds);
        state.counters["world_triangles"] = Median(triangles);
        state.counters["frames_sampled"] = static_cast<double>(triangles.size());
    }
    Engine::ResetWorld();
    std::filesystem::remove_all(home);
}
BENCHMARK(BM_RunFrameAt540x960)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
