/*
 * Latches a flag once the tagged player's z reaches this object's; the frame that looks the player
 * up compares nothing yet.
 */
#include "world/FloorScript.h"

#include "platform/engine/GameObject.h"

void FloorScript::Start() { ReuseFloor = false; }

void FloorScript::Update()
{
    Engine::GameObject* player = player_.get();
    if (!player) {
        player_ = Engine::GameObject::FindWithTag("Player");
        return;
    }
    if (player->transform().position().z >= transform().position().z) {
        ReuseFloor = true;
    }
}
