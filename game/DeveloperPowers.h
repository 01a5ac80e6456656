#pragma once
// A developer build's way to see the power strip without chasing pickups:
// every run starts with the named powers running ("magnet", "jetpack",
// "multiplier", "sprint", "doublejump"), each for kSeconds of game time, once
// the run is in play. Main thread. Failure: an unknown name is logged and
// left out; without a run or a player nothing is granted.

#include "platform/engine/Component.h"

#include <string>
#include <vector>

class DeveloperPowers : public Engine::Component {
public:
    static constexpr float kSeconds = 30.0f;

    // Keeps the names it knows; false when one was not known.
    bool SetPowers(const std::vector<std::string>& names);
    const std::vector<std::string>& powers() const { return powers_; }

    void Update() override;
    std::string TypeName() const override { return "DeveloperPowers"; }

private:
    std::vector<std::string> powers_;
    bool granted_ = false;  // this run's powers are running
};
