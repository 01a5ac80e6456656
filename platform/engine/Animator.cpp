/*
 * Runs a layered state machine and turns its states into a pose and events. Once per step,
 * Evaluate advances each layer's clock, finishes a running fade or picks a transition, writes the
 * blended pose, and only then delivers the events it gathered. params_ and layers_ run parallel to
 * the controller's own lists and are rebuilt by ResetRuntime, so one index serves both sides.
 * State times are kept in seconds and not wrapped; wrapping happens when a clip is sampled. Pose
 * slots are bound at the first WritePose after the controller is set or Rebind is called.
 */
#include "platform/engine/Animator.h"

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Engine {

namespace {

// How a warning names a parameter or state: by the name the caller used, else
// by its hash. Built by appending: GCC 12 sees a false overlap in
// "literal" + std::string&& and warns in release builds.
std::string WarningLabel(std::string_view name, int hash)
{
    if (name.empty()) {
        return std::string("#").append(std::to_string(hash));
    }
    return std::string("'").append(name).append("'");
}

}  // namespace

int Animator::StringToHash(std::string_view name)
{
    // FNV-1a: stable across runs and platforms, so hashes may be kept in data.
    std::uint32_t h = 2166136261u;
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    // The same 32 bits read as signed, so many names give negative hashes; a negative value does
    // not mark an error.
    return static_cast<int>(h);
}

// Accepts either the short name or the full path. A hash of 0 matches nothing, so it cannot be
// taken for a real state.
bool AnimatorStateInfo::IsName(std::string_view name) const
{
    const int h = Animator::StringToHash(name);
    return h != 0 && (h == fullPathHash || h == shortNameHash);
}

// A null clip is stored as well. SetOverrides passes it on to SetOverrideClip, which then removes
// the override of that name.
void AnimatorOverrideController::Set(std::string originalClipName, std::shared_ptr<const AnimationClip> clip)
{
    clips_[std::move(originalClipName)] = std::move(clip);
}

std::shared_ptr<const AnimationClip> AnimatorOverrideController::Get(std::string_view originalClipName) const
{
    auto it = clips_.find(std::string(originalClipName));
    return it == clips_.end() ? nullptr : it->second;
}

// ---------------------------------------------------------------- controller

void Animator::SetRuntimeAnimatorController(std::shared_ptr<const AnimatorController> controller)
{
    // Back to the bind pose first, so the new controller's defaults are not
    // taken from a pose the old one left behind.
    pose_.RestoreDefaults();
    // Makes the next WritePose bind the new controller's clips.
    poseBound_ = false;
    controller_ = std::move(controller);
    // Names already reported were missing from the old controller; the new one gets its own
    // warnings.
    warned_.clear();
    ResetRuntime();
}

// The result is installed even when loading fails, so a false return also means that the animator
// has no controller now.
bool Animator::LoadController(std::string_view name)
{
    auto c = AnimatorController::Load(name);
    SetRuntimeAnimatorController(c);
    return c != nullptr;
}

// Merges into the overrides already set; names not listed keep theirs.
void Animator::SetOverrides(const AnimatorOverrideController& overrides)
{
    for (const auto& [name, clip] : overrides.clips()) {
        SetOverrideClip(name, clip);
    }
}

// Keyed by the original clip's name, so one override affects each state that uses that clip. A
// state already playing keeps its time in seconds, so its normalized time shifts if the new clip
// has another length.
void Animator::SetOverrideClip(std::string originalClipName, std::shared_ptr<const AnimationClip> clip)
{
    if (clip) {
        // Before the first pose there is nothing to do, since WritePose binds through ClipOf and
        // picks the override up. Later, the clip is bound at once so that its defaults exist
        // before it is sampled.
        if (poseBound_) {
            pose_.Bind(clip);
        }
        overrides_[std::move(originalClipName)] = std::move(clip);
    } else {
        overrides_.erase(originalClipName);
    }
}

void Animator::ClearOverrides() { overrides_.clear(); }

// Puts parameters and layers back to the controller's defaults, in the controller's order, which
// the shared indices depend on. Overrides, the overlay and the bound pose are not touched.
void Animator::ResetRuntime()
{
    params_.clear();
    layers_.clear();
    if (!controller_) {
        return;
    }
    for (const auto& p : controller_->parameters) {
        Param v;
        v.f = p.type == AnimatorParameterType::Int ? static_cast<float>(p.defaultInt) : p.defaultFloat;
        v.i = p.defaultInt;
        v.b = p.defaultBool;
        params_.push_back(v);
    }
    for (const auto& l : controller_->layers) {
        LayerRun run;
        run.current.state = l.defaultState;
        run.weight = l.defaultWeight;
        layers_.push_back(run);
    }
}

// Does not put the transforms back, unlike a change of controller: the values they hold at the
// next WritePose become the new bind pose.
void Animator::Rebind()
{
    pose_.Rebind();
    poseBound_ = false;
    ResetRuntime();
}

// ---------------------------------------------------------------- parameters

Animator::Param* Animator::FindParam(int hash, AnimatorParameterType type, std::string_view name) const
{
    if (!controller_) {
        return nullptr;
    }
    const int index = controller_->FindParameter(hash);
    // A parameter of another type counts as missing, so SetBool cannot set a trigger.
    if (index >= 0 && controller_->parameters[static_cast<std::size_t>(index)].type == type &&
        static_cast<std::size_t>(index) < params_.size()) {
        return &params_[static_cast<std::size_t>(index)];
    }
    // Keyed by hash alone, so a parameter is reported once per controller however often it is
    // looked up.
    if (warned_.insert(hash).second) {
        const std::string label = WarningLabel(name, hash);
        // Indexed by the enum's value, so the order has to follow AnimatorParameterType.
        const char* kinds[] = {"float", "int", "bool", "trigger"};
        Debug::LogWarning("[Animator] " + gameObject()->name() + ": no " + kinds[static_cast<int>(type)] +
                          " parameter " + label + " in controller '" + controller_->name + "'");
    }
    return nullptr;
}

// A quiet check: it ignores the type and logs no warning.
bool Animator::HasParameter(std::string_view name) const
{
    return controller_ && controller_->FindParameter(StringToHash(name)) >= 0;
}

// The lookup goes by hash; name only makes the warning readable. Without a matching parameter the
// call changes nothing, and the getters return false or 0.
void Animator::SetBool(int hash, bool value, std::string_view name)
{
    if (Param* p = FindParam(hash, AnimatorParameterType::Bool, name)) {
        p->b = value;
    }
}

bool Animator::GetBool(int hash, std::string_view name) const
{
    const Param* p = FindParam(hash, AnimatorParameterType::Bool, name);
    return p && p->b;
}

void Animator::SetFloat(int hash, float value, std::string_view name)
{
    if (Param* p = FindParam(hash, AnimatorParameterType::Float, name)) {
        p->f = value;
    }
}

float Animator::GetFloat(int hash, std::string_view name) const
{
    const Param* p = FindParam(hash, AnimatorParameterType::Float, name);
    return p ? p->f : 0.0f;
}

void Animator::SetInteger(int hash, int value, std::string_view name)
{
    if (Param* p = FindParam(hash, AnimatorParameterType::Int, name)) {
        p->i = value;
    }
}

int Animator::GetInteger(int hash, std::string_view name) const
{
    const Param* p = FindParam(hash, AnimatorParameterType::Int, name);
    return p ? p->i : 0;
}

// Shares the bool field. It stays set across steps until a transition that tests it fires or it is
// set to false here.
void Animator::SetTrigger(int hash, bool value, std::string_view name)
{
    if (Param* p = FindParam(hash, AnimatorParameterType::Trigger, name)) {
        p->b = value;
    }
}

// ---------------------------------------------------------------- layers and states

int Animator::layerCount() const { return controller_ ? static_cast<int>(controller_->layers.size()) : 0; }

int Animator::GetLayerIndex(std::string_view layerName) const
{
    for (int i = 0; i < layerCount(); ++i) {
        if (controller_->layers[static_cast<std::size_t>(i)].name == layerName) {
            return i;
        }
    }
    return -1;
}

// Layer 0 reports 1 whatever its stored weight, matching WritePose, which blends it at full
// weight.
float Animator::GetLayerWeight(int layer) const
{
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) {
        return 0.0f;
    }
    return layer == 0 ? 1.0f : layers_[static_cast<std::size_t>(layer)].weight;
}

