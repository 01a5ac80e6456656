/*
 * Keeps the child meshes drawn just in front of or just behind a widget: Start gathers their
 * renderers once, and each FixedUpdate derives a queue from the widget's panel and writes it to
 * their materials when it has changed.
 */
#include "world/RenderQueueModifier.h"

#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer3D.h"
#include "platform/widgets/UIPanel.h"
#include "platform/widgets/UIWidget.h"

std::optional<int> RenderQueueModifier::DrawCallQueue(const Engine::UIWidget& widget)
{
    const Engine::UIPanel* panel = widget.panel();
    if (!panel || !widget.isActiveAndEnabled()) {
        return std::nullopt;
    }
    return Engine::RenderQueue::kTransparent + panel->depth;
}

void RenderQueueModifier::Start()
{
    _renderers.clear();
    for (Engine::MeshRenderer* renderer : GetComponentsInChildren<Engine::MeshRenderer>(true)) {
        _renderers.emplace_back(renderer);
    }
}

void RenderQueueModifier::FixedUpdate()
{
    Engine::UIWidget* target = m_target.get();
    if (!target) {
        return;
    }
    const std::optional<int> drawCall = DrawCallQueue(*target);
    if (!drawCall) {
        return;
    }
    // A panel depth of 4 gives kTransparent + 5 for FRONT and kTransparent + 3 otherwise.
    const int queue = *drawCall + (m_type == RenderType::FRONT ? 1 : -1);
    if (queue == _lastQueue) {
        return;
    }
    _lastQueue = queue;
    for (auto& ref : _renderers) {
        if (Engine::MeshRenderer* renderer = ref.get()) {
            renderer->material().renderQueue = queue;
        }
    }
}
