#pragma once
// One level node's record: its number from 1, its mission, and whether it
// has been unlocked. Plain value; `isUnlocked` is only ever turned on.

#include "run/controller/RunMission.h"

#include <memory>

struct LevelDetails {
    int level = 0;
    bool isUnlocked = false;
    std::shared_ptr<IRunMission> mission;
};
