#pragma once
// Drives a moving obstacle towards the player once it is close enough ahead
// and the run is on. Sits on the obstacle's template next to its item.
// Main thread; does nothing without an item or a player.

#include "platform/engine/Component.h"

class TrackItem;

class MoveItem : public Engine::Component {
public:
    static constexpr float kWakeDistance = 210.0f;

    TrackItem* item = nullptr;

    void Update() override;
    std::string TypeName() const override { return "MoveItem"; }

private:
    bool seenFirstFrame_ = false;
};
