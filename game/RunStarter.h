#pragma once
// Starts runs on its own while the game has no in-run interface to do it:
// once the track's first layout is ready it resets the run and plays, and a
// little while after each game over it plays again. It skips the tutorial,
// whose prompts have no interface yet. Counts what it did so a
// replayed session can be checked. Main thread; with no run controller it
// waits.

#include "platform/engine/Component.h"

class RunStarter : public Engine::Component {
public:
    static constexpr float kRestartDelaySeconds = 2.0f;

    static inline RunStarter* instance = nullptr;

    int runsStarted = 0;
    int runsEnded = 0;
    // The last finished run's distance and coins (a restart clears the record).
    float lastDistance = 0;
    float lastCoins = 0;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    std::string TypeName() const override { return "RunStarter"; }

private:
    void BeginRun();

    bool playing_ = false;
    float overFor_ = 0;
};
