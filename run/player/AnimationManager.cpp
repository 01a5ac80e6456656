/*
 * Drives the player's clips through a member-function pointer: Update calls the handler that
 * animationState holds, and the handler plays its clip, reads how far it has got and may store its
 * successor. A successor chosen this way first runs on the next Update. Awake has to have added
 * the clips by then, because PlaySet looks them up by name, and Start records the base speed that
 * Run scales against.
 */
#include "run/player/AnimationManager.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "run/controller/RunView.h"

namespace {

float PlayerSpeedNow()
{
    const IRunView& run = RunView::Get();
    return run.hasRunState() ? run.PlayerSpeed() : 0.0f;
}

void SetPlayerRolling(bool value)
{
    if (IRunView& run = RunView::Get(); run.hasRunController() && run.hasPlayer()) {
        run.SetRolling(value);
    }
}

}  // namespace

void AnimationManager::Awake()
{
    if (!clips) {
        clips = GetComponent<Engine::Animation>();
    }
    Engine::Animation* anim = clips.get();
    if (!anim) {
        return;
    }
    // The handlers hand over by normalised time, so one-shot clips hold
    // their last frame instead of rewinding before the handler sees the end.
    for (AnimationSet* set : {&run, &roll, &jumpLeft, &jumpRight, &jumpLoop, &jumpUp, &jumpDown, &dead, &spin}) {
        // A clip whose name the component already has is left with the wrap mode it came with, and
        // two sets sharing a clip add it once.
        if (!set->animation || anim->Find(set->animation->name())) {
            continue;
        }
        Engine::AnimationState* s = anim->AddClip(set->animation);
        s->SetWrapMode(set == &run ? Engine::WrapMode::Loop : Engine::WrapMode::ClampForever);
    }
}

void AnimationManager::Start()
{
    animationState = &AnimationManager::Run;
    // Without run state this is 0, and Run then falls back to a ratio of 1.
    DefaultMoveSpeed = PlayerSpeedNow();
}

void AnimationManager::Update()
{
    if (animationState) {
        (this->*animationState)();
    }
}

Engine::AnimationState* AnimationManager::PlaySet(const AnimationSet& set, float speed)
{
    Engine::Animation* anim = clips.get();
    if (!anim || !set.animation) {
        return nullptr;
    }
    Engine::AnimationState* s = anim->Find(set.animation->name());
    if (!s) {
        return nullptr;
    }
    s->SetSpeed(speed);
    anim->Play(set.animation->name());
    return s;
}

float AnimationManager::NormalizedTime(const AnimationSet& set) const
{
    const Engine::Animation* anim = clips.get();
    const Engine::AnimationState* s = anim && set.animation ? anim->Find(set.animation->name()) : nullptr;
    return s ? s->normalizedTime() : 0.0f;
}

void AnimationManager::Run()
{
    // Before the first frame's reading of the speed there is nothing to scale by.
    const float ratio = DefaultMoveSpeed > 0.0f ? PlayerSpeedNow() / DefaultMoveSpeed : 1.0f;
    MoveSpeed = ratio * run.AnimationSpeed;
    // With a base speed of 10 and a present speed of 5, the clip plays at half its set speed. At
    // 20 MoveSpeed doubles, but the clip stays capped at the set speed.
    PlaySet(run, Engine::Mathf::Min(MoveSpeed, run.AnimationSpeed));
}

void AnimationManager::Jump()
{
    animationState = &AnimationManager::JumpLoop;
}

void AnimationManager::JumpSecond()
{
    PlaySet(roll, roll.AnimationSpeed);
    if (NormalizedTime(jumpUp) > 0.95f) {
        animationState = &AnimationManager::JumpLoop;
    }
}

void AnimationManager::JumpLoop()
{
    PlaySet(jumpLoop, jumpLoop.AnimationSpeed);
    if (NormalizedTime(jumpLoop) > 0.99f) {
        animationState = &AnimationManager::Run;
    }
}

void AnimationManager::JumpEnd()
{
    JumpLoop();
}

void AnimationManager::Roll()
{
    PlaySet(roll, roll.AnimationSpeed);
    // The rolling flag is raised again on each frame of the roll and dropped in the same frame
    // that hands back to Run.
    if (NormalizedTime(roll) > 0.85f) {
        animationState = &AnimationManager::Run;
        SetPlayerRolling(false);
    } else {
        SetPlayerRolling(true);
    }
}

void AnimationManager::TurnLeft()
{
    PlaySet(jumpLeft, jumpLeft.AnimationSpeed);
    if (NormalizedTime(jumpLeft) > 0.8f) {
        animationState = &AnimationManager::Run;
    }
}

void AnimationManager::TurnRight()
{
    PlaySet(jumpRight, jumpRight.AnimationSpeed);
    if (NormalizedTime(jumpRight) > 0.8f) {
        animationState = &AnimationManager::Run;
    }
}

void AnimationManager::Dead()
{
    // No successor is set here, so this handler stays current until animationState is assigned
    // from elsewhere.
    PlaySet(dead, dead.AnimationSpeed);
}
