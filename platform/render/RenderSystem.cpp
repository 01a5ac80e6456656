/*
 * Draws the world once per camera and then the overlays, all into one target. OnRender takes the
 * frame's target from Graphics and passes it to RenderTo, which refills the shared Renderer3D list
 * for each camera before rendering it. Overlays are kept sorted as they are added, so drawing only
 * has to walk them.
 */
#include "platform/render/RenderSystem.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/LayerMask.h"
#include "platform/render/Camera.h"
#include "platform/render/CurvedWorldController.h"
#include "platform/render/Graphics.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Renderer2D.h"
#include "platform/render/Renderer3D.h"
#include "platform/render/WorldLook.h"

#include <algorithm>

namespace Engine {

RenderSystem& RenderSystem::Get()
{
    static RenderSystem s;
    return s;
}

void RenderSystem::Install() { World::Get().AddSystem(&Get()); }

int RenderSystem::AddOverlay(int order, Overlay overlay)
{
    const int handle = nextHandle_++;
    overlays_.push_back({handle, order, std::make_shared<Overlay>(std::move(overlay))});
    // Stable, so overlays of equal order draw in the order they were added.
    std::stable_sort(overlays_.begin(), overlays_.end(), [](const Entry& a, const Entry& b) { return a.order < b.order; });
    return handle;
}

void RenderSystem::RemoveOverlay(int handle)
{
    std::erase_if(overlays_, [&](const Entry& e) { return e.handle == handle; });
}

void RenderSystem::OnRender()
{
    RenderTarget* target = Graphics::target();
    Renderer2D* r2d = Graphics::renderer2D();
    if (target && r2d) {
        RenderTo(*target, *r2d);
    }
}

void RenderSystem::RenderTo(RenderTarget& target, Renderer2D& renderer2D)
{
    if (CurvedWorldController* curve = CurvedWorldController::instance()) {
        curve->Apply();  // the pivot moves with the run
    }
    const WorldLook& look = WorldLook::Current();
    Renderer3D& r3d = Graphics::renderer3D();
    // Meshes submitted by hand this frame are drawn by every camera too.
    extra_.assign(r3d.draws().begin(), r3d.draws().end());
    for (Camera* cam : Camera::allCameras()) {
        // Renderer3D has one list: without this, a camera would also draw the meshes of the one
        // before, whatever its own layers.
        r3d.Clear();
        for (const MeshDraw& d : extra_) {
            r3d.Submit(d);
        }
        for (MeshRenderer* r : MeshRenderer::live()) {
            if (!r->isActiveAndEnabled() || !LayerMask::Contains(cam->cullingMask, r->gameObject()->layer())) {
                continue;
            }
            if (auto d = r->ToDraw()) {
                r3d.Submit(*d);
            }
        }
        r3d.Render(target, cam->view(target.width(), target.height()), look);
    }
    // Also drops hand-submitted meshes when there was no camera to draw them.
    r3d.Clear();
    // Overlays may add or remove overlays while drawing; walk a snapshot.
    snapshot_.clear();
    for (const Entry& e : overlays_) {
        snapshot_.push_back(e.draw);
    }
    // An overlay removed by an earlier one still draws this time; one added now waits for the next
    // render.
    for (const auto& draw : snapshot_) {
        (*draw)(renderer2D);
        renderer2D.ResetClip();
    }
    snapshot_.clear();
}

}  // namespace Engine
