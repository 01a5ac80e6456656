#pragma once
// The marker the generator keeps ahead of the player: it flags once the
// player's z has reached its own. The generator polls the flag, moves the
// marker on and clears it; the marker never clears it itself. Main thread.

#include "platform/engine/Component.h"

class FloorReuseChecker : public Engine::Component {
public:
    bool ReuseFloor = false;

    void Start() override { ReuseFloor = false; }
    void Update() override;
    std::string TypeName() const override { return "FloorReuseChecker"; }
};
