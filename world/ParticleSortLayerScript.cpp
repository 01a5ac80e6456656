/*
 * Sets the layer and order once, in Start, so a later change to either by other code stays.
 */
#include "world/ParticleSortLayerScript.h"

#include "platform/render/MeshRenderer.h"
#include "platform/render/SortingLayers.h"

void ParticleSortLayerScript::Start()
{
    if (auto* renderer = GetComponent<Engine::MeshRenderer>()) {
        renderer->sortingLayerName = std::string(Engine::SortingLayers::kForeground);
        renderer->sortingOrder = kSortingOrder;
    }
}
