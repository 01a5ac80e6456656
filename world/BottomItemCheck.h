#pragma once
// A trigger below the player: counts the obstacles a jump clears, while the
// run has no result. Main thread; nothing without a player or run record.

#include "platform/engine/Component.h"

class BottomItemCheck : public Engine::Component {
public:
    void OnTriggerEnter(Engine::Collider& other) override;
    std::string TypeName() const override { return "BottomItemCheck"; }
};
