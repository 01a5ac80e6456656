/*
 * Adds to the player's jump-over totals when an active item enters this trigger while the player
 * is jumping and the run has no result yet. It remembers nothing between calls, so each entry that
 * passes the checks counts.
 */
#include "world/BottomItemCheck.h"

#include "world/ItemTrigger.h"
#include "world/ItemScript.h"
#include "platform/engine/GameObject.h"
#include "run/player/PlayerControllerScript.h"
#include "profile/GameStats.h"
#include "run/controller/GameAttribute.h"
#include "run/controller/GameManager.h"

void BottomItemCheck::OnTriggerEnter(Engine::Collider& other)
{
    ItemScript* item = ItemTrigger::ActiveItem(other);
    const PlayerControllerScript* player = PlayerControllerScript::instance;
    const GameAttribute* run = GameAttribute::instance;
    GameManager* manager = GameManager::instance;
    // A missing manager gives null stats, so the single test below covers both.
    GameStats* stats = manager ? manager->PlayerGameStats.get() : nullptr;
    if (!item || !player || !player->isJumping || !run || run->GameResult != GameAttribute::Result::Null || !stats) {
        return;
    }
    using Kind = TrackItem::ItemType;
    const Kind kind = item->itemType;
    // A Signal raises only the cone total; it is not among the kinds counted as obstacles below.
    if (kind == Kind::Signal) {
        stats->UpdateJumpOverCones(1);
    }
    if (kind == Kind::Moving_Obstacle) {
        stats->UpdateJumpOverMovingObstacles(1);
    }
    // A moving obstacle counts in both.
    if (kind == Kind::Obstacle || kind == Kind::Moving_Obstacle || kind == Kind::Roll_Obstacle ||
        kind == Kind::StaticTrain) {
        stats->UpdateJumpOverObstacles(1);
    }
}
