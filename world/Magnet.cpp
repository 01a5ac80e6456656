/*
 * Narrows each trigger contact to an active coin and picks the target; the flight itself is left
 * to the item's GetAbsorbedToTarget, so nothing is kept between contacts.
 */
#include "world/Magnet.h"

#include "world/ItemTrigger.h"
#include "world/ItemScript.h"
#include "platform/engine/GameObject.h"
#include "run/player/PlayerControllerScript.h"

void Magnet::OnTriggerEnter(Engine::Collider& other)
{
    ItemScript* item = ItemTrigger::ActiveItem(other);
    PlayerControllerScript* player = PlayerControllerScript::instance;
    if (!item || !player || item->itemType != TrackItem::ItemType::Coin) {
        return;
    }
    Engine::GameObject* target = player->Magnet ? player->Magnet : player->gameObject();
    item->GetAbsorbedToTarget(target);
}
