/*
 * Starts the animation of the item that ItemTrigger::ActiveItem finds for the collider, if there
 * is one.
 */
#include "world/CoinRotation.h"

#include "world/ItemTrigger.h"
#include "world/ItemScript.h"

void CoinRotation::OnTriggerEnter(Engine::Collider& other)
{
    if (ItemScript* item = ItemTrigger::ActiveItem(other)) {
        item->PlayStartAnimation();
    }
}
