#pragma once
// The coconut outfit's burst: brown shell pieces that fly apart from the
// hero's head and fade, for the interface's coconut effect. The effect's
// first child carries this component and starts over each time it is shown;
// the effect hides itself when the pieces have settled. Game time, so a
// paused run holds it. Main thread. Nothing fails.

#include "platform/engine/Component.h"

#include <string>

namespace Engine {
class GameObject;
}

class CoconutBurst : public Engine::Component {
public:
    static constexpr float kSeconds = 0.7f;
    static constexpr float kReach = 0.6f;

    // The effect, hidden, its burst ready under it.
    static Engine::GameObject* Build();

    void OnEnable() override;
    void Update() override;
    std::string TypeName() const override { return "CoconutBurst"; }

private:
    float t_ = 0.0f;
};