void Animator::SetLayerWeight(int layer, float weight)
{
    // Layer 0 and indices out of range are ignored.
    if (layer > 0 && layer < static_cast<int>(layers_.size())) {
        layers_[static_cast<std::size_t>(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
    }
}

// Looks at one layer only, without a warning; a negative layer is false here and does not mean a
// search.
bool Animator::HasState(int layer, int stateHash) const
{
    if (!controller_ || layer < 0 || layer >= layerCount()) {
        return false;
    }
    for (const auto& s : controller_->layers[static_cast<std::size_t>(layer)].states) {
        if (s.shortNameHash == stateHash || s.fullPathHash == stateHash) {
            return true;
        }
    }
    return false;
}

// A negative layer searches from layer 0 upwards and takes the first match; otherwise only the
// given layer is searched. layer and state are written on success only.
bool Animator::ResolveLayerState(int stateHash, int& layer, int& state, const char* what,
                                 std::string_view name) const
{
    if (!controller_ || layers_.empty()) {
        return false;
    }
    const int first = layer < 0 ? 0 : layer;
    const int last = layer < 0 ? layerCount() - 1 : layer;
    for (int l = first; l <= last && l < layerCount(); ++l) {
        const auto& states = controller_->layers[static_cast<std::size_t>(l)].states;
        for (std::size_t s = 0; s < states.size(); ++s) {
            if (states[s].shortNameHash == stateHash || states[s].fullPathHash == stateHash) {
                layer = l;
                state = static_cast<int>(s);
                return true;
            }
        }
    }
    if (controller_) {
        const std::string label = WarningLabel(name, stateHash);
        Debug::LogWarning(std::string("[Animator] ") + what + ": no state " + label + " on " + gameObject()->name());
    }
    return false;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime)
{
    PlayResolved(StringToHash(stateName), layer, normalizedTime, stateName);
}

void Animator::Play(int stateHash, int layer, float normalizedTime)
{
    PlayResolved(stateHash, layer, normalizedTime, {});
}

// Replaces the current state at once and drops a running fade. normalizedTime is a fraction of the
// state's length: 0.5 in a clip of 0.6 seconds starts at 0.3. The final true marks the state as
// fresh, so an event exactly at the start time is still collected.
void Animator::PlayResolved(int stateHash, int layer, float normalizedTime, std::string_view name)
{
    int state = -1;
    if (!ResolveLayerState(stateHash, layer, state, "Play", name)) {
        return;
    }
    const auto& s = controller_->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(state)];
    LayerRun& run = layers_[static_cast<std::size_t>(layer)];
    run.current = Playing{state, normalizedTime * LengthOf(s), true};
    run.next = Playing{};
}

void Animator::CrossFade(std::string_view stateName, float duration, int layer, float normalizedTime)
{
    CrossFadeResolved(StringToHash(stateName), duration, layer, normalizedTime, stateName);
}

void Animator::CrossFade(int stateHash, float duration, int layer, float normalizedTime)
{
    CrossFadeResolved(stateHash, duration, layer, normalizedTime, {});
}

void Animator::CrossFadeResolved(int stateHash, float duration, int layer, float normalizedTime,
                                 std::string_view name)
{
    // A zero, negative or NaN duration means an immediate switch, so a fade started below has a
    // positive length to divide by.
    if (!(duration > 0.0f)) {
        PlayResolved(stateHash, layer, normalizedTime, name);
        return;
    }
    int state = -1;
    if (!ResolveLayerState(stateHash, layer, state, "CrossFade", name)) {
        return;
    }
    const auto& s = controller_->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(state)];
    LayerRun& run = layers_[static_cast<std::size_t>(layer)];
    // Interrupting a fade: keep whichever side shows most.
    if (run.next.state >= 0 && run.elapsed * 2.0f >= run.duration) {
        // A layer holds two states at most, so the new target takes the place of the weaker one.
        // In a fade of 0.4 seconds the incoming state is kept from 0.2 on; before that, the
        // outgoing one stays.
        run.current = run.next;
    }
    run.next = Playing{state, normalizedTime * LengthOf(s), true};
    run.elapsed = 0.0f;
    run.duration = duration;
}

