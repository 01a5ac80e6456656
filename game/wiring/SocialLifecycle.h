#pragma once
// Follows the application to the background and back for the social side:
// the SDK hears of each return, and the avatar cache is emptied when it is a
// day old. One persistent object made by the social wiring. Main thread.
// Failure: none (the cache clearing swallows its own errors).

#include "platform/engine/Component.h"

#include <string>

class SocialLifecycle : public Engine::Component {
public:
    void OnApplicationPause(bool paused) override;
    std::string TypeName() const override { return "SocialLifecycle"; }
};
