/*
 * Plays a timeline by pushing spans of time through its tracks, onto targets bound by track name.
 * While playing, LateUpdate calls Advance, which moves the time and hands the span to Apply; Apply
 * starts clips, runs custom behaviours, switches objects on and off, poses animators and fires
 * markers. The state of a pass sits in runs_, built by ResetPass and undone by EndTracks. active_
 * means a pass is set up and state_ whether time moves, so a paused director keeps its pass.
 * Callbacks may stop the director at many points, so Stop raises generation_, and Apply and
 * Advance give up once it differs.
 */
#include "platform/engine/PlayableDirector.h"

#include "platform/engine/AnimationClip.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void PlayableDirector::SetPlayableAsset(std::shared_ptr<const TimelineAsset> asset)
{
    // Stopped while asset_ is still the old timeline, because EndTracks matches runs_ to its
    // tracks. Bindings go by track name and carry over to the new asset.
    if (asset_ && (active_ || state_ == PlayState::Playing)) {
        Stop();
    }
    asset_ = std::move(asset);
    runs_.clear();
    customClips_.clear();
    time_ = 0.0;
}

std::vector<PlayableBinding> PlayableDirector::outputs() const
{
    std::vector<PlayableBinding> out;
    if (asset_) {
        for (const auto& t : asset_->tracks) {
            out.push_back({t.name, t.type});
        }
    }
    return out;
}

// Null removes the binding. The animator's object is kept as well, so the same binding can serve
// activation and signal tracks.
void PlayableDirector::SetGenericBinding(std::string_view trackName, Animator* animator)
{
    if (!animator) {
        ClearGenericBinding(trackName);
        return;
    }
    Binding b;
    b.animator = animator;
    b.object = animator->gameObject();
    bindings_[std::string(trackName)] = std::move(b);
}

// Stores no animator; AnimatorOf looks on the object each time one is needed.
void PlayableDirector::SetGenericBinding(std::string_view trackName, GameObject* object)
{
    if (!object) {
        ClearGenericBinding(trackName);
        return;
    }
    Binding b;
    b.object = object;
    bindings_[std::string(trackName)] = std::move(b);
}

// A receiver that isn't an Object has no lifetime to watch, so whoever owns it must clear the
// binding before destroying it.
void PlayableDirector::SetGenericBinding(std::string_view trackName, ITimelineAudioReceiver* receiver)
{
    if (!receiver) {
        ClearGenericBinding(trackName);
        return;
    }
    Binding b;
    b.receiver = receiver;
    b.hasReceiver = true;
    // A receiver that is also an engine object may be destroyed under us.
    if (auto* obj = dynamic_cast<Object*>(receiver)) {
        b.receiverLife = obj->lifetime();
    }
    bindings_[std::string(trackName)] = std::move(b);
}

void PlayableDirector::SetGenericBinding(std::string_view trackName, Component* component)
{
    if (!component) {
        ClearGenericBinding(trackName);
        return;
    }
    Binding b;
    b.component = component;
    b.object = component->gameObject();
    // Null for other component types, and AnimatorOf then falls back to the object.
    b.animator = dynamic_cast<Animator*>(component);
    bindings_[std::string(trackName)] = std::move(b);
}

void PlayableDirector::ClearGenericBinding(std::string_view trackName) { bindings_.erase(std::string(trackName)); }

bool PlayableDirector::HasBinding(std::string_view trackName) const
{
    return bindings_.find(std::string(trackName)) != bindings_.end();
}

PlayableDirector::Binding* PlayableDirector::BindingFor(const TimelineTrack& track)
{
    auto it = bindings_.find(track.name);
    return it == bindings_.end() ? nullptr : &it->second;
}

ITimelineAudioReceiver* PlayableDirector::ReceiverOf(Binding& b) const
{
    if (!b.hasReceiver || (b.receiverLife && !b.receiverLife->alive)) {
        return nullptr;
    }
    return b.receiver;
}

// Prefers the animator that was bound and otherwise searches the object on each call, so one added
// after binding is still found.
Animator* PlayableDirector::AnimatorOf(Binding& b) const
{
    if (Animator* a = b.animator.get()) {
        return a;
    }
    GameObject* go = b.object.get();
    return go ? go->GetComponent<Animator>() : nullptr;
}

