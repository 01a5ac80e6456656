/*
 * Finds the track item behind a hit object, looking one level up for colliders that sit on an
 * item's child.
 */
#include "run/TrackItem.h"

#include "platform/engine/GameObject.h"

ITrackItem* ITrackItem::On(Engine::GameObject* hitObject)
{
    if (!hitObject) {
        return nullptr;
    }
    if (auto* item = hitObject->GetComponent<ITrackItem>()) {
        return item;
    }
    Engine::Transform* parent = hitObject->transform().parent();
    return parent ? parent->gameObject()->GetComponent<ITrackItem>() : nullptr;
}
