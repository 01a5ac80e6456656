#pragma once
// A timed phase that can be paused: when it began (game time) and how long it
// lasts. A pause turns `duration` into what is still left. Plain value.

#include "platform/engine/Time.h"

namespace Orvel {

struct TimerData {
    float startTime = 0.0f;
    float duration = 0.0f;

    void CalcuateNewDuration() { duration -= Engine::Time::time - startTime; }
};

}  // namespace Orvel