// Hands a custom behaviour the most specific target there is: the component, then the animator,
// then the object. A binding with only an audio receiver gives null.
Object* PlayableDirector::PlayerDataOf(Binding& b) const
{
    if (Component* c = b.component.get()) {
        return c;
    }
    if (Animator* a = b.animator.get()) {
        return a;
    }
    return b.object.get();
}

// ---------------------------------------------------------------- playback

void PlayableDirector::ResolveCustomClips()
{
    if (!asset_) {
        return;
    }
    // Runs at each ResetPass, and resizing keeps the clips resolved earlier, so a track is created
    // once per asset.
    customClips_.resize(asset_->tracks.size());
    for (std::size_t ti = 0; ti < asset_->tracks.size(); ++ti) {
        const TimelineTrack& track = asset_->tracks[ti];
        // An unbound track plays nothing; it is read once it has a binding.
        if (track.type != TimelineTrackType::Custom || !customClips_[ti].empty() || !BindingFor(track)) {
            continue;
        }
        auto& clips = customClips_[ti];
        // Sized before the type lookup so that a track of unknown type is no longer empty, and the
        // warning isn't repeated on every pass.
        clips.resize(track.clips.size());
        const auto kind = TimelineAsset::FindTrackType(track.customType);
        if (!kind) {
            Debug::LogWarning("[PlayableDirector] " + asset_->name + ": no track type '" + track.customType +
                              "' for track '" + track.name + "'");
            continue;
        }
        for (std::size_t ci = 0; ci < track.clips.size(); ++ci) {
            std::string error;
            // A clip that fails stays null in its place, which keeps indices in step with the
            // track; ResetPass makes no behaviour for it.
            clips[ci] = kind->CreateClip(track.clips[ci].data, &error);
            if (!clips[ci]) {
                Debug::LogWarning("[PlayableDirector] " + asset_->name + ": track '" + track.name + "', clip " +
                                  std::to_string(ci) + ": " + error);
            }
        }
    }
}

void PlayableDirector::PauseBehaviours()
{
    // Shared ownership keeps each behaviour alive through its callback even if an earlier one
    // empties runs_.
    std::vector<std::shared_ptr<PlayableBehaviour>> paused;
    for (TrackRun& run : runs_) {
        for (std::size_t ci = 0; ci < run.playing.size() && ci < run.behaviours.size(); ++ci) {
            if (run.playing[ci] && run.behaviours[ci]) {
                run.playing[ci] = false;
                paused.push_back(run.behaviours[ci]);
            }
        }
    }
    // Called after the bookkeeping: a behaviour may stop or replay the director.
    for (const auto& behaviour : paused) {
        behaviour->OnBehaviourPause(FrameData{});
    }
}

// Readies runs_ for a new pass. Behaviours still playing are paused first, as they are about to be
// replaced.
void PlayableDirector::ResetPass()
{
    PauseBehaviours();
    if (!asset_) {
        runs_.clear();
        return;
    }
    ResolveCustomClips();
    // Resizing keeps existing entries, and the loop resets only the clip and behaviour state. The
    // captured activation state and overlay index therefore survive a loop, and Stop can restore
    // what held before the first pass.
    runs_.resize(asset_->tracks.size());
    for (std::size_t i = 0; i < runs_.size(); ++i) {
        const std::size_t clips = asset_->tracks[i].clips.size();
        TrackRun& run = runs_[i];
        run.started.assign(clips, false);
        // Left empty for a track without custom clips, which is how Apply knows it has no
        // behaviours to run.
        run.behaviours.clear();
        run.playing.clear();
        if (i < customClips_.size() && !customClips_[i].empty()) {
            run.behaviours.resize(clips);
            run.playing.assign(clips, false);
            for (std::size_t ci = 0; ci < clips && ci < customClips_[i].size(); ++ci) {
                if (customClips_[i][ci]) {
                    run.behaviours[ci] = customClips_[i][ci]->CreatePlayable();
                }
            }
        }
    }
}

// On a paused pass this only lets time move again. Without a pass it starts one at the current
// time, so a SetTime made beforehand chooses where playback begins.
void PlayableDirector::Play()
{
    if (!asset_) {
        Debug::LogWarning("[PlayableDirector] Play: no timeline on " + gameObject()->name());
        return;
    }
    playedOnce_ = true;
    if (state_ == PlayState::Playing) {
        return;
    }
    state_ = PlayState::Playing;
    if (!active_) {
        active_ = true;
        ResetPass();
        // The span has no length, but fromStart lets clips and markers lying exactly at the
        // current time fire at once.
        Apply(time_, time_, true);
    }
}

