#include "game/RunScenery.h"

#include "game/wiring/WorldLookWiring.h"
#include "platform/engine/Engine.h"
#include "platform/render/CurvedWorldController.h"
#include "platform/render/WorldLookSettings.h"

namespace RunScenery {

void Build(Engine::GameObject* pivot)
{
    using namespace Engine;
    auto* look = GameObject::Create("World Look")->AddComponent<WorldLookSettings>();
    look->fog.enabled = true;
    // The presets set the density: the hero and the first stretch of track
    // stay clear on every screen, and beyond it the fog thickens with distance.
    look->fog.mode = FogMode::ExponentialSquared;
    look->fog.startDistance = 20;
    look->fog.color = {0.78f, 0.88f, 0.97f};
    look->sky.horizonColor = look->fog.color;
    look->Apply();
    auto* curve = GameObject::Create("Curved World")->AddComponent<CurvedWorldController>();
    curve->SetPivot(pivot);
    WorldLookWiring::Build(pivot);
}

}  // namespace RunScenery
