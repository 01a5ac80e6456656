#pragma once
// The character on the title screen: dances, looks sad, or idles, the idle
// clip replaying with a five-second rest between plays. The clips are
// played by name on the clip-animation component of the same object.
// Main thread; without that component, or a clip, nothing plays.

#include "platform/engine/Component.h"
#include "run/player/AnimationManager.h"

#include <string_view>

class TitleCharacter : public Engine::Component {
public:
    static constexpr float kIdleRest = 5.0f;

    AnimationManager::AnimationSet dance;
    AnimationManager::AnimationSet idle;
    AnimationManager::AnimationSet sad;

    void PlayAnimation(std::string_view name);
    void ResetAnimation();
    void Dance();
    void ShowSad();
    void ShowIdle();

    std::string TypeName() const override { return "TitleCharacter"; }

private:
    Engine::Routine WaitForIdleEnd(unsigned loop);
    Engine::Routine RestThenIdle(unsigned loop);
    // Each play of a clip starts a new loop; routines of an older one end.
    unsigned loop_ = 0;
};
