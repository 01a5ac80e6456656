#pragma once
// Plays the current mission once the game is ready, as the mission screen's
// play button will: once the track's first layout and the avatar are there,
// the mission's opening cutscene loads (first run of a mission that has
// one), or the cutscene's end is announced at once, and the in-run
// interface starts the run from that end. Replays are the interface's. It
// skips the tutorial, whose prompts have no interface yet. Main thread;
// with no run controller it waits.

#include "platform/engine/Component.h"

class RunStarter : public Engine::Component {
public:
    static inline RunStarter* instance = nullptr;

    // The mission has been asked to play.
    bool played = false;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    std::string TypeName() const override { return "RunStarter"; }

private:
    void PlayMission();
};
