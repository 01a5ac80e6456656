#pragma once
// The world drawn with a perspective camera on a 2D renderer: meshes are
// placed, bent by the curved world, lit by one sun, fogged by distance,
// clipped at the near plane, culled behind the camera and past the far
// plane, then sorted back to front (painter's order within each queue, lower
// queues first) and handed to SDL as triangles. The sky gradient or the
// camera's colour fills the viewport first. Building the triangles needs no
// renderer, so it runs in tests and benchmarks as it is. The triangles are
// shaped for SDL's software fill: one colour where a gradient would not
// show, thin fog folded into a picture's tint, receding pictures cut so they
// stay straight, corners kept near the screen. A frame drawn through Render
// reuses its buffers and allocates nothing once warm. Main thread only.

#include "platform/engine/Color.h"
#include "platform/engine/Matrix4x4.h"
#include "platform/engine/Vector2.h"
#include "platform/render/CameraView.h"
#include "platform/render/Mesh.h"
#include "platform/render/Textures.h"
#include "platform/render/WorldLook.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace Engine {

class RenderTarget;

// Draw order bands: ground first so that nothing standing on it sorts under it.
namespace RenderQueue {
constexpr int kBackground = 1000;
constexpr int kGround = 1900;
constexpr int kGeometry = 2000;
constexpr int kTransparent = 3000;
}  // namespace RenderQueue

struct MeshDraw {
    const Mesh* mesh = nullptr;  // must live until the frame is drawn
    Matrix4x4 localToWorld = Matrix4x4::identity();
    Color color = Color::white();
    TextureRef texture;
    bool lit = true;
    bool fogged = true;
    bool curved = true;
    bool billboard = false;  // keeps its place and size, turns to the camera
    bool doubleSided = false;
    int queue = RenderQueue::kGeometry;
    // Within a queue, higher sorting layers, then higher orders, draw later.
    int sortingLayer = 0;
    int sortingOrder = 0;
    // Shifts the picture; a non-zero offset repeats it where it wraps.
    Vector2 textureOffset;
};

// Target pixels from the top-left, as SDL draws them.
struct ScreenVertex {
    float x = 0.0f;
    float y = 0.0f;
    float u = 0.0f;
    float v = 0.0f;
    Color32 color;
};

struct ScreenTriangle {
    std::array<ScreenVertex, 3> v;
    std::uint32_t texture = 0;
    float depth = 0.0f;
    int queue = RenderQueue::kGeometry;
    int sortingLayer = 0;
    int sortingOrder = 0;
};

class Renderer3D {
public:
    Renderer3D();
    ~Renderer3D();
    Renderer3D(const Renderer3D&) = delete;
    Renderer3D& operator=(const Renderer3D&) = delete;

    void Submit(const MeshDraw& draw) { draws_.push_back(draw); }
    void Clear() { draws_.clear(); }
    std::span<const MeshDraw> draws() const { return draws_; }

    // Background, then the submitted meshes; the draw list is kept.
    void Render(RenderTarget& target, const CameraView& camera, const WorldLook& look);

    // The meshes as screen triangles in the order they are to be drawn.
    static void BuildTriangles(const CameraView& camera, const WorldLook& look, std::span<const MeshDraw> draws,
                               std::vector<ScreenTriangle>& out);
    // The viewport's fill: sky gradient strips, the camera's colour, or nothing.
    static void BuildBackground(const CameraView& camera, const WorldLook& look, std::vector<ScreenTriangle>& out);
    static void Draw(RenderTarget& target, std::span<const ScreenTriangle> triangles);

    struct Scratch;

private:
    static void Build(const CameraView& camera, const WorldLook& look, std::span<const MeshDraw> draws,
                      std::vector<ScreenTriangle>& out, Scratch& scratch);
    static void DrawWith(RenderTarget& target, std::span<const ScreenTriangle> triangles, Scratch& scratch);

    std::vector<MeshDraw> draws_;
    std::vector<ScreenTriangle> frame_;
    std::unique_ptr<Scratch> scratch_;
};

}  // namespace Engine
