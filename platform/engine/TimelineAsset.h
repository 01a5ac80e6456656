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
//   {"name": "Sound FX Track", "type": "audio", "clips": [{"start": 0.2, "duration": 0.5, "clip": "EnemyLaugh"}]},
//   {"name": "Messages", "type": "signal", "markers": [{"time": 1.2, "method": "CoinUpdate", "parameter": "25"}]}]}
// Clips may carry a "name"; "muted": true silences a track; the duration
// defaults to the end of the last clip or marker.

#include "platform/json/Json.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class TimelineTrackType {
    Animation,   // clips play a state (or lay a clip over) the bound Animator
    Activation,  // the bound object is active while the playhead is in a clip
    Audio,       // each clip names a sound, handed to the bound receiver as it starts
    Signal,      // markers call a method on the bound object (or the director's)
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

    static const char* TypeName(TimelineTrackType type);
};

}  // namespace Engine
