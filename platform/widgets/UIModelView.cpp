/*
 * Draws the meshes under one object through a given camera into the widget's rectangle on the
 * current target. The 3D renderer is created on the first draw that has something to show, then
 * reused.
 */
#include "platform/widgets/UIModelView.h"

#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer2D.h"
#include "platform/render/Renderer3D.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/WorldLook.h"

namespace Engine {

UIModelView::UIModelView() = default;
UIModelView::~UIModelView() = default;

void UIModelView::Draw(Renderer2D& renderer)
{
    const GameObject* root = subject.get();
    const Camera* cam = camera.get();
    RenderTarget& target = renderer.target();
    const float w = static_cast<float>(target.width());
    const float h = static_cast<float>(target.height());
    const Rect r = worldRect();
    if (!root || !cam || !root->activeInHierarchy() || r.empty() || w <= 0.0f || h <= 0.0f) {
        return;
    }
    if (!renderer_) {
        renderer_ = std::make_unique<Renderer3D>();
    }
    renderer_->Clear();
    for (const MeshRenderer* mesh : MeshRenderer::live()) {
        // The live list covers meshes from elsewhere too, so those outside the subject's hierarchy
        // are skipped.
        if (!mesh->isActiveAndEnabled() || !mesh->transform().IsChildOf(root->transform())) {
            continue;
        }
        if (auto draw = mesh->ToDraw()) {
            draw->curved = false;
            draw->fogged = false;
            renderer_->Submit(*draw);
        }
    }
    CameraView view = cam->view(target.width(), target.height());
    // The view takes fractions of the target: a 200 wide widget on an 800 wide target gets width
    // 0.25.
    view.rect = {r.x / w, r.y / h, r.width / w, r.height / h};
    renderer_->Render(target, view, WorldLook::Current());
    // Empties the list again, so submitted meshes are not held between draws.
    renderer_->Clear();
}

}  // namespace Engine
