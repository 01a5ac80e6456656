#pragma once
// The floors that scroll behind the home screen: each slides towards the
// camera and jumps one piece ahead once a whole piece has gone by, so a few
// of them make an endless strip. They stand still during play; the in-run
// screen stops and resets them. Main thread; without a run controller they
// stand still.

#include "platform/engine/Component.h"
#include "platform/engine/Vector3.h"

class FloorRepeaterScript : public Engine::Component {
public:
    static constexpr float kSpeed = 10.0f;
    static constexpr float kPieceLength = 70.0f;

    Engine::Vector3 startPosition;
    bool canMove = false;

    void StopMovement() { canMove = false; }
    void Reset();

    void Start() override;
    void FixedUpdate() override;
    std::string TypeName() const override { return "FloorRepeaterScript"; }
};
