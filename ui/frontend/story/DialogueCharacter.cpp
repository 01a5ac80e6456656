/*
 * Plays a speaker's clips and reports to MainMenuStartScript when a watched one is nearly over.
 * PlayAnimation starts the CheckTime routine, which looks at the clip once a frame and ends in
 * ReportDone; PlayAnimationLoop starts no such watch. Both share currentAnimationName, which
 * CheckTime reads afresh on each look.
 */
#include "ui/frontend/story/DialogueCharacter.h"

#include "ui/frontend/story/MainMenuStartScript.h"

#include "platform/engine/Animation.h"
#include "platform/engine/GameObject.h"

void DialogueCharacter::Awake()
{
    RegisterRoutine("CheckTime", [this] { return CheckTime(); });
}

Engine::Animation* DialogueCharacter::animation() { return GetComponent<Engine::Animation>(); }

void DialogueCharacter::PlayAnimation(std::string_view animationName)
{
    currentAnimationName = std::string(animationName);
    if (Engine::Animation* a = animation()) {
        a->Play(currentAnimationName);
    }
    // Ends the watch on an earlier clip first, otherwise two routines would follow the new name
    // and report it twice.
    StopCoroutine("CheckTime");
    StartCoroutine("CheckTime");
}

void DialogueCharacter::PlayAnimationLoop(std::string_view animationName)
{
    currentAnimationName = std::string(animationName);
    if (Engine::Animation* a = animation()) {
        a->Play(currentAnimationName);
    }
}

void DialogueCharacter::ResetAnimation()
{
    if (Engine::Animation* a = animation()) {
        a->Stop();
    }
}

Engine::Routine DialogueCharacter::CheckTime()
{
    for (;;) {
        Engine::Animation* a = animation();
        const Engine::AnimationState* state = a ? a->Find(currentAnimationName) : nullptr;
        if (!state || state->normalizedTime() >= kDoneAt) {
            break;
        }
        // A clip that plays once rewinds as it ends: a long frame can carry
        // it past 95 % and back to 0 between two looks, so a stopped clip is
        // done too.
        if (!a->IsPlaying(currentAnimationName)) {
            break;
        }
        co_await Engine::NextFrame{};
    }
    ReportDone();
}

void DialogueCharacter::ReportDone()
{
    // Stopped before the report, so a clip started in answer to it would not be cut off.
    ResetAnimation();
    // Null before the conductor's Start and after its OnDestroy; the report is then dropped.
    if (MainMenuStartScript* conductor = MainMenuStartScript::instance) {
        conductor->AnimationDone(characterName);
    }
}
