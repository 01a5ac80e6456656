/*
 * Slides a floor strip in fixed steps while the run is not in play, and puts it back at its start
 * when reset.
 */
#include "world/FloorRepeaterScript.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "run/controller/GameManager.h"

void FloorRepeaterScript::Start()
{
    startPosition = transform().position();
    canMove = true;
}

void FloorRepeaterScript::Reset()
{
    transform().SetPosition(startPosition);
    canMove = true;
}

void FloorRepeaterScript::FixedUpdate()
{
    const GameManager* manager = GameManager::instance;
    if (!canMove || !manager || manager->m_GameState == GameState::GamePlay) {
        return;
    }
    Engine::Vector3 local = transform().localPosition();
    local.z -= kSpeed * Engine::Time::fixedDeltaTime;
    // Jump in the same step, so the strip never shows a hole.
    if (local.z <= -kPieceLength) {
        // From z 70 to -70 at 10 units a second takes 14 seconds; the jump also sets local x and y
        // to 0.
        local = {0.0f, 0.0f, kPieceLength};
    }
    transform().SetLocalPosition(local);
}
