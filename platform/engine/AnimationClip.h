#pragma once
// Animation clips: keyframed curves on the local pose of transforms below the
// animated object, plus named events. A clip is immutable once shared; clips
// are loaded from data/Animations/<name>.json (cached by name) or built in
// code and registered under a name so controllers can refer to them.
// Main thread only. A missing or malformed file is a logged error and a null
// clip; nothing throws.
//
// The file: {"wrapMode": "Loop", "length": 0.6, "frameRate": 30,
//   "curves": [{"path": "Body/LegL", "property": "localEulerAngles.x",
//               "interpolation": "smooth", "keys": [[0, 35], [0.3, -35], [0.6, 35]]},
//              {"path": "Body", "property": "localPosition", "keys": [[0, 0, 1, 0], [0.6, 0, 1, 0]]}],
//   "events": [{"time": 0.15, "function": "FootStep", "string": "L", "float": 0, "int": 0}]}
// A property with an axis takes [time, value] keys; without one, [time, x, y, z].
// Interpolation is linear (default), smooth or constant; the length defaults to
// the last key. Paths are '/'-separated child names below the animated object.

#include "platform/json/Json.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class GameObject;

// Default reads as Once wherever a clip's own mode is asked for.
enum class WrapMode { Default, Once, Loop, PingPong, ClampForever };

enum class CurveInterpolation { Linear, Smooth, Constant };

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::vector<Keyframe> keys, CurveInterpolation mode = CurveInterpolation::Linear);

    // Clamped at both ends; an empty curve reads 0.
    float Evaluate(float time) const;
    const std::vector<Keyframe>& keys() const { return keys_; }
    CurveInterpolation interpolation() const { return mode_; }
    float lastTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

private:
    std::vector<Keyframe> keys_;  // sorted by time
    CurveInterpolation mode_ = CurveInterpolation::Linear;
};

enum class TransformChannel { Position, Rotation, Scale };  // rotation as local Euler degrees

struct AnimationEvent {
    float time = 0.0f;
    std::string functionName;
    std::string stringParameter;
    float floatParameter = 0.0f;
    int intParameter = 0;

    // The event being delivered, while its receiver runs (null otherwise):
    // receivers are plain registered methods, so this is how they read the argument.
    static const AnimationEvent* Current();
};

// Calls the event's method on every component of the object (SendMessage).
// An event with no receiver is warned about once per method name.
void DeliverAnimationEvent(GameObject& target, const AnimationEvent& event);

class AnimationClip {
public:
    // One animated channel of one transform; components without a curve keep
    // the transform's own value.
    struct Channel {
        std::string path;  // relative to the animated object, "" is the object itself
        TransformChannel channel = TransformChannel::Position;
        AnimationCurve curves[3];
        bool has[3] = {false, false, false};
    };

    explicit AnimationClip(std::string name = "");

    const std::string& name() const { return name_; }
    float length() const { return length_; }
    void SetLength(float seconds) { length_ = seconds > 0.0f ? seconds : 0.0f; }
    float frameRate() const { return frameRate_; }
    void SetFrameRate(float fps) { frameRate_ = fps > 0.0f ? fps : 30.0f; }
    WrapMode wrapMode() const { return wrapMode_; }
    void SetWrapMode(WrapMode mode) { wrapMode_ = mode; }
    bool isLooping() const { return wrapMode_ == WrapMode::Loop || wrapMode_ == WrapMode::PingPong; }

    // property: "localPosition.x", "localEulerAngles.y", "localScale.z".
    // The clip grows to cover the curve's last key. False for an unknown property.
    bool SetCurve(std::string_view path, std::string_view property, AnimationCurve curve);
    void AddEvent(AnimationEvent event);

    const std::vector<Channel>& channels() const { return channels_; }
    const std::vector<AnimationEvent>& events() const { return events_; }

    // The clip-local time that state time t samples under a wrap mode.
    float WrapTime(float t, WrapMode mode) const;
    // Events whose time the state time passes over in (from, to]; [from, to]
    // when includeStart. Looping modes repeat them on every cycle crossed.
    void CollectEvents(float from, float to, bool includeStart, WrapMode mode,
                       std::vector<const AnimationEvent*>& out) const;

    // From the JSON form (see data/Animations); null and an error text on failure.
    static std::shared_ptr<AnimationClip> FromJson(const Json& json, std::string name, std::string* error);
    // data/Animations/<name>.json, or a clip registered under that name; cached.
    static std::shared_ptr<const AnimationClip> Load(std::string_view name);
    static void Register(std::shared_ptr<const AnimationClip> clip);
    static void ClearCache();

    static bool ParseWrapMode(std::string_view text, WrapMode& out);

private:
    std::string name_;
    float length_ = 0.0f;
    float frameRate_ = 30.0f;
    WrapMode wrapMode_ = WrapMode::Once;
    std::vector<Channel> channels_;
    std::vector<AnimationEvent> events_;  // sorted by time
};

}  // namespace Engine
