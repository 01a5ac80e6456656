#pragma once
// The rule the item triggers share: only colliders tagged "Item" whose object
// carries an active item behaviour count. Main thread.

#include "platform/engine/Collider.h"
#include "platform/engine/GameObject.h"
#include "world/ItemScript.h"

namespace ItemTrigger {

inline ItemScript* ActiveItem(Engine::Collider& other)
{
    if (!other.CompareTag("Item")) {
        return nullptr;
    }
    auto* item = other.gameObject()->GetComponent<ItemScript>();
    return item && item->isItemActive ? item : nullptr;
}

}  // namespace ItemTrigger