void PlayableDirector::Play(std::shared_ptr<const TimelineAsset> asset)
{
    SetPlayableAsset(std::move(asset));
    Play();
}

// State and time are reset first, so behaviours paused by EndTracks already see a stopped director
// at time 0.
void PlayableDirector::Stop()
{
    const bool wasRunning = active_ || state_ == PlayState::Playing;
    state_ = PlayState::Paused;
    time_ = 0.0;
    if (active_) {
        EndTracks();
    }
    active_ = false;
    // Tells any Apply or Advance further up the stack that its pass is gone and it must return.
    ++generation_;
    // The callbacks run only if something was active or playing, so a second Stop is silent.
    if (wasRunning) {
        const auto callbacks = stopped;  // a callback may add or clear callbacks
        for (const auto& cb : callbacks) {
            if (cb) {
                cb(*this);
            }
        }
    }
}

// Leaves active_ and runs_ alone, so objects and overlays stay as last applied and Resume carries
// on from there.
void PlayableDirector::Pause()
{
    if (state_ == PlayState::Playing) {
        state_ = PlayState::Paused;
    }
}

void PlayableDirector::Resume()
{
    if (active_ && state_ == PlayState::Paused) {
        state_ = PlayState::Playing;
    }
}

// Negative, infinite and NaN values become 0. There is no upper limit here; Advance brings a time
// past the end back to it. Nothing is applied until the next Evaluate or Advance.
void PlayableDirector::SetTime(double seconds)
{
    time_ = std::isfinite(seconds) ? std::max(0.0, seconds) : 0.0;
}

// Applies the current time without playing, and any pass it opens stays active until Stop. The
// span is empty, so clips around the current time start but signal markers don't fire.
void PlayableDirector::Evaluate()
{
    if (!asset_) {
        return;
    }
    if (!active_) {
        active_ = true;
        ResetPass();
    }
    Apply(time_, time_, false);
}

void PlayableDirector::EndTracks()
{
    PauseBehaviours();
    if (!asset_) {
        runs_.clear();
        return;
    }
    for (std::size_t i = 0; i < asset_->tracks.size() && i < runs_.size(); ++i) {
        const TimelineTrack& track = asset_->tracks[i];
        TrackRun& run = runs_[i];
        Binding* b = BindingFor(track);
        // Only objects this pass has touched are changed; a track Apply never reached has nothing
        // captured to restore.
        if (b && track.type == TimelineTrackType::Activation && run.activationCaptured) {
            if (GameObject* go = b->object.get()) {
                switch (track.postPlayback) {
                case ActivationPostPlayback::Active:
                    go->SetActive(true);
                    break;
                case ActivationPostPlayback::Inactive:
                    go->SetActive(false);
                    break;
                case ActivationPostPlayback::Revert:
                    go->SetActive(run.activationBefore);
                    break;
                case ActivationPostPlayback::LeaveAsIs:
                    break;
                }
            }
        }
        // An index of zero or more means this track had a clip in charge of the overlay.
        if (b && run.overlayClip >= 0) {
            if (Animator* a = AnimatorOf(*b)) {
                a->ClearOverlayClip();
            }
        }
    }
    runs_.clear();
}

