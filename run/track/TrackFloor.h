#pragma once
// What the track generator knows of a floor piece: its placement state, the
// lanes and item kinds it takes, the items laid on it, and the one-shot
// event it raises once the player has run far enough past it. Floor-piece
// behaviours derive from this. Main thread only; `isPooled` follows the same
// rule as TrackItem's.

#include "platform/engine/Component.h"
#include "run/track/LevelDesignItem.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TrackItem;

// The five item columns of a piece, left to right.
enum class ItemDirection : std::int32_t { ItemLeft = 0, ItemSubLeft, ItemMiddle, ItemSubRight, ItemRight, Null };

// What stands on a piece.
struct Floor {
    std::vector<Engine::GameObject*> Buildings;
    std::vector<TrackItem*> Items;
};

class TrackFloor : public Engine::Component {
public:
    using ResetHandler = std::function<void(TrackFloor&)>;

    bool isFloorActive = false;
    std::int32_t PatternIndex = 0;
    Floor floorObject;
    float FloorSize = 70.0f;
    float hOffset = 0.0f;
    float gap = 0.0f;
    std::vector<ItemDirection> supportedLanes{ItemDirection::ItemLeft, ItemDirection::ItemSubLeft,
                                              ItemDirection::ItemMiddle, ItemDirection::ItemSubRight,
                                              ItemDirection::ItemRight};
    std::vector<LevelDesignItem> allowedItems;
    bool isPooled = false;
    // As TrackItem's: the environment it was taken under and goes back to.
    std::string poolPath;

    bool CanAddItem(LevelDesignItem itemType) const;
    // Player lanes -1, 0 and 1; anything else is not a lane.
    bool CanPlayerMoveToLane(int lane) const;
    bool IsLaneSupported(ItemDirection dir) const;

    // OnFloorReset: handlers by id, so the generator can take its own off.
    std::uint64_t SubscribeFloorReset(ResetHandler handler);
    void UnsubscribeFloorReset(std::uint64_t id);
    bool HasFloorResetHandlers() const { return !onFloorReset_.empty(); }

    // The pass test runs after the frame's movement.
    void LateUpdate() override;
    std::string TypeName() const override { return "TrackFloor"; }

private:
    struct Handler {
        std::uint64_t id;
        ResetHandler fn;
    };
    std::vector<Handler> onFloorReset_;
    std::uint64_t nextHandlerId_ = 1;
};
