#pragma once
// Draws the world at the end of each drawn frame: every enabled camera in
// order of depth, each with the mesh renderers on its layers, then the 2D
// overlays (the widget toolkit) in their order over everything. Installed
// into the world once; frames without a target (headless) cost nothing.
// Main thread only.

#include "platform/engine/World.h"
#include "platform/render/Renderer3D.h"

#include <functional>
#include <memory>
#include <vector>

namespace Engine {

class RenderTarget;
class Renderer2D;

class RenderSystem final : public ISystem {
public:
    using Overlay = std::function<void(Renderer2D&)>;

    static RenderSystem& Get();
    // Adds the system to the world (once).
    static void Install();

    // Lower orders draw first; returns a handle for RemoveOverlay.
    int AddOverlay(int order, Overlay overlay);
    void RemoveOverlay(int handle);

    // Draws the scene into any target, e.g. an off-screen one in tests.
    void RenderTo(RenderTarget& target, Renderer2D& renderer2D);

    void OnRender() override;

private:
    RenderSystem() = default;

    // Overlays are shared with the frame's snapshot, so one that removes
    // itself while drawing stays alive until it returns.
    struct Entry {
        int handle;
        int order;
        std::shared_ptr<Overlay> draw;
    };
    std::vector<Entry> overlays_;
    int nextHandle_ = 1;
    // Kept between frames so that drawing allocates nothing once warm.
    std::vector<MeshDraw> extra_;
    std::vector<std::shared_ptr<Overlay>> snapshot_;
};

}  // namespace Engine