// Returns a reference into the override map or the controller, good only until that entry is
// changed or removed. It may refer to a null pointer.
const std::shared_ptr<const AnimationClip>& Animator::ClipOf(const AnimatorState& s) const
{
    if (!overrides_.empty()) {
        if (auto it = overrides_.find(s.clipName); it != overrides_.end()) {
            return it->second;
        }
    }
    return s.clip;
}

// A state without a usable clip counts as one second long, so normalized time stays defined and
// callers can divide by the result.
float Animator::LengthOf(const AnimatorState& s) const
{
    const auto& clip = ClipOf(s);
    return clip && clip->length() > 0.0f ? clip->length() : 1.0f;
}

// The state's own setting comes first: 1 forces looping but lets a PingPong clip stay PingPong, 0
// forces holding the end, and other values follow the clip. Once and Default both become
// ClampForever, so a finished state keeps its last frame.
WrapMode Animator::WrapOf(const AnimatorState& s) const
{
    const auto& clip = ClipOf(s);
    const WrapMode own = clip ? clip->wrapMode() : WrapMode::ClampForever;
    if (s.loop == 1) {
        return own == WrapMode::PingPong ? own : WrapMode::Loop;
    }
    if (s.loop == 0) {
        return WrapMode::ClampForever;
    }
    return (own == WrapMode::Loop || own == WrapMode::PingPong) ? own : WrapMode::ClampForever;
}

