/*
 * Plays named clips by keeping a clock, weight and fade for each state and blending the enabled
 * ones into a pose, layer by layer. Play, CrossFade and Stop only change states; the pose follows
 * when LateUpdate runs Evaluate, which advances fades and clocks, gathers events and calls Sample.
 * Clips are bound to the pose at the first Sample, and from then on as they are added.
 */
#include "platform/engine/Animation.h"

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace Engine {

// ---------------------------------------------------------------- states

void AnimationState::SetTime(float seconds) { time_ = seconds; }

float AnimationState::normalizedTime() const
{
    const float len = length();
    return len > 0.0f ? time_ / len : 0.0f;
}

void AnimationState::SetNormalizedTime(float t) { time_ = t * length(); }

// Cancels a running fade as well, since the next Evaluate would otherwise move the weight away
// from the value set here.
void AnimationState::SetWeight(float weight)
{
    weight_ = std::max(0.0f, weight);
    fadeRate_ = 0.0f;
}

void AnimationState::SetEnabled(bool enabled) { enabled_ = enabled; }

// ---------------------------------------------------------------- the component

void Animation::SetClip(std::shared_ptr<const AnimationClip> clip)
{
    defaultClip_ = std::move(clip);
    if (defaultClip_ && !Find(defaultClip_->name())) {
        AddClip(defaultClip_);
    }
}

AnimationState* Animation::AddClip(std::shared_ptr<const AnimationClip> clip, std::string name)
{
    if (!clip) {
        Debug::LogWarning("[Animation] AddClip: no clip for '" + name + "' on " + gameObject()->name());
        return nullptr;
    }
    if (name.empty()) {
        name = clip->name();
    }
    // Before the first Sample the pose has no root, so binding waits; Sample then binds the clips
    // of all states.
    if (poseBound_) {
        pose_.Bind(clip);
    }
    AnimationState* s = Find(name);
    if (!s) {
        states_.emplace_back();
        s = &states_.back();
        s->name_ = std::move(name);
    }
    // Replacing a clip keeps the state's time, speed, layer and weight, so a playing state carries
    // on with the new clip. The wrap mode alone goes back to Default.
    s->clip_ = std::move(clip);
    s->wrapMode_ = WrapMode::Default;
    return s;
}

AnimationState* Animation::Find(std::string_view name)
{
    for (auto& s : states_) {
        if (s.name_ == name) {
            return &s;
        }
    }
    return nullptr;
}

const AnimationState* Animation::Find(std::string_view name) const
{
    return const_cast<Animation*>(this)->Find(name);
}

AnimationState* Animation::FindOrWarn(std::string_view name, const char* what)
{
    AnimationState* s = Find(name);
    if (!s) {
        Debug::LogWarning(std::string("[Animation] ") + what + ": no clip '" + std::string(name) + "' on " +
                          gameObject()->name());
    }
    return s;
}

// The state's own mode wins over the clip's. Default in both means Once, so Evaluate stops such a
// state at its end.
WrapMode Animation::WrapOf(const AnimationState& s) const
{
    WrapMode w = s.wrapMode_;
    if (w == WrapMode::Default && s.clip_) {
        w = s.clip_->wrapMode();
    }
    return w == WrapMode::Default ? WrapMode::Once : w;
}

// Clears playback and fade together, so the next start begins at time 0 with no old fade. Speed,
// layer and wrap mode survive.
void Animation::StopState(AnimationState& s)
{
    s.enabled_ = false;
    s.time_ = 0.0f;
    s.weight_ = 0.0f;
    s.fadeRate_ = 0.0f;
    s.stopAtZero_ = false;
    s.fresh_ = true;
}

bool Animation::Play()
{
    if (!defaultClip_) {
        return false;
    }
    return Play(defaultClip_->name());
}

bool Animation::Play(std::string_view name)
{
    AnimationState* target = FindOrWarn(name, "Play");
    if (!target) {
        return false;
    }
    // Only the target's layer is cut; states in other layers play on.
    for (auto& s : states_) {
        if (&s != target && s.layer_ == target->layer_ && s.enabled_) {
            StopState(s);
        }
    }
    if (!target->enabled_) {
        StopState(*target);
        target->enabled_ = true;
    }
    // Drops any fade CrossFade had begun on the target, which could otherwise still carry it to
    // zero and stop it.
    target->weight_ = 1.0f;
    target->fadeRate_ = 0.0f;
    target->stopAtZero_ = false;
    return true;
}

void Animation::CrossFade(std::string_view name, float fadeLength)
{
    // Written as a negation so that NaN takes this path along with zero and negative lengths,
    // which would spoil the division below.
    if (!(fadeLength > 0.0f)) {
        Play(name);
        return;
    }
    AnimationState* target = FindOrWarn(name, "CrossFade");
    if (!target) {
        return;
    }
    // Weight change per second: a 0.25 s fade gives 4, so a 0.05 s frame moves a weight by 0.2.
    const float rate = 1.0f / fadeLength;
    for (auto& s : states_) {
        if (&s != target && s.layer_ == target->layer_ && s.enabled_) {
            s.fadeTarget_ = 0.0f;
            s.fadeRate_ = rate;
            s.stopAtZero_ = true;
        }
    }
    // A stopped target fades in from weight 0; one already playing keeps its time and fades on
    // from its present weight.
    if (!target->enabled_) {
        StopState(*target);
        target->enabled_ = true;
    }
    target->fadeTarget_ = 1.0f;
    target->fadeRate_ = rate;
    target->stopAtZero_ = false;
}

void Animation::Stop()
{
    for (auto& s : states_) {
        StopState(s);
    }
}

void Animation::Stop(std::string_view name)
{
    if (AnimationState* s = FindOrWarn(name, "Stop")) {
        StopState(*s);
    }
}

void Animation::Rewind(std::string_view name)
{
    if (AnimationState* s = FindOrWarn(name, "Rewind")) {
        s->time_ = 0.0f;
        s->fresh_ = true;
    }
}

bool Animation::IsPlaying(std::string_view name) const
{
    const AnimationState* s = Find(name);
    return s && s->enabled_;
}

bool Animation::isPlaying() const
{
    return std::any_of(states_.begin(), states_.end(), [](const AnimationState& s) { return s.enabled_; });
}

void Animation::Sample()
{
    if (!poseBound_) {
        pose_.SetRoot(&transform());
        for (const auto& s : states_) {
            pose_.Bind(s.clip_);
        }
        poseBound_ = true;
    }
    layers_.clear();
    for (const auto& s : states_) {
        if (s.enabled_ && s.weight_ > 0.0f && s.clip_) {
            layers_.push_back(s.layer_);
        }
    }
    // Highest layer first, as the pose takes them in that order. The sort must precede unique,
    // which removes only neighbouring repeats.
    std::sort(layers_.begin(), layers_.end(), std::greater<>());
    layers_.erase(std::unique(layers_.begin(), layers_.end()), layers_.end());
    pose_.BeginFrame();
    for (int layer : layers_) {
        pose_.BeginLayer();
        for (const auto& s : states_) {
            if (s.enabled_ && s.layer_ == layer && s.weight_ > 0.0f && s.clip_) {
                // The state's clock may run past the clip's length; it is wrapped here for the
                // pose and time_ itself stays unwrapped.
                pose_.Add(s.clip_, s.clip_->WrapTime(s.time_, WrapOf(s)), s.weight_);
            }
        }
        pose_.EndLayer(1.0f);
    }
    pose_.Apply(false);
}

void Animation::Evaluate(float dt)
{
    dt = std::max(0.0f, dt);
    std::vector<const AnimationEvent*> events;
    std::vector<AnimationState*> finished;
    for (auto& s : states_) {
        if (!s.enabled_) {
            continue;
        }
        if (s.fadeRate_ > 0.0f) {
            const float step = dt * s.fadeRate_;
            if (s.weight_ < s.fadeTarget_) {
                s.weight_ = std::min(s.fadeTarget_, s.weight_ + step);
            } else {
                // A weight already at its target lands here too, stays put and lets the fade end
                // below.
                s.weight_ = std::max(s.fadeTarget_, s.weight_ - step);
            }
            // Exact comparison is sound because min and max return the target itself once the step
            // reaches it.
            if (s.weight_ == s.fadeTarget_) {
                s.fadeRate_ = 0.0f;
                if (s.stopAtZero_ && s.weight_ <= 0.0f) {
                    // Stopped before its clock moves, so a faded-out state adds neither events nor
                    // pose this frame.
                    StopState(s);
                    continue;
                }
            }
        }
        const float from = s.time_;
        s.time_ += dt * s.speed_;
        const WrapMode wrap = WrapOf(s);
        // With a negative speed time runs backwards, and such a step collects no events.
        if (s.clip_ && s.time_ >= from) {
            s.clip_->CollectEvents(from, s.time_, s.fresh_, wrap, events);
        }
        s.fresh_ = false;
        if (wrap == WrapMode::Once && s.time_ >= s.length()) {
            // Only noted for now: stopping here would zero the time and weight before Sample can
            // pose the clip's end. At speed 1 and length 1.0, a time of 0.98 plus a 0.05 step
            // gives 1.03 and finishes.
            finished.push_back(&s);
        }
    }
    Sample();
    for (AnimationState* s : finished) {
        StopState(*s);
    }
    // Delivered after the stops, so a handler that plays a finished clip again is not undone by
    // them.
    for (const AnimationEvent* e : events) {
        DeliverAnimationEvent(*gameObject(), *e);
    }
}

void Animation::Start()
{
    // A clip started before this runs is left playing instead of being cut off by the default one.
    if (playAutomatically_ && defaultClip_ && !isPlaying()) {
        Play();
    }
}

void Animation::LateUpdate() { Evaluate(Time::deltaTime); }

}  // namespace Engine
