#pragma once
// The run's distance and coins across the top of the screen, read from the
// run-state record each frame it is drawn; until the game has its in-run
// interface this is all the player reads. Draws nothing while no record
// exists. Main thread.

#include "platform/engine/Component.h"

class RunReadout : public Engine::Component {
public:
    static constexpr int kOrder = 100;

    void OnEnable() override;
    void OnDisable() override;
    std::string TypeName() const override { return "RunReadout"; }

private:
    int overlay_ = -1;
};
