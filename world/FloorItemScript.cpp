/*
 * Looks up a floor piece's player and transform at start, and clears the flags that would
 * otherwise carry over into its next placement.
 */
#include "world/FloorItemScript.h"

#include "platform/engine/GameObject.h"
#include "run/track/LevelDesigner.h"

void FloorItemScript::Start()
{
    const LevelDesigner* designer = LevelDesigner::instance;
    if (designer && !designer->isDesignMode) {
        if (Engine::GameObject* player = Engine::GameObject::FindWithTag("Player")) {
            playerTransform = player;
        }
    }
    myTransform = &transform();
}

void FloorItemScript::OnEnable() { isEffectPlayed = false; }

void FloorItemScript::Reset()
{
    isFloorActive = false;
    isEffectPlayed = false;
}

void BuildingScript::Reset()
{
    // Detached, so the building no longer moves with the floor piece it stood on.
    transform().SetParent(nullptr);
    isBuildingActive = false;
}
