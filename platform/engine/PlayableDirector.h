#pragma once
// Plays a TimelineAsset on the objects bound to its tracks by name.
//
// The director advances in its own LateUpdate by the frame's scaled delta.
// Play evaluates time 0 at once, so clips at the very start act inside the
// call. Entering a clip (once per pass over it; a loop is a new pass) fires
// the clip-start callbacks, plays its animator state and hands an audio clip
// to its receiver. At the end, None stops (the stopped callbacks run),
// Hold keeps playing at the last moment, Loop starts the next pass.
// A custom track's clips each run a behaviour made for the pass: played,
// processed on every frame the clip is active, paused when it ends or the
// director stops; a kind nobody registered is a logged warning and silence.
// Unbound or muted tracks do nothing; bindings are weak and read as unbound
// once their object is destroyed. Main thread only; nothing throws.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/TimelineAsset.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine {

class AnimationClip;
class Animator;
class GameObject;

// What an audio track hands its sounds to (the sound manager).
class ITimelineAudioReceiver {
public:
    virtual ~ITimelineAudioReceiver() = default;
    virtual void PlayTimelineSound(std::string_view clipName) = 0;
};

enum class DirectorWrapMode { Hold, Loop, None };
enum class PlayState { Paused, Playing };

// One output of the asset: a track's name and kind.
struct PlayableBinding {
    std::string streamName;
    TimelineTrackType type = TimelineTrackType::Animation;
};

class PlayableDirector : public Component {
public:
    const std::shared_ptr<const TimelineAsset>& playableAsset() const { return asset_; }
    // Stops what plays; bindings are kept by track name.
    void SetPlayableAsset(std::shared_ptr<const TimelineAsset> asset);

    DirectorWrapMode extrapolationMode() const { return wrapMode_; }
    void SetExtrapolationMode(DirectorWrapMode mode) { wrapMode_ = mode; }
    // On (the default): plays the asset when enabled, or on its first frame
    // when the asset was set after it was added.
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool on) { playOnAwake_ = on; }

    void Play();
    void Play(std::shared_ptr<const TimelineAsset> asset);
    // Back to time 0, not playing; activation tracks apply their post-playback
    // state, overlays leave the animators, then the stopped callbacks run.
    void Stop();
    void Pause();
    void Resume();
    // Applies the current time now (after SetTime, or while paused).
    void Evaluate();

    double time() const { return time_; }
    void SetTime(double seconds);
    double duration() const { return asset_ ? asset_->duration : 0.0; }
    PlayState state() const { return state_; }

    std::vector<PlayableBinding> outputs() const;
    void SetGenericBinding(std::string_view trackName, Animator* animator);
    void SetGenericBinding(std::string_view trackName, GameObject* object);
    void SetGenericBinding(std::string_view trackName, ITimelineAudioReceiver* receiver);
    // What a custom track hands its behaviours; animation and activation
    // tracks take the component's object.
    void SetGenericBinding(std::string_view trackName, Component* component);
    void ClearGenericBinding(std::string_view trackName);
    bool HasBinding(std::string_view trackName) const;

    std::vector<std::function<void(PlayableDirector&)>> stopped;
    std::vector<std::function<void(PlayableDirector&, const TimelineTrack&, const TimelineClip&)>> clipStarted;
    std::vector<std::function<void(PlayableDirector&, const TimelineTrack&, const TimelineMarker&)>> signalled;

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void LateUpdate() override;
    std::string TypeName() const override { return "PlayableDirector"; }

private:
    struct Binding {
        ObjectRef<Animator> animator;
        ObjectRef<GameObject> object;
        ObjectRef<Component> component;
        ITimelineAudioReceiver* receiver = nullptr;
        std::shared_ptr<Lifetime> receiverLife;  // when the receiver is an engine object
        bool hasReceiver = false;
    };
    struct TrackRun {
        std::vector<bool> started;  // per clip, this pass
        int overlayClip = -1;       // the clip whose overlay is on the animator
        std::shared_ptr<const AnimationClip> overlay;
        bool activationCaptured = false;
        bool activationBefore = false;
        // Custom tracks, per clip: this pass's behaviour (shared so that a
        // behaviour which stops the director outlives its own call) and
        // whether it has been played and not yet paused.
        std::vector<std::shared_ptr<PlayableBehaviour>> behaviours;
        std::vector<bool> playing;
    };

    Binding* BindingFor(const TimelineTrack& track);
    ITimelineAudioReceiver* ReceiverOf(Binding& b) const;
    Animator* AnimatorOf(Binding& b) const;
    Object* PlayerDataOf(Binding& b) const;
    // Reads the asset's custom clips once, by their registered kinds.
    void ResolveCustomClips();
    // Pauses every playing behaviour; they leave with the pass.
    void PauseBehaviours();
    void ResetPass();
    // Applies the span (from, to] of one pass; fromStart includes time 0.
    void Apply(double from, double to, bool fromStart);
    void Advance(double dt);
    void EndTracks();

    std::shared_ptr<const TimelineAsset> asset_;
    std::unordered_map<std::string, Binding> bindings_;
    std::vector<TrackRun> runs_;
    // Per track, per clip, the custom clips' contents (empty for other tracks).
    std::vector<std::vector<std::shared_ptr<const PlayableAsset>>> customClips_;
    bool customResolved_ = false;
    double time_ = 0.0;
    PlayState state_ = PlayState::Paused;
    DirectorWrapMode wrapMode_ = DirectorWrapMode::None;
    bool playOnAwake_ = true;
    bool playedOnce_ = false;
    bool active_ = false;  // tracks have been applied since the last Stop
    // Bumped by Stop: a callback that stopped the director ends the pass it ran in.
    std::uint64_t generation_ = 0;
};

}  // namespace Engine
