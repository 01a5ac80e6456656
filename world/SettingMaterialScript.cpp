/*
 * Writes the shader and its values to the materials in Start, and ties the static instance pointer
 * to the component's life.
 */
#include "world/SettingMaterialScript.h"

#include "platform/engine/Time.h"

#include <algorithm>

void SettingMaterialScript::Start()
{
    instance = this;
    for (const auto& material : materials) {
        if (!material) {
            continue;
        }
        material->shader = std::string(kShader);
        material->SetVector("_QOffset", offset);
        material->SetFloat("_Brightness", brightness);
        material->SetFloat("_Dist", distance);
    }
}

void SettingMaterialScript::OnDestroy()
{
    // A script started later may have taken over, so only the current holder clears the pointer.
    if (instance == this) {
        instance = nullptr;
    }
}

void SettingMaterialScript::ChangeOffset()
{
    const float target = offset.x < 0.0f ? kOffsetReach : -kOffsetReach;
    // A t above 1, from a very long frame, would carry the offset past its target.
    const float t = std::clamp(Engine::Time::smoothDeltaTime, 0.0f, 1.0f);
    offset.x += (target - offset.x) * t;
}
