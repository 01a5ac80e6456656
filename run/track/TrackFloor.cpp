/*
 * Answers which lanes and item kinds a floor piece takes, and tells subscribers once the player
 * has left the piece behind. The pass test runs only while the piece is active, outside design
 * mode and with a player present.
 */
#include "run/track/TrackFloor.h"

#include "platform/engine/GameObject.h"
#include "run/track/LevelDesigner.h"

#include <algorithm>

bool TrackFloor::CanAddItem(LevelDesignItem itemType) const
{
    // An empty list allows each kind, whereas an empty lane list supports none.
    return allowedItems.empty() || std::find(allowedItems.begin(), allowedItems.end(), itemType) != allowedItems.end();
}

bool TrackFloor::IsLaneSupported(ItemDirection dir) const
{
    return std::find(supportedLanes.begin(), supportedLanes.end(), dir) != supportedLanes.end();
}

bool TrackFloor::CanPlayerMoveToLane(int lane) const
{
    switch (lane) {
    case -1:
        return IsLaneSupported(ItemDirection::ItemLeft);
    case 0:
        return IsLaneSupported(ItemDirection::ItemMiddle);
    case 1:
        return IsLaneSupported(ItemDirection::ItemRight);
    default:
        return false;
    }
}

std::uint64_t TrackFloor::SubscribeFloorReset(ResetHandler handler)
{
    // Ids count up and are not reused after an unsubscribe.
    const std::uint64_t id = nextHandlerId_++;
    onFloorReset_.push_back({id, std::move(handler)});
    return id;
}

void TrackFloor::UnsubscribeFloorReset(std::uint64_t id)
{
    std::erase_if(onFloorReset_, [id](const Handler& h) { return h.id == id; });
}

void TrackFloor::LateUpdate()
{
    if (!isFloorActive) {
        return;
    }
    LevelDesigner* designer = LevelDesigner::instance;
    if (!designer || designer->isDesignMode) {
        return;
    }
    const Engine::Transform* player = designer->Player();
    if (!player) {
        return;
    }
    // Two piece lengths plus the margin: the piece is well out of the camera's
    // view behind the player before its items start to leave.
    if (player->position().z >= transform().position().z + (FloorSize + designer->FloorGap) * 2.0f) {
        // Cleared before the handlers run, so the event fires once per activation and a handler
        // may activate the piece again.
        isFloorActive = false;
        // The copy lets handlers subscribe or unsubscribe without disturbing this loop.
        const auto handlers = onFloorReset_;
        for (const Handler& h : handlers) {
            h.fn(*this);
        }
    }
}