// Multiplies the fixed speed by the parameter, if there is one. The result may be negative, which
// plays the state backwards.
float Animator::SpeedOf(const AnimatorState& s) const
{
    float v = s.speed;
    if (s.speedParameter >= 0 && static_cast<std::size_t>(s.speedParameter) < params_.size()) {
        v *= params_[static_cast<std::size_t>(s.speedParameter)].f;
    }
    return v;
}

AnimatorStateInfo Animator::InfoFor(int layer, const Playing& p) const
{
    AnimatorStateInfo info;
    if (!controller_ || p.state < 0) {
        return info;
    }
    const auto& s = controller_->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(p.state)];
    info.fullPathHash = s.fullPathHash;
    info.shortNameHash = s.shortNameHash;
    info.length = LengthOf(s);
    // Not wrapped: 1.5 seconds into a clip of 0.6 gives 2.5, two full cycles and half of the
    // third.
    info.normalizedTime = p.time / info.length;
    info.speed = SpeedOf(s);
    const WrapMode w = WrapOf(s);
    info.loop = w == WrapMode::Loop || w == WrapMode::PingPong;
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const
{
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) {
        return {};
    }
    return InfoFor(layer, layers_[static_cast<std::size_t>(layer)].current);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const
{
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) {
        return {};
    }
    return InfoFor(layer, layers_[static_cast<std::size_t>(layer)].next);
}

bool Animator::IsInTransition(int layer) const
{
    return layer >= 0 && layer < static_cast<int>(layers_.size()) &&
           layers_[static_cast<std::size_t>(layer)].next.state >= 0;
}

// Weights describe the fade inside the layer only. At 0.1 of a 0.4 second fade, the next clip
// reports 0.25 and the current one 0.75. The layer's weight and the overlay are not counted in. A
// state without a clip gives an empty list.
std::vector<AnimatorClipInfo> Animator::ClipInfoFor(int layer, bool next) const
{
    std::vector<AnimatorClipInfo> out;
    if (!controller_ || layer < 0 || layer >= static_cast<int>(layers_.size())) {
        return out;
    }
    const LayerRun& run = layers_[static_cast<std::size_t>(layer)];
    const Playing& p = next ? run.next : run.current;
    if (p.state < 0) {
        return out;
    }
    const auto& s = controller_->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(p.state)];
    if (const auto& clip = ClipOf(s)) {
        float w = 1.0f;
        if (run.next.state >= 0) {
            const float t = run.duration > 0.0f ? std::clamp(run.elapsed / run.duration, 0.0f, 1.0f) : 1.0f;
            w = next ? t : 1.0f - t;
        }
        out.push_back({clip, w});
    }
    return out;
}

std::vector<AnimatorClipInfo> Animator::GetCurrentAnimatorClipInfo(int layer) const
{
    return ClipInfoFor(layer, false);
}

std::vector<AnimatorClipInfo> Animator::GetNextAnimatorClipInfo(int layer) const { return ClipInfoFor(layer, true); }

// ---------------------------------------------------------------- the step

