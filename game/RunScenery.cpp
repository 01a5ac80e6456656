#include "game/RunScenery.h"

#include "platform/engine/Engine.h"
#include "platform/render/CurvedWorldController.h"
#include "platform/render/WorldLookSettings.h"

namespace RunScenery {

void Build(Engine::GameObject* pivot)
{
    using namespace Engine;
    auto* look = GameObject::Create("World Look")->AddComponent<WorldLookSettings>();
    look->fog.enabled = true;
    look->fog.mode = FogMode::Linear;
    look->fog.startDistance = 20;
    look->fog.endDistance = 140;
    look->fog.color = {0.78f, 0.88f, 0.97f};
    look->sky.horizonColor = look->fog.color;
    look->Apply();
    auto* curve = GameObject::Create("Curved World")->AddComponent<CurvedWorldController>();
    curve->SetPivot(pivot);
    curve->SetBend(0.25f, 0.6f, 0.0f);
}

}  // namespace RunScenery
