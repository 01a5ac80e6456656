#pragma once
// The player's legacy clip driver: a small state machine of handlers, the
// current one run every frame, each playing its clip and handing over to the
// next when the clip is far enough through. The player controller makes a
// handler current by assigning animationState. Reads the run's speed and the
// player's rolling flag through RunView. Main thread. Failure: a missing clip
// component or clip only means nothing is played.

#include "platform/engine/Animation.h"
#include "platform/engine/AnimationClip.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

#include <memory>

class AnimationManager : public Engine::Component {
public:
    // A handler of this component, as the controller names it.
    using AnimationHandle = void (AnimationManager::*)();

    struct AnimationSet {
        std::shared_ptr<const Engine::AnimationClip> animation;
        float AnimationSpeed = 1.0f;
    };

    AnimationHandle animationState = nullptr;
    float MoveSpeed = 0.0f;
    float DefaultMoveSpeed = 0.0f;
    AnimationSet run;
    AnimationSet roll;
    AnimationSet jumpLeft;
    AnimationSet jumpRight;
    AnimationSet jumpLoop;
    AnimationSet jumpUp;
    AnimationSet jumpDown;  // carried, not played
    AnimationSet dead;
    AnimationSet spin;      // carried, not played
    // The clip component; taken from the object when the scene leaves it empty.
    Engine::ObjectRef<Engine::Animation> clips;

    void Run();
    void Jump();
    void JumpSecond();
    void JumpLoop();
    void JumpEnd();
    void Roll();
    void TurnLeft();
    void TurnRight();
    void Dead();

    void Awake() override;
    void Start() override;
    void Update() override;
    std::string TypeName() const override { return "AnimationManager"; }

private:
    // Plays the set's clip at speed; its state, or null without one.
    Engine::AnimationState* PlaySet(const AnimationSet& set, float speed);
    float NormalizedTime(const AnimationSet& set) const;
};
