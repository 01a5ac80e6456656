#pragma once
// One entry of the level map: its 1-based number, whether it is open, and
// its mission. The level map fills and reads it.

#include "run/controller/RunMission.h"

#include <memory>

struct LevelDetails {
    int level = 0;
    bool isUnlocked = false;
    std::shared_ptr<IRunMission> mission;
};