// Covers the times after from up to and including to. Leaving from out keeps an event on a frame
// boundary from firing in two frames running; fromStart lets it in for the first span of a pass.
void PlayableDirector::Apply(double from, double to, bool fromStart)
{
    const auto asset = asset_;  // a callback may replace the asset; keep this one alive
    if (!asset) {
        return;
    }
    if (runs_.size() != asset->tracks.size()) {
        ResetPass();
    }
    // Compared after calls that can reach user code. A Stop empties runs_, and carrying on would
    // index into nothing.
    const std::uint64_t generation = generation_;
    const double end = asset->duration;
    std::vector<bool> entered;  // custom tracks: clips entered in this span
    // A clip holds its start but not its end, except at the end of the timeline. With a duration
    // of 10 and clips 0 to 5 and 5 to 10, time 5 belongs to the second alone, and time 10 still
    // does, so the last frame keeps its clip.
    auto contains = [&](const TimelineClip& c) {
        return c.start <= to && (to < c.end() || (to >= end && c.end() >= end));
    };
    for (std::size_t ti = 0; ti < asset->tracks.size(); ++ti) {
        const TimelineTrack& track = asset->tracks[ti];
        // A muted track is passed over entirely, markers included.
        if (track.muted) {
            continue;
        }
        const bool custom = track.type == TimelineTrackType::Custom && !runs_[ti].behaviours.empty();
        if (custom) {
            entered.assign(track.clips.size(), false);
        }
        for (std::size_t ci = 0; ci < track.clips.size(); ++ci) {
            const TimelineClip& clip = track.clips[ci];
            if (to < clip.start) {
                runs_[ti].started[ci] = false;  // the playhead went back before it
                continue;
            }
            // Starts a clip the playhead is inside, or one that began within the span. For the
            // span 1.0 to 1.5, a clip from 1.2 to 1.4 starts though it is already over, while one
            // from 0.2 to 0.8 that never started stays unstarted.
            const bool enters = !runs_[ti].started[ci] &&
                                (to < clip.end() || clip.start > from || (fromStart && clip.start >= from));
            if (!enters) {
                continue;
            }
            // Set before the callbacks, so an Evaluate made from one doesn't start the clip again.
            runs_[ti].started[ci] = true;
            if (custom) {
                entered[ci] = true;
            }
            const auto callbacks = clipStarted;
            for (const auto& cb : callbacks) {
                if (cb) {
                    cb(*this, track, clip);
                }
                if (generation != generation_) {
                    return;
                }
            }
            // Looked up after the clipStarted callbacks, so a binding made in one takes effect for
            // this clip.
            Binding* b = BindingFor(track);
            if (!b) {
                continue;
            }
            // Crossfades and sounds are fired once on entry, and nothing is undone when the
            // playhead leaves the clip.
            if (track.type == TimelineTrackType::Animation && !clip.state.empty()) {
                if (Animator* a = AnimatorOf(*b)) {
                    a->CrossFade(clip.state, clip.blend);
                }
            } else if (track.type == TimelineTrackType::Audio) {
                if (ITimelineAudioReceiver* r = ReceiverOf(*b)) {
                    r->PlayTimelineSound(clip.clip);
                }
            }
            if (generation != generation_) {
                return;
            }
        }
        Binding* b = BindingFor(track);
        if (custom && b) {
            Object* playerData = PlayerDataOf(*b);
            for (std::size_t ci = 0; ci < track.clips.size(); ++ci) {
                const TimelineClip& clip = track.clips[ci];
                const std::shared_ptr<PlayableBehaviour> behaviour = runs_[ti].behaviours[ci];
                if (!behaviour) {
                    continue;
                }
                // Time into the clip, then the length of the span. For a clip starting at 2.0 and
                // the span 2.5 to 2.6 that is 0.6 and 0.1.
                const FrameData info{std::max(0.0, to - clip.start), to - from};
                // The entered test catches a clip that began and ended within one span: it still
                // plays and processes one frame, and is paused at the next Apply.
                if (entered[ci] || contains(clip)) {
                    if (!runs_[ti].playing[ci]) {
                        // Set before the call so that a Stop made inside it finds the behaviour
                        // playing and pauses it.
                        runs_[ti].playing[ci] = true;
                        behaviour->OnBehaviourPlay(info);
                        if (generation != generation_) {
                            return;
                        }
                    }
                    behaviour->ProcessFrame(info, playerData);
                } else if (runs_[ti].playing[ci]) {
                    runs_[ti].playing[ci] = false;
                    behaviour->OnBehaviourPause(info);
                }
                if (generation != generation_) {
                    return;
                }
            }
        }
        // The reference is taken only now because the callbacks above may have rebuilt runs_;
        // until here it is indexed afresh each time.
        TrackRun& run = runs_[ti];
        if (track.type == TimelineTrackType::Activation && b) {
            if (GameObject* go = b->object.get()) {
                // The object's own state is recorded once, before the track first changes it, for
                // the Revert setting in EndTracks.
                if (!run.activationCaptured) {
                    run.activationCaptured = true;
                    run.activationBefore = go->activeSelf();
                }
                // The object is on only while some clip covers the time, so gaps between clips and
                // a track with no clips turn it off.
                const bool on = std::any_of(track.clips.begin(), track.clips.end(), contains);
                if (go->activeSelf() != on) {
                    go->SetActive(on);
                    if (generation != generation_) {
                        return;
                    }
                }
            }
        }
        if (track.type == TimelineTrackType::Animation && b) {
            if (Animator* a = AnimatorOf(*b)) {
                int inside = -1;
                for (std::size_t ci = 0; ci < track.clips.size(); ++ci) {
                    if (!track.clips[ci].clip.empty() && contains(track.clips[ci])) {
                        // Keeps the last match, so where clips overlap the later one in the list
                        // wins: with clip 0 over 0 to 3 and clip 1 over 2 to 5, time 2.5 picks
                        // clip 1.
                        inside = static_cast<int>(ci);
                    }
                }
                if (inside >= 0) {
                    const TimelineClip& clip = track.clips[static_cast<std::size_t>(inside)];
                    // Loads when the clip changes, and tries again at each Apply while the last
                    // load gave nothing.
                    if (inside != run.overlayClip || !run.overlay) {
                        run.overlay = AnimationClip::Load(clip.clip);
                    }
                    if (run.overlay) {
                        a->SetOverlayClip(run.overlay, static_cast<float>(to - clip.start));
                    }
                } else if (run.overlayClip >= 0) {
                    a->ClearOverlayClip();
                    run.overlay.reset();
                }
                run.overlayClip = inside;
            }
        }
        if (track.type == TimelineTrackType::Signal) {
            for (const TimelineMarker& m : track.markers) {
                // A marker at 2.0 fires for the span 1.9 to 2.0 and not again for 2.0 to 2.1.
                if (!((m.time > from || (fromStart && m.time >= from)) && m.time <= to)) {
                    continue;
                }
                // Without a binding the event goes to the director's own object. A binding whose
                // object is gone delivers no event, but the signalled callbacks still run.
                GameObject* target = b ? b->object.get() : gameObject();
                if (target) {
                    AnimationEvent ev;
                    ev.time = static_cast<float>(m.time);
                    ev.functionName = m.method;
                    ev.stringParameter = m.parameter;
                    DeliverAnimationEvent(*target, ev);
                }
                const auto callbacks = signalled;
                for (const auto& cb : callbacks) {
                    if (generation != generation_) {
                        return;
                    }
                    if (cb) {
                        cb(*this, track, m);
                    }
                }
                if (generation != generation_) {
                    return;
                }
            }
        }
    }
}

