/*
 * Asks ItemTrigger for the item behind a touched collider and starts the drop flight only for
 * coins, food and drop items.
 */
#include "world/EnemyDrop.h"

#include "world/ItemTrigger.h"
#include "world/ItemScript.h"

void EnemyDrop::OnTriggerEnter(Engine::Collider& other)
{
    ItemScript* item = ItemTrigger::ActiveItem(other);
    if (!item) {
        return;
    }
    using Kind = TrackItem::ItemType;
    if (item->itemType == Kind::Coin || item->itemType == Kind::FoodItem || item->itemType == Kind::DropItem) {
        item->StartDrop();
    }
}
