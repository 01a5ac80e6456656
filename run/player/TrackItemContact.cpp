/*
 * Finds the track item on an object by casting its components in list order; the first match wins.
 */
#include "run/player/TrackItemContact.h"

#include "platform/engine/GameObject.h"

TrackItemContact* TrackItemContact::On(const Engine::GameObject* object)
{
    if (!object) {
        return nullptr;
    }
    for (const auto& c : object->components()) {
        if (auto* item = dynamic_cast<TrackItemContact*>(c.get())) {
            return item;
        }
    }
    return nullptr;
}