bool Animator::ConditionsHold(const AnimatorTransition& t) const
{
    // All conditions must hold, and an empty list passes. Each condition's parameter index must be
    // valid for both the controller's list and params_.
    for (const auto& c : t.conditions) {
        const auto& def = controller_->parameters[static_cast<std::size_t>(c.parameter)];
        const Param& p = params_[static_cast<std::size_t>(c.parameter)];
        const float value = def.type == AnimatorParameterType::Int ? static_cast<float>(p.i) : p.f;
        bool ok = false;
        switch (c.mode) {
        // Bools and triggers are both read from b here.
        case AnimatorConditionMode::If:
            ok = p.b;
            break;
        case AnimatorConditionMode::IfNot:
            ok = !p.b;
            break;
        case AnimatorConditionMode::Greater:
            ok = value > c.threshold;
            break;
        case AnimatorConditionMode::Less:
            ok = value < c.threshold;
            break;
        case AnimatorConditionMode::Equals:
            // The threshold is stored as a float, so it is rounded to the nearest integer before
            // the comparison.
            ok = p.i == static_cast<int>(std::lround(c.threshold));
            break;
        case AnimatorConditionMode::NotEqual:
            ok = p.i != static_cast<int>(std::lround(c.threshold));
            break;
        }
        if (!ok) {
            return false;
        }
    }
    return true;
}

bool Animator::ExitTimeReached(const AnimatorTransition& t, const AnimatorState& s, float prevNorm, float norm) const
{
    const WrapMode w = WrapOf(s);
    const bool looping = w == WrapMode::Loop || w == WrapMode::PingPong;
    // From 1 upwards the exit time counts whole playback, so 2 on a looping state means after two
    // cycles. This test stays true once passed, which lets a transition fire later when its
    // conditions come to hold.
    if (!looping || t.exitTime >= 1.0f) {
        return norm >= t.exitTime;
    }
    // A looping state offers a fractional exit time once per cycle.
    return std::floor(norm - t.exitTime) > std::floor(prevNorm - t.exitTime);
}

// Expects the layer not to be fading, which Evaluate ensures by looking at transitions only then.
// offset is a fraction of the destination's length, while duration is in seconds.
void Animator::StartTransition(int layer, const AnimatorTransition& t)
{
    const auto& s = controller_->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(t.to)];
    LayerRun& run = layers_[static_cast<std::size_t>(layer)];
    const Playing dest{t.to, t.offset * LengthOf(s), true};
    if (t.duration <= 0.0f) {
        run.current = dest;
        run.next = Playing{};
    } else {
        run.next = dest;
        run.elapsed = 0.0f;
        run.duration = t.duration;
    }
}

// Events are only gathered here; Evaluate delivers them later.
void Animator::Advance(int layer, Playing& p, float dt, std::vector<const AnimationEvent*>& events)
{
    const auto& s = controller_->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(p.state)];
    const float from = p.time;
    p.time += dt * SpeedOf(s);
    // Playing backwards moves the clock but reports no events.
    if (const auto& clip = ClipOf(s); clip && p.time >= from) {
        clip->CollectEvents(from, p.time, p.fresh, WrapOf(s), events);
    }
    // The start time is included only in the first step. Even a step of 0 collects an event lying
    // exactly there, and the next step does not repeat it.
    p.fresh = false;
}

void Animator::Evaluate(float dt)
{
    if (!controller_ || layers_.empty()) {
        // An overlay can pose the object without a controller.
        if (overlay_) {
            WritePose();
        }
        return;
    }
    // A negative animator speed stops playback rather than reversing it; reversing is left to a
    // state's own speed.
    dt = std::max(0.0f, dt * speed_);
    std::vector<const AnimationEvent*> events;
    for (std::size_t li = 0; li < layers_.size(); ++li) {
        const int layer = static_cast<int>(li);
        const AnimatorLayer& def = controller_->layers[li];
        LayerRun& run = layers_[li];
        if (run.current.state < 0) {
            continue;
        }
        const AnimatorState& cur = def.states[static_cast<std::size_t>(run.current.state)];
        const float length = LengthOf(cur);
        // Taken before Advance, because the exit time test needs the position on both sides of
        // this step.
        const float prevNorm = run.current.time / length;
        Advance(layer, run.current, dt, events);
        const float norm = run.current.time / length;
        if (run.next.state >= 0) {
            Advance(layer, run.next, dt, events);
            run.elapsed += dt;
            // The incoming state carries on from the time it reached during the fade. Transitions
            // out of it are first tested in the next step, because this branch skips them.
            if (run.elapsed >= run.duration) {
                run.current = run.next;
                run.next = Playing{};
            }
            continue;
        }
        // The list order is the priority: the first transition that passes fires, and a layer
        // starts at most one per step.
        for (const auto& t : def.transitions) {
            // A negative from means any state. Such a transition may lead back into the current
            // state only with canTransitionToSelf.
            if (t.from >= 0 && t.from != run.current.state) {
                continue;
            }
            if (t.from < 0 && t.to == run.current.state && !t.canTransitionToSelf) {
                continue;
            }
            if (t.hasExitTime && !ExitTimeReached(t, cur, prevNorm, norm)) {
                continue;
            }
            if (!ConditionsHold(t)) {
                continue;
            }
            // The transition that fires uses up its triggers; no other sees them.
            for (const auto& c : t.conditions) {
                if (controller_->parameters[static_cast<std::size_t>(c.parameter)].type ==
                    AnimatorParameterType::Trigger) {
                    // Layers run from 0 upwards, so when two of them wait for the same trigger,
                    // the lower one gets it.
                    params_[static_cast<std::size_t>(c.parameter)].b = false;
                }
            }
            StartTransition(layer, t);
            break;
        }
    }
    WritePose();
    // After the pose: a receiver may Play, set parameters or destroy things.
    for (const AnimationEvent* e : events) {
        DeliverAnimationEvent(*gameObject(), *e);
    }
}

