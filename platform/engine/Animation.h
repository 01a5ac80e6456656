#pragma once
// The legacy clip player: a set of named clip states, each with its own time,
// speed, weight, wrap mode and layer, played and cross-faded by name.
//
// It advances in its own LateUpdate by the frame's scaled delta, like the
// Animator. Play does not rewind a clip that is already playing (game code
// calls it every frame); a Once clip stops and rewinds when it reaches its
// end; ClampForever holds the last frame. Higher layers take their weight
// first. Only enabled states write the pose; what no state animates is left
// alone. An unknown clip name is a logged warning and does nothing.
// Main thread only.

#include "platform/engine/AnimationPose.h"
#include "platform/engine/Component.h"

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Animation;

class AnimationState {
public:
    const std::string& name() const { return name_; }
    const std::shared_ptr<const AnimationClip>& clip() const { return clip_; }
    float length() const { return clip_ && clip_->length() > 0.0f ? clip_->length() : 0.0f; }

    float time() const { return time_; }
    void SetTime(float seconds);
    float normalizedTime() const;
    void SetNormalizedTime(float t);
    float speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }
    WrapMode wrapMode() const { return wrapMode_; }
    void SetWrapMode(WrapMode mode) { wrapMode_ = mode; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    float weight() const { return weight_; }
    void SetWeight(float weight);
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);

private:
    friend class Animation;
    std::string name_;
    std::shared_ptr<const AnimationClip> clip_;
    float time_ = 0.0f;
    float speed_ = 1.0f;
    WrapMode wrapMode_ = WrapMode::Default;
    int layer_ = 0;
    float weight_ = 0.0f;
    bool enabled_ = false;
    bool fresh_ = true;
    // A running fade: toward target at rate per second; stop once it reaches 0.
    float fadeTarget_ = 0.0f;
    float fadeRate_ = 0.0f;
    bool stopAtZero_ = false;
};

class Animation : public Component {
public:
    // The default clip, played by Play() and on the first frame when
    // playAutomatically is set.
    const std::shared_ptr<const AnimationClip>& clip() const { return defaultClip_; }
    void SetClip(std::shared_ptr<const AnimationClip> clip);
    bool playAutomatically() const { return playAutomatically_; }
    void SetPlayAutomatically(bool on) { playAutomatically_ = on; }

    // Adds (or replaces) a state; the name defaults to the clip's.
    AnimationState* AddClip(std::shared_ptr<const AnimationClip> clip, std::string name = {});
    int GetClipCount() const { return static_cast<int>(states_.size()); }

    bool Play();
    bool Play(std::string_view name);
    // Fades the named state in over fadeLength seconds and the others of its
    // layer out, stopping them when they reach zero.
    void CrossFade(std::string_view name, float fadeLength = 0.3f);
    void Stop();
    void Stop(std::string_view name);
    void Rewind(std::string_view name);

    bool IsPlaying(std::string_view name) const;
    bool isPlaying() const;

    AnimationState* operator[](std::string_view name) { return Find(name); }
    AnimationState* Find(std::string_view name);
    const AnimationState* Find(std::string_view name) const;
    auto begin() { return states_.begin(); }
    auto end() { return states_.end(); }

    // Advances by dt seconds and writes the pose; LateUpdate passes the frame's delta.
    void Evaluate(float dt);
    // Writes the pose of the states as they stand, without advancing.
    void Sample();

    void Start() override;
    void LateUpdate() override;
    std::string TypeName() const override { return "Animation"; }

private:
    WrapMode WrapOf(const AnimationState& s) const;
    void StopState(AnimationState& s);
    AnimationState* FindOrWarn(std::string_view name, const char* what);

    std::deque<AnimationState> states_;  // a deque: states keep their address as clips are added
    std::shared_ptr<const AnimationClip> defaultClip_;
    bool playAutomatically_ = true;
    PoseBinder pose_;
    bool poseBound_ = false;
    std::vector<int> layers_;  // scratch for Sample, kept to spare an allocation a frame
};

}  // namespace Engine
