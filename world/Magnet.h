#pragma once
// The magnet's pull trigger on the player: every active coin that enters it
// flies to the player's magnet object (the player itself when it has none).
// Main thread; does nothing without a player.

#include "platform/engine/Component.h"

class Magnet : public Engine::Component {
public:
    void OnTriggerEnter(Engine::Collider& other) override;
    std::string TypeName() const override { return "Magnet"; }
};
