/*
 * Plays a figure's clips by name and keeps the idle one repeating through a pair of coroutines.
 * ShowIdle starts the clip and WaitForIdleEnd, which hands over to RestThenIdle, which calls
 * ShowIdle again. They share loop_: a routine carries the number it was started with and quits
 * once the counter has moved on.
 */
#include "ui/frontend/home/TitleCharacter.h"

#include "platform/engine/Animation.h"
#include "platform/engine/AnimationClip.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace {
std::string_view ClipName(const AnimationManager::AnimationSet& set)
{
    return set.animation ? std::string_view(set.animation->name()) : std::string_view{};
}
}  // namespace

void TitleCharacter::PlayAnimation(std::string_view name)
{
    Engine::Animation* clips = GetComponent<Engine::Animation>();
    if (!clips || name.empty()) {
        return;
    }
    clips->Play(name);
}

void TitleCharacter::ResetAnimation()
{
    ++loop_;
    if (Engine::Animation* clips = GetComponent<Engine::Animation>()) {
        clips->Stop();
    }
}

void TitleCharacter::Dance()
{
    ++loop_;
    PlayAnimation(ClipName(dance));
}

void TitleCharacter::ShowSad()
{
    ++loop_;
    PlayAnimation(ClipName(sad));
}

void TitleCharacter::ShowIdle()
{
    // One loop at a time: a second call restarts the wait instead of doubling it.
    PlayAnimation(ClipName(idle));
    StartCoroutine(WaitForIdleEnd(++loop_));
}

Engine::Routine TitleCharacter::WaitForIdleEnd(unsigned loop)
{
    while (loop == loop_) {
        Engine::Animation* clips = GetComponent<Engine::Animation>();
        const Engine::AnimationState* state = clips ? clips->Find(ClipName(idle)) : nullptr;
        if (!state) {
            co_return;
        }
        // Polling once a frame can step over the clip's exact end, so its last twentieth counts as
        // finished.
        if (state->normalizedTime() >= 0.95f) {
            break;
        }
        co_await Engine::NextFrame{};
    }
    if (loop == loop_) {
        StartCoroutine(RestThenIdle(loop));
    }
}

Engine::Routine TitleCharacter::RestThenIdle(unsigned loop)
{
    float left = kIdleRest;
    while (left > 0.0f) {
        co_await Engine::NextFrame{};
        // Checked after the wait, since Dance, ShowSad or ResetAnimation may have run in the
        // meantime.
        if (loop != loop_) {
            co_return;
        }
        left -= Engine::Time::deltaTime;
    }
    ShowIdle();
}