// Moves the time by dt and applies the span, stopping at the end before the wrap mode decides what
// follows. With a duration of 10, a step from 9.9 by 0.3 applies 9.9 to 10 and, when looping, then
// 0 to 0.2.
void PlayableDirector::Advance(double dt)
{
    if (!asset_) {
        return;
    }
    const double from = time_;
    const double to = time_ + dt;
    const double end = asset_->duration;
    if (to < end) {
        time_ = to;
        Apply(from, to, false);
        return;
    }
    const std::uint64_t generation = generation_;
    time_ = end;
    Apply(from, end, false);
    // A callback in that last span may have stopped or replaced the timeline, and wrapping would
    // then act on the wrong pass.
    if (generation != generation_) {
        return;
    }
    switch (wrapMode_) {
    case DirectorWrapMode::None:
        Stop();
        break;
    // The state stays Playing with the time at the end, so each later frame applies an empty span
    // there: the last clips stay in force and no marker repeats.
    case DirectorWrapMode::Hold:
        break;
    case DirectorWrapMode::Loop:
        // A zero duration would make fmod return NaN.
        if (end > 0.0) {
            // A new pass: every clip may start again.
            ResetPass();
            // Wraps an overshoot of more than one pass: 25 past the end of a 10 second timeline
            // lands at 5, and the passes between are not played.
            time_ = std::fmod(to - end, end);
            Apply(0.0, time_, true);
        }
        break;
    }
}

// OnDisable stops the director and rewinds it, so enabling it again plays from the beginning.
void PlayableDirector::OnEnable()
{
    if (playOnAwake_ && asset_) {
        Play();
    }
}

void PlayableDirector::Start()
{
    // Covers an asset assigned after OnEnable ran. playedOnce_ keeps a director that has already
    // been played, even one stopped since, from starting again here.
    if (playOnAwake_ && asset_ && !playedOnce_) {
        Play();
    }
}

void PlayableDirector::OnDisable()
{
    if (active_ || state_ == PlayState::Playing) {
        Stop();
    }
}

void PlayableDirector::LateUpdate()
{
    if (state_ == PlayState::Playing) {
        Advance(static_cast<double>(Time::deltaTime));
    }
}

}  // namespace Engine
