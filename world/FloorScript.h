#pragma once
// A pass marker that looks the player up by its tag until it has one and
// then flags once the player's z has reached its own; whoever polls the flag
// clears it. Unlike the generator's FloorReuseChecker it keeps no cached
// transform across a lost player. Main thread; without a player it waits.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

class FloorScript : public Engine::Component {
public:
    bool ReuseFloor = false;

    void Start() override;
    void Update() override;
    std::string TypeName() const override { return "FloorScript"; }

private:
    Engine::ObjectRef<Engine::GameObject> player_;
};
