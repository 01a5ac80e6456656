#pragma once
// A trigger on the evader: coins, food and drop items it passes fly out of
// its bag to their places on the track. Main thread.

#include "platform/engine/Component.h"

class EnemyDrop : public Engine::Component {
public:
    void OnTriggerEnter(Engine::Collider& other) override;
    std::string TypeName() const override { return "EnemyDrop"; }
};
