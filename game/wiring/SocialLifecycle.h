#pragma once
// The social side's start and its trips to the background and back: a
// player who connected the game service is signed in again at start, the
// SDK hears of each return, and the avatar cache is emptied when it is a
// day old. One persistent object made by the social wiring. Main thread.
// Failure: none (the cache clearing swallows its own errors).

#include "platform/engine/Component.h"

#include <string>

class SocialLifecycle : public Engine::Component {
public:
    void Start() override;
    void OnApplicationPause(bool paused) override;
    std::string TypeName() const override { return "SocialLifecycle"; }
};