// The overlay goes in first, then the layers from the highest to the base, since each takes its
// share of what those above have left.
void Animator::WritePose()
{
    if (!poseBound_) {
        pose_.SetRoot(&transform());
        if (controller_) {
            for (const auto& layer : controller_->layers) {
                for (const auto& s : layer.states) {
                    // Binding the clips of all states up front takes the defaults from the
                    // untouched pose, not from one that another state has already written.
                    pose_.Bind(ClipOf(s));
                }
            }
        }
        poseBound_ = true;
    }
    pose_.BeginFrame();
    if (overlay_ && overlayWeight_ > 0.0f) {
        pose_.BeginLayer();
        pose_.Add(overlay_, overlay_->WrapTime(overlayTime_, overlay_->wrapMode()), 1.0f);
        pose_.EndLayer(overlayWeight_);
    }
    // The decrement inside the test visits size - 1 down to 0 without wrapping the unsigned index.
    for (std::size_t li = layers_.size(); li-- > 0;) {
        const AnimatorLayer& def = controller_->layers[li];
        const LayerRun& run = layers_[li];
        if (run.current.state < 0) {
            continue;
        }
        pose_.BeginLayer();
        const auto& cur = def.states[static_cast<std::size_t>(run.current.state)];
        float w = 0.0f;
        if (run.next.state >= 0) {
            // w goes from 0 to 1 over the fade. If one side has no clip, the layer's weights add
            // up to less than 1 and the layers below, or the bind pose, show through.
            w = run.duration > 0.0f ? std::clamp(run.elapsed / run.duration, 0.0f, 1.0f) : 1.0f;
            const auto& nxt = def.states[static_cast<std::size_t>(run.next.state)];
            if (const auto& clip = ClipOf(nxt)) {
                pose_.Add(clip, clip->WrapTime(run.next.time, WrapOf(nxt)), w);
            }
        }
        if (const auto& clip = ClipOf(cur)) {
            pose_.Add(clip, clip->WrapTime(run.current.time, WrapOf(cur)), 1.0f - w);
        }
        pose_.EndLayer(li == 0 ? 1.0f : run.weight);
    }
    // With defaults written, channels that no current clip animates return to the bind pose.
    // Values that other code puts on a bound channel are therefore replaced at each step.
    pose_.Apply(true);
}

// The caller supplies the clip time and moves it on by calling again; Evaluate does not advance
// it. The clip's events are not collected.
void Animator::SetOverlayClip(std::shared_ptr<const AnimationClip> clip, float clipTime, float weight)
{
    if (clip && poseBound_) {
        pose_.Bind(clip);
    }
    overlay_ = std::move(clip);
    overlayTime_ = clipTime;
    overlayWeight_ = std::clamp(weight, 0.0f, 1.0f);
}

void Animator::ClearOverlayClip()
{
    overlay_.reset();
    overlayWeight_ = 0.0f;
}

void Animator::LateUpdate() { Evaluate(Time::deltaTime); }

void Animator::OnEnable()
{
    if (resetOnEnable_) {
        // The reset waits until here, so state and parameters can still be read while the
        // component is disabled.
        resetOnEnable_ = false;
        ResetRuntime();
    }
}

void Animator::OnDisable()
{
    if (!keepStateOnDisable_) {
        resetOnEnable_ = true;
    }
}

}  // namespace Engine
