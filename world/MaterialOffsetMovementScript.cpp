/*
 * Derives the offset from absolute game time, so pausing m_Scrolling holds the last offset and
 * resuming jumps to the current time's position.
 */
#include "world/MaterialOffsetMovementScript.h"

#include "platform/engine/Time.h"
#include "platform/render/MeshRenderer.h"

void MaterialOffsetMovementScript::LateUpdate()
{
    if (m_Scrolling) {
        offset_ = OffsetAt(Engine::Time::time);
        if (auto* renderer = GetComponent<Engine::MeshRenderer>()) {
            renderer->material().SetTextureOffset(Engine::Material::kMainTexture, offset_);
        }
    }
}
