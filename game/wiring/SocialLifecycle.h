#pragma once
// The social side's start: a player who connected the game service is
// signed in again (the run core carries the trips to the background and
// back). One persistent object made by the social wiring. Main thread.
// Failure: none; offline, nothing is asked.

#include "platform/engine/Component.h"

#include <string>

class SocialLifecycle : public Engine::Component {
public:
    void Start() override;
    std::string TypeName() const override { return "SocialLifecycle"; }
};
