/*
 * Raises the reuse flag on the first update that finds the player's z level with or beyond its
 * own.
 */
#include "run/track/FloorReuseChecker.h"

#include "platform/engine/GameObject.h"
#include "run/track/LevelDesigner.h"

void FloorReuseChecker::Update()
{
    const Engine::Transform* player = nullptr;
    // The tag lookup serves only when no designer exists; a designer without a player leaves the
    // flag unchanged.
    if (LevelDesigner* designer = LevelDesigner::instance) {
        player = designer->Player();
    } else if (Engine::GameObject* tagged = Engine::GameObject::FindWithTag("Player")) {
        player = &tagged->transform();
    }
    if (player && player->position().z >= transform().position().z) {
        ReuseFloor = true;
    }
}
