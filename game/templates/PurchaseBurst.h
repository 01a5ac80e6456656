#pragma once
// The sparkle of an unlock or a purchase: gold flecks that fly out from the
// middle of the screen, spin and fade, for the interface's purchase effect.
// Built as a hidden showcase over the menus with the effect under it: the
// interface shows the showcase (which plays the burst) or, while it shows,
// restarts the effect; the showcase hides itself once the flecks have faded.
// Real time, as unlocks happen on menus that may stand at time scale 0.
// Main thread. Nothing fails.

#include "platform/engine/Component.h"

#include <string>

namespace Engine {
class GameObject;
}

class PurchaseBurst : public Engine::Component {
public:
    static constexpr float kSeconds = 0.9f;
    static constexpr float kReach = 170.0f;  // UI units from the middle
    static constexpr int kFlecks = 12;
    static constexpr int kDepth = 95;  // over the menus and their popups

    // The showcase, hidden, under `parent`; answers the effect itself.
    static Engine::GameObject* Build(Engine::GameObject* parent);

    void OnEnable() override;
    void Update() override;
    std::string TypeName() const override { return "PurchaseBurst"; }

private:
    void Place();
    float t_ = 0.0f;
};
