#pragma once
// A trigger ahead of the player: an item that comes into it starts its spin
// and settles whether its mesh shows (and a letter item takes its letter).
// Main thread.

#include "platform/engine/Component.h"

class CoinRotation : public Engine::Component {
public:
    void OnTriggerEnter(Engine::Collider& other) override;
    std::string TypeName() const override { return "CoinRotation"; }
};
