// What drawing a run costs: turning a track's worth of meshes into sorted
// screen triangles, and a whole frame drawn by the software renderer (the
// headless screenshot path and the slowest window path).

#include "platform/render/Mesh.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Renderer3D.h"

#include <benchmark/benchmark.h>

namespace {

using namespace Engine;

struct Track {
    Mesh floor = Mesh::Quad(1.9f, 30, 1, 8);
    Mesh box = Mesh::Box({1.8f, 2.2f, 9}, 4);
    Mesh coin = Mesh::Coin(0.35f, 0.07f, 16);
    std::vector<MeshDraw> draws;

    Track()
    {
        // Ten floor pieces of three lanes, a train every other piece and a
        // row of coins on each: about what a run shows at once.
        for (int piece = 0; piece < 10; ++piece) {
            const float z = static_cast<float>(piece) * 30.0f + 15.0f;
            for (int lane = -1; lane <= 1; ++lane) {
                MeshDraw d;
                d.mesh = &floor;
                d.localToWorld = Matrix4x4::Translate({static_cast<float>(lane) * 2.0f, 0, z});
                d.queue = RenderQueue::kGround;
                draws.push_back(d);
            }
            if (piece % 2 == 0) {
                MeshDraw d;
                d.mesh = &box;
                d.localToWorld = Matrix4x4::Translate({static_cast<float>(piece % 3 - 1) * 2.0f, 1.1f, z});
                d.color = {0.8f, 0.2f, 0.2f};
                draws.push_back(d);
            }
            for (int c = 0; c < 8; ++c) {
                MeshDraw d;
                d.mesh = &coin;
                d.localToWorld = Matrix4x4::Translate({0, 0.8f, z - 12.0f + static_cast<float>(c) * 3.0f});
                d.color = {1.0f, 0.8f, 0.2f};
                draws.push_back(d);
            }
        }
    }
};

CameraView RunCamera()
{
    CameraView c;
    c.position = {0, 3.2f, -4.5f};
    c.rotation = Quaternion::Euler(14, 0, 0);
    c.targetWidth = 450;
    c.targetHeight = 800;
    c.farClipPlane = 250;
    return c;
}

WorldLook RunLook()
{
    WorldLook look;
    look.fog.enabled = true;
    look.bend.enabled = true;
    look.bend.pivot = {0, 3.2f, -4.5f};
    look.bend.yBend = 0.6f;
    return look;
}

void BM_BuildTrackTriangles(benchmark::State& state)
{
    const Track track;
    const CameraView cam = RunCamera();
    const WorldLook look = RunLook();
    std::vector<ScreenTriangle> out;
    for (auto _ : state) {
        out.clear();
        Renderer3D::BuildTriangles(cam, look, track.draws, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["triangles"] = static_cast<double>(out.size());
}
BENCHMARK(BM_BuildTrackTriangles)->Unit(benchmark::kMicrosecond);

void BM_SoftwareFrame(benchmark::State& state)
{
    const Track track;
    auto target = RenderTarget::CreateOffscreen(450, 800);
    Renderer3D r;
    for (const auto& d : track.draws) {
        r.Submit(d);
    }
    const CameraView cam = RunCamera();
    const WorldLook look = RunLook();
    for (auto _ : state) {
        target->BeginFrame(Color::black());
        r.Render(*target, cam, look);
        target->Present();
    }
}
BENCHMARK(BM_SoftwareFrame)->Unit(benchmark::kMillisecond);

}  // namespace
