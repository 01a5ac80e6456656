/*
 * Plays a sorted list of timed cues against a clock and starts over each period. Tap and Drag only
 * break an input into several cues for Add, and Update fires whatever is due. Add cues before play
 * starts, since an insert behind next_ shifts the list under it.
 */
#include "game/prototypes/PrototypePilot.h"

#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"

#include <algorithm>

namespace {

// Long enough that the press is seen as held in at least one frame.
constexpr float kHoldSeconds = 0.05f;

}  // namespace

void PrototypePilot::Add(float at, std::function<void()> act)
{
    const Cue cue{at, std::move(act)};
    // The upper bound puts a cue after others of the same time, so equal cues fire in the order
    // they were added.
    cues_.insert(std::upper_bound(cues_.begin(), cues_.end(), cue,
                                  [](const Cue& a, const Cue& b) { return a.at < b.at; }),
                 cue);
}

void PrototypePilot::Tap(float at, Engine::KeyCode key)
{
    Add(at, [key] { Engine::Input::FeedKey(key, true); });
    Add(at + kHoldSeconds, [key] { Engine::Input::FeedKey(key, false); });
}

void PrototypePilot::Drag(float at, Engine::Vector2 by)
{
    // The screen's middle is taken when the drag is scheduled, not when it plays.
    const Engine::Vector2 from{static_cast<float>(Engine::Screen::width) * 0.5f, static_cast<float>(Engine::Screen::height) * 0.5f};
    Add(at, [from] {
        Engine::Input::FeedMousePosition(from);
        Engine::Input::FeedMouseButton(0, true);
    });
    Add(at + kHoldSeconds, [from, by] { Engine::Input::FeedMousePosition(from + by); });
    Add(at + 2.0f * kHoldSeconds, [] { Engine::Input::FeedMouseButton(0, false); });
}

void PrototypePilot::Update()
{
    elapsed_ += Engine::Time::deltaTime;
    // A long frame may pass several cues, and all of them fire in order.
    while (next_ < cues_.size() && cues_[next_].at <= elapsed_) {
        cues_[next_++].act();
    }
    if (elapsed_ >= periodSeconds) {
        // Subtracting keeps the overshoot, so the loop does not drift: with a period of 6, 6.02
        // becomes 0.02.
        elapsed_ -= periodSeconds;
        next_ = 0;
        if (onRestart) {
            onRestart();
        }
    }
}
