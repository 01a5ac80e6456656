/*
 * Builds keyframed clips from JSON, samples their curves, and works out which named events a
 * stretch of playback passes. FromJson checks the input and fills the clip through SetCurve and
 * AddEvent, the same calls that clips built in code use, so curves stay grouped per path and
 * channel and events stay sorted by time. A player keeps its own unwrapped clock and gives it to
 * WrapTime for the time to sample and to CollectEvents for the events passed, under the same wrap
 * mode. Load, Register and ClearCache share one map of clips by name. DeliverAnimationEvent
 * exposes the running event through a file-level pointer.
 */
#include "platform/engine/AnimationClip.h"

#include "platform/engine/Debug.h"
#include "platform/engine/JsonAsset.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace Engine {

namespace {

// Data files come from our own build, but a broken one must not hang a frame.
constexpr std::size_t kMaxKeys = 4096;
// Going over one of these list limits makes FromJson refuse the whole clip; surplus entries are
// not silently dropped.
constexpr std::size_t kMaxCurves = 512;
constexpr std::size_t kMaxEvents = 256;
// A tiny clip at a huge delta would otherwise loop here for ever.
constexpr int kMaxEventCycles = 64;

// Borrowed, not owned: it points at the caller's event for the length of one SendMessage call.
const AnimationEvent* g_currentEvent = nullptr;

// A function-local static is built on first use, so clips can be registered during static
// initialisation too. The transparent std::less<> allows lookups by string_view without building a
// string.
std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>>& Cache()
{
    static std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> cache;
    return cache;
}

// Splits at the first dot: "localScale.y" gives Scale and 1, while "localScale" gives Scale and
// -1, meaning the whole vector. Text after the dot must be exactly x, y or z, so "localScale.x.y"
// fails. The outputs may be half written when it returns false, so use them only on true.
bool ParseProperty(std::string_view property, TransformChannel& channel, int& component)
{
    component = -1;
    std::string_view base = property;
    if (const auto dot = property.find('.'); dot != std::string_view::npos) {
        base = property.substr(0, dot);
        const std::string_view axis = property.substr(dot + 1);
        if (axis == "x") {
            component = 0;
        } else if (axis == "y") {
            component = 1;
        } else if (axis == "z") {
            component = 2;
        } else {
            return false;
        }
    }
    if (base == "localPosition") {
        channel = TransformChannel::Position;
    } else if (base == "localEulerAngles" || base == "localRotation") {
        // Both spellings mean Euler degrees; "localRotation" does not take quaternion components.
        channel = TransformChannel::Rotation;
    } else if (base == "localScale") {
        channel = TransformChannel::Scale;
    } else {
        return false;
    }
    return true;
}

// Leaves out untouched on failure. FloatOr relies on that to keep its fallback when the value is
// present but not a finite number.
bool ReadNumber(const Json& j, float& out)
{
    if (!j.is_number()) {
        return false;
    }
    const double d = j.get<double>();
    if (!std::isfinite(d)) {
        return false;
    }
    out = static_cast<float>(d);
    return true;
}

float FloatOr(const Json& obj, const char* key, float fallback)
{
    float v = fallback;
    if (auto it = obj.find(key); it != obj.end()) {
        ReadNumber(*it, v);
    }
    return v;
}

// A value of another type counts as absent, so a number under a string key yields the fallback and
// no error.
std::string StringOr(const Json& obj, const char* key, std::string fallback = {})
{
    if (auto it = obj.find(key); it != obj.end() && it->is_string()) {
        return it->get<std::string>();
    }
    return fallback;
}

}  // namespace

