#pragma once
// One speaker of the intro conversation: plays a clip on the character's
// own Animation and, when asked to watch it, tells the conductor its name
// once the clip is 95 % through, so the speech bubble pops in just before
// the gesture ends. Main thread. Failure: a character without an Animation
// or without the named clip counts as done at once, so the conversation
// never waits on a clip that cannot play.

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

#include <string>
#include <string_view>

namespace Engine {
class Animation;
}  // namespace Engine

class DialogueCharacter : public Engine::Component {
public:
    static constexpr float kDoneAt = 0.95f;

    std::string characterName;
    std::string currentAnimationName;

    void PlayAnimation(std::string_view animationName);
    void PlayAnimationLoop(std::string_view animationName);
    void ResetAnimation();

    void Awake() override;
    std::string TypeName() const override { return "DialogueCharacter"; }

private:
    Engine::Animation* animation();
    Engine::Routine CheckTime();
    void ReportDone();
};
