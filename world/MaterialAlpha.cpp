/*
 * Sets the renderer's colour once in Start, then rewrites the offset each Update from absolute
 * game time, so frame length never accumulates into it.
 */
#include "world/MaterialAlpha.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/render/MeshRenderer.h"

#include <algorithm>

void MaterialAlpha::Start()
{
    if (auto* renderer = GetComponent<Engine::MeshRenderer>()) {
        col = renderer->color;
        // Clamped first, then scaled to 0..1: 51 gives 0.2, 300 gives 1.
        col.a = std::clamp(alpha, 0.0f, 255.0f) / 255.0f;
        renderer->color = col;
    }
}

void MaterialAlpha::Update()
{
    offset_ = OffsetAt(Engine::Time::time);
    if (auto* renderer = GetComponent<Engine::MeshRenderer>()) {
        renderer->material().SetTextureOffset(Engine::Material::kMainTexture, offset_);
    }
}