// ---------------------------------------------------------------- curves

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys, CurveInterpolation mode)
    : keys_(std::move(keys)), mode_(mode)
{
    // Evaluate searches by bisection and needs sorted keys. The stable sort keeps keys of equal
    // time in their given order, which decides the value after a jump.
    std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

float AnimationCurve::Evaluate(float time) const
{
    if (keys_.empty()) {
        return 0.0f;
    }
    if (time <= keys_.front().time) {
        return keys_.front().value;
    }
    if (time >= keys_.back().time) {
        return keys_.back().value;
    }
    // Finds the first key strictly later than time. The two clamps above guarantee that it exists
    // and is not the first key, so i1 - 1 is valid. Where two inner keys share a time, the search
    // lands past both, and from that instant the later one in the list counts: two keys at one
    // time make a step.
    const auto upper = std::upper_bound(keys_.begin(), keys_.end(), time,
                                        [](float t, const Keyframe& k) { return t < k.time; });
    const std::size_t i1 = static_cast<std::size_t>(upper - keys_.begin());
    const std::size_t i0 = i1 - 1;
    const Keyframe& a = keys_[i0];
    const Keyframe& b = keys_[i1];
    const float span = b.time - a.time;
    // Constant holds the earlier key's value until the next key is reached. The span test keeps
    // the division below away from zero.
    if (span <= 0.0f || mode_ == CurveInterpolation::Constant) {
        return a.value;
    }
    const float u = (time - a.time) / span;
    if (mode_ == CurveInterpolation::Linear) {
        return a.value + (b.value - a.value) * u;
    }
    // Smooth: cubic Hermite with slopes from the neighbours, flat at the ends
    // so a looping clip whose first and last keys match has no kink.
    auto slope = [&](std::size_t i) {
        if (i == 0 || i + 1 >= keys_.size()) {
            return 0.0f;
        }
        const float dt = keys_[i + 1].time - keys_[i - 1].time;
        return dt > 0.0f ? (keys_[i + 1].value - keys_[i - 1].value) / dt : 0.0f;
    };
    // The Hermite basis works in u, which runs from 0 to 1, so slopes per second are scaled by the
    // span. With keys (0,0), (1,1), (2,4), the slope at the middle key is (4 - 0) / 2 = 2; at time
    // 0.5 the result is 0.5 * 1 - 0.125 * 2 = 0.25, where linear would give 0.5.
    const float m0 = slope(i0) * span;
    const float m1 = slope(i1) * span;
    const float u2 = u * u;
    const float u3 = u2 * u;
    return (2 * u3 - 3 * u2 + 1) * a.value + (u3 - 2 * u2 + u) * m0 + (-2 * u3 + 3 * u2) * b.value +
           (u3 - u2) * m1;
}

// ---------------------------------------------------------------- events

const AnimationEvent* AnimationEvent::Current() { return g_currentEvent; }

// The event must outlive the call, because its name is read again once the receivers have run.
void DeliverAnimationEvent(GameObject& target, const AnimationEvent& event)
{
    // A receiver may itself deliver another event. Saving the outer pointer lets Current() show
    // the first event again when the nested delivery returns.
    const AnimationEvent* outer = g_currentEvent;
    g_currentEvent = &event;
    const bool received = target.SendMessage(event.functionName);
    g_currentEvent = outer;
    if (!received) {
        // The set is shared by all targets, so a name that was reported for one object stays quiet
        // for the others.
        static std::set<std::string, std::less<>> warned;
        if (warned.insert(event.functionName).second) {
            Debug::LogWarning("[Animation] event '" + event.functionName + "' has no receiver on '" +
                              target.name() + "'");
        }
    }
}

// ---------------------------------------------------------------- clips

AnimationClip::AnimationClip(std::string name) : name_(std::move(name)) {}

// Matching is case-sensitive, and out is left alone when the text is unknown.
bool AnimationClip::ParseWrapMode(std::string_view text, WrapMode& out)
{
    static const std::pair<std::string_view, WrapMode> kModes[] = {
        {"Default", WrapMode::Default}, {"Once", WrapMode::Once}, {"Loop", WrapMode::Loop},
        {"PingPong", WrapMode::PingPong}, {"ClampForever", WrapMode::ClampForever}};
    for (const auto& [n, m] : kModes) {
        if (n == text) {
            out = m;
            return true;
        }
    }
    return false;
}

// Takes one axis at a time: a property without an axis is refused here, and FromJson splits whole
// vectors before calling. Setting the same path, channel and axis again replaces the earlier
// curve.
bool AnimationClip::SetCurve(std::string_view path, std::string_view property, AnimationCurve curve)
{
    TransformChannel channel{};
    int component = -1;
    if (!ParseProperty(property, channel, component) || component < 0) {
        return false;
    }
    auto it = std::find_if(channels_.begin(), channels_.end(),
                           [&](const Channel& c) { return c.path == path && c.channel == channel; });
    if (it == channels_.end()) {
        channels_.push_back(Channel{});
        it = channels_.end() - 1;
        it->path = std::string(path);
        it->channel = channel;
    }
    // Must come before the move, which empties curve. The length only grows here; replacing a long
    // curve by a shorter one leaves it as it was.
    length_ = std::max(length_, curve.lastTime());
    it->curves[component] = std::move(curve);
    it->has[component] = true;
    return true;
}

void AnimationClip::AddEvent(AnimationEvent event)
{
    // Inserting after events of equal time keeps them in the order they were added, which is also
    // their delivery order within a forward cycle.
    const auto at = std::upper_bound(events_.begin(), events_.end(), event.time,
                                     [](float t, const AnimationEvent& e) { return t < e.time; });
    events_.insert(at, std::move(event));
}

// For a length of 1, Loop maps 2.25 to 0.25 and -0.25 to 0.75, and PingPong maps 1.25 to 0.75 on
// its way back. Exactly one length wraps to 0 under Loop. The remaining modes clamp, so a finished
// clip holds its last frame.
float AnimationClip::WrapTime(float t, WrapMode mode) const
{
    if (length_ <= 0.0f) {
        return 0.0f;
    }
    switch (mode) {
    case WrapMode::Loop: {
        const float r = std::fmod(t, length_);
        return r < 0.0f ? r + length_ : r;
    }
    case WrapMode::PingPong: {
        float r = std::fmod(std::fabs(t), 2.0f * length_);
        return r > length_ ? 2.0f * length_ - r : r;
    }
    default:
        return std::clamp(t, 0.0f, length_);
    }
}

// Both times are unwrapped state times. The interval is open at its start so that consecutive
// steps, where one step's end is the next one's start, report an event on the boundary once. The
// pointers added to out refer to this clip's own list and last only as long as the clip and that
// list stay unchanged.
void AnimationClip::CollectEvents(float from, float to, bool includeStart, WrapMode mode,
                                  std::vector<const AnimationEvent*>& out) const
{
    if (events_.empty() || to < from) {
        return;
    }
    auto inside = [&](float t) { return (t > from || (includeStart && t == from)) && t <= to; };
    const bool looping = mode == WrapMode::Loop || mode == WrapMode::PingPong;
    if (!looping || length_ <= 0.0f) {
        for (const auto& e : events_) {
            if (inside(e.time)) {
                out.push_back(&e);
            }
        }
        return;
    }
    // Each cycle the interval touches is replayed with its start time added. For length 1, an
    // event at 0.25 and a step from 0.9 to 2.3, cycles 0 to 2 put it at 0.25, 1.25 and 2.25, and
    // the last two are reported.
    const float firstCycle = std::floor(std::max(0.0f, from) / length_);
    const float lastCycle = std::floor(to / length_);
    // Written as a negation so that a NaN also returns here, before the casts to int.
    if (!(lastCycle < 1e9f)) {
        return;  // a time that large is a bug elsewhere; don't overflow on it
    }
    const int first = static_cast<int>(firstCycle);
    const int last = std::min(first + kMaxEventCycles, static_cast<int>(lastCycle));
    for (int k = first; k <= last; ++k) {
        const float base = static_cast<float>(k) * length_;
        // Odd PingPong cycles run from the end to the start. An event at 0.25 in a clip of length
        // 1 is passed again at 1 + (1 - 0.25) = 1.75, and the list is walked in reverse to keep
        // the output in playing order.
        const bool backwards = mode == WrapMode::PingPong && (k % 2) == 1;
        if (!backwards) {
            for (const auto& e : events_) {
                if (inside(base + e.time)) {
                    out.push_back(&e);
                }
            }
        } else {
            for (auto it = events_.rbegin(); it != events_.rend(); ++it) {
                if (inside(base + (length_ - it->time))) {
                    out.push_back(&*it);
                }
            }
        }
    }
}

// Stops at the first problem and returns null, so a partly built clip does not get out. error may
// be null. A name passed in wins over the "name" field in the JSON.
std::shared_ptr<AnimationClip> AnimationClip::FromJson(const Json& json, std::string name, std::string* error)
{
    auto fail = [&](std::string why) -> std::shared_ptr<AnimationClip> {
        if (error) {
            *error = std::move(why);
        }
        return nullptr;
    };
    if (!json.is_object()) {
        return fail("not an object");
    }
    if (name.empty()) {
        name = StringOr(json, "name");
    }
    auto clip = std::make_shared<AnimationClip>(std::move(name));
    clip->SetFrameRate(FloatOr(json, "frameRate", 30.0f));
    if (auto it = json.find("wrapMode"); it != json.end()) {
        WrapMode mode{};
        if (!it->is_string() || !ParseWrapMode(it->get<std::string>(), mode)) {
            return fail("unknown wrapMode");
        }
        clip->SetWrapMode(mode);
    }
    if (auto it = json.find("curves"); it != json.end()) {
        if (!it->is_array() || it->size() > kMaxCurves) {
            return fail("curves must be a list");
        }
        for (const Json& c : *it) {
            if (!c.is_object()) {
                return fail("a curve must be an object");
            }
            const std::string path = StringOr(c, "path");
            const std::string property = StringOr(c, "property");
            TransformChannel channel{};
            int component = -1;
            if (!ParseProperty(property, channel, component)) {
                return fail("unknown property '" + property + "'");
            }
            CurveInterpolation mode = CurveInterpolation::Linear;
            const std::string interp = StringOr(c, "interpolation", "linear");
            if (interp == "smooth") {
                mode = CurveInterpolation::Smooth;
            } else if (interp == "constant") {
                mode = CurveInterpolation::Constant;
            } else if (interp != "linear") {
                return fail("unknown interpolation '" + interp + "'");
            }
            const auto keys = c.find("keys");
            if (keys == c.end() || !keys->is_array() || keys->empty() || keys->size() > kMaxKeys) {
                return fail("curve '" + path + ":" + property + "' needs keys");
            }
            // [t, v] for one axis, [t, x, y, z] for the whole vector.
            const std::size_t width = component >= 0 ? 2 : 4;
            // One key list per axis. A key [0.6, 0, 1, 0] adds (0.6, 0) to x, (0.6, 1) to y and
            // (0.6, 0) to z; with an axis in the property, only that axis's list fills.
            std::vector<Keyframe> axes[3];
            for (const Json& k : *keys) {
                if (!k.is_array() || k.size() != width) {
                    return fail("curve '" + path + ":" + property + "': a key has the wrong size");
                }
                float t = 0.0f;
                if (!ReadNumber(k[0], t) || t < 0.0f) {
                    return fail("curve '" + path + ":" + property + "': bad key time");
                }
                for (std::size_t a = 1; a < width; ++a) {
                    float v = 0.0f;
                    if (!ReadNumber(k[a], v)) {
                        return fail("curve '" + path + ":" + property + "': bad key value");
                    }
                    axes[component >= 0 ? component : static_cast<int>(a - 1)].push_back({t, v});
                }
            }
            static constexpr const char* kAxis[] = {".x", ".y", ".z"};
            // Cuts off an axis if there is one, so that the loop can append the axis of each
            // filled list. SetCurve then gets the single-axis form it insists on.
            const std::string base = property.substr(0, property.find('.'));
            for (int a = 0; a < 3; ++a) {
                if (!axes[a].empty()) {
                    clip->SetCurve(path, base + kAxis[a], AnimationCurve(std::move(axes[a]), mode));
                }
            }
        }
    }
    if (auto it = json.find("events"); it != json.end()) {
        if (!it->is_array() || it->size() > kMaxEvents) {
            return fail("events must be a list");
        }
        for (const Json& e : *it) {
            AnimationEvent ev;
            // The object test has to come first, because value() looks up a key. A missing time
            // becomes a null Json, which ReadNumber rejects.
            if (!e.is_object() || !ReadNumber(e.value("time", Json()), ev.time) || ev.time < 0.0f) {
                return fail("an event needs a time");
            }
            ev.functionName = StringOr(e, "function");
            if (ev.functionName.empty()) {
                return fail("an event needs a function");
            }
            ev.stringParameter = StringOr(e, "string");
            ev.floatParameter = FloatOr(e, "float", 0.0f);
            // Read as a float and cut towards zero, so 2.9 gives 2.
            ev.intParameter = static_cast<int>(FloatOr(e, "int", 0.0f));
            clip->AddEvent(std::move(ev));
        }
    }
    // Applied after the curves because SetCurve raises the length to the last key. Keys up to 0.6
    // with "length": 0.5 give a clip of 0.5; a larger length holds the last values until it is
    // reached.
    if (auto it = json.find("length"); it != json.end()) {
        float length = 0.0f;
        if (!ReadNumber(*it, length) || length <= 0.0f) {
            return fail("length must be positive");
        }
        clip->SetLength(length);
    }
    return clip;
}

std::shared_ptr<const AnimationClip> AnimationClip::Load(std::string_view name)
{
    return LoadJsonAsset<AnimationClip>(Cache(), "Animations", name, "[AnimationClip]");
}

// Replaces a clip already held under that name. Whoever still shares the old one keeps it alive.
void AnimationClip::Register(std::shared_ptr<const AnimationClip> clip)
{
    if (clip) {
        // std::move is only a cast here. The pointer is emptied inside the assignment, after
        // clip->name() has chosen the entry.
        Cache()[clip->name()] = std::move(clip);
    }
}

void AnimationClip::ClearCache() { Cache().clear(); }

}  // namespace Engine
