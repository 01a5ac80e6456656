#pragma once
// The trigger near the runner that starts a tutorial lesson: when a track
// item of kind TutorialEntry reaches it, the game stops (time scale 0), the
// shared step cursor jumps to the item's SpeedLevel rounded up, and the
// hint of that step shows until the player controller lets the matching
// swipe through. Main thread. Failure: none; without a hint driver, or with
// no step of that number, the game is not stopped.

#include "platform/engine/Component.h"

#include <string>

class TutorialActivator : public Engine::Component {
public:
    // The step a tutorial entry item with this SpeedLevel starts.
    static int StepFor(float speedLevel);

    void OnTriggerEnter(Engine::Collider& other) override;
    std::string TypeName() const override { return "TutorialActivator"; }
};
