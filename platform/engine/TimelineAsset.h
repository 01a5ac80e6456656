#pragma once
// A timeline: a duration and named tracks of clips laid on it, read from
// data/Timelines/<name>.json (cached by name; the name is the file's) or
// built in code. Tracks are bound to objects by name on a PlayableDirector,
// which plays them. Immutable once shared. Main thread only. A missing or
// malformed file is a logged error and a null asset.
//
// The file: {"duration": 2.0, "tracks": [
//   {"name": "PlayerAnimationTrack", "type": "animation",
//    "clips": [{"start": 0, "duration": 1.5, "state": "Idle", "blend": 0.2},
//              {"start": 1.5, "duration": 0.5, "clip": "Hero_Jump"}]},
//   {"name": "WeaponActivationTrack", "type": "activation", "postPlayback": "Inactive",
//    "clips": [{"start": 0.5, "duration": 1}]},
//   {"name": "Laughs", "type": "audio", "clips": [{"start": 0.2, "duration": 0.5, "clip": "EnemyLaugh"}]},
//   {"name": "Sound FX Track", "type": "custom", "trackType": "SoundFXTrack",
//    "clips": [{"start": 0.2, "duration": 0.001, "template": {"soundclip": "Start"}}]},
//   {"name": "Messages", "type": "signal", "markers": [{"time": 1.2, "method": "CoinUpdate", "parameter": "25"}]}]}
// Clips may carry a "name"; "muted": true silences a track; the duration
// defaults to the end of the last clip or marker. A "custom" track names in
// "trackType" a kind (a TrackAsset) that the game registers; its clips keep
// their own members, which that kind reads when a director first plays them.

#include "platform/json/Json.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Object;

enum class TimelineTrackType {
    Animation,   // clips play a state (or lay a clip over) the bound Animator
    Activation,  // the bound object is active while the playhead is in a clip
    Audio,       // each clip names a sound, handed to the bound receiver as it starts
    Signal,      // markers call a method on the bound object (or the director's)
    Custom,      // a registered TrackAsset; each clip runs its own PlayableBehaviour
};

// What a custom clip says it can do. The director plays every clip from its
// start, once per pass, whatever it declares.
enum class ClipCaps : unsigned {
    None = 0,
    Looping = 1u << 0,
    Extrapolation = 1u << 1,
    ClipIn = 1u << 2,
    SpeedMultiplier = 1u << 3,
    Blending = 1u << 4,
    All = Looping | Extrapolation | ClipIn | SpeedMultiplier | Blending,
};

// What a custom clip's behaviour is told about the frame being processed.
struct FrameData {
    double clipTime = 0.0;   // seconds since the clip's start
    double deltaTime = 0.0;  // seconds the playhead moved this frame
};

// One custom clip at play, made afresh for each pass over the timeline.
// Play comes before the first frame it is active, Pause after its last one
// (or when the director stops); ProcessFrame comes on every frame between,
// including the single frame of a clip the playhead jumps over.
class PlayableBehaviour {
public:
    virtual ~PlayableBehaviour() = default;
    virtual void OnBehaviourPlay(const FrameData& /*info*/) {}
    // playerData: what the track is bound to (a component, else its object).
    virtual void ProcessFrame(const FrameData& /*info*/, Object* /*playerData*/) {}
    virtual void OnBehaviourPause(const FrameData& /*info*/) {}
};

// A custom clip's content: what it declares and how it makes its behaviour.
class PlayableAsset {
public:
    virtual ~PlayableAsset() = default;
    virtual ClipCaps clipCaps() const { return ClipCaps::None; }
    virtual std::shared_ptr<PlayableBehaviour> CreatePlayable() const = 0;
};

// A kind of track the game adds, known by the "type" that files give it.
class TrackAsset {
public:
    virtual ~TrackAsset() = default;
    virtual std::string_view TypeName() const = 0;
    // A clip's content from its object in the file; null, with the reason, when it is unfit.
    virtual std::shared_ptr<const PlayableAsset> CreateClip(const Json& clip, std::string* error) const = 0;
};

// What an activation track leaves behind when the director stops.
enum class ActivationPostPlayback { LeaveAsIs, Active, Inactive, Revert };

struct TimelineClip {
    std::string name;
    double start = 0.0;
    double duration = 0.0;
    std::string state;  // animation: state to play on the bound animator
    std::string clip;   // animation: clip to lay over it; audio: the sound's name
    float blend = 0.0f;  // animation: cross-fade into the state, seconds
    Json data;           // custom: the clip's object as the file gave it

    double end() const { return start + duration; }
};

struct TimelineMarker {
    double time = 0.0;
    std::string method;
    std::string parameter;  // read through AnimationEvent::Current()->stringParameter
};

struct TimelineTrack {
    std::string name;  // the stream name that bindings use
    TimelineTrackType type = TimelineTrackType::Animation;
    std::string customType;  // custom: the file's "trackType", a registered TrackAsset's name
    bool muted = false;
    ActivationPostPlayback postPlayback = ActivationPostPlayback::LeaveAsIs;
    std::vector<TimelineClip> clips;  // sorted by start
    std::vector<TimelineMarker> markers;
};

class TimelineAsset {
public:
    std::string name;
    double duration = 0.0;  // seconds; by default the end of the last clip or marker
    std::vector<TimelineTrack> tracks;

    const TimelineTrack* FindTrack(std::string_view trackName) const;

    static std::shared_ptr<TimelineAsset> FromJson(const Json& json, std::string name, std::string* error);
    static std::shared_ptr<const TimelineAsset> Load(std::string_view name);
    // The first shipped timeline (by name order) whose name starts with prefix.
    static std::shared_ptr<const TimelineAsset> FindByPrefix(std::string_view prefix);
    // The names of the shipped timelines, sorted.
    static std::vector<std::string> ListNames();
    static void Register(std::shared_ptr<const TimelineAsset> asset);
    static void ClearCache();

    // Custom track kinds by name; a later one of the same name replaces the
    // first, and the built-in names cannot be taken.
    static bool RegisterTrackType(std::shared_ptr<const TrackAsset> type);
    static std::shared_ptr<const TrackAsset> FindTrackType(std::string_view typeName);

    static const char* TypeName(TimelineTrackType type);
};

}  // namespace Engine
