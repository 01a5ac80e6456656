#pragma once
// The animator component: runs an AnimatorController's state machine on its
// object and writes the blended pose to the transforms below it.
//
// Timing: an animator advances in its own LateUpdate, by the scaled delta
// times its speed. That is after every Update, delayed call and routine of the
// frame, so parameters set anywhere in game code are seen in the same frame;
// state queries made in Update read the previous evaluation. Play and
// CrossFade take effect at once in the queries. Animation events are
// delivered (SendMessage on this object) after the pose is written.
// Without a controller (none assigned, or the file was missing, which is
// logged) the component is inert: setters do nothing, getters return
// defaults. An unknown parameter name is a warning, logged once per name.
// Main thread only.

#include "platform/engine/AnimationPose.h"
#include "platform/engine/AnimatorController.h"
#include "platform/engine/Component.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Engine {

struct AnimatorStateInfo {
    int fullPathHash = 0;   // hash of "Layer.State"
    int shortNameHash = 0;  // hash of "State"
    float normalizedTime = 0.0f;  // grows past 1: the integer part counts loops
    float length = 0.0f;          // the clip's seconds (1 for a state without a clip)
    float speed = 1.0f;
    bool loop = false;

    // True for the short name and for the full path ("Base Layer.Run").
    bool IsName(std::string_view name) const;
};

struct AnimatorClipInfo {
    std::shared_ptr<const AnimationClip> clip;
    float weight = 0.0f;
};

// Replacement clips by the name of the clip they stand in for.
class AnimatorOverrideController {
public:
    void Set(std::string originalClipName, std::shared_ptr<const AnimationClip> clip);
    std::shared_ptr<const AnimationClip> Get(std::string_view originalClipName) const;
    const std::unordered_map<std::string, std::shared_ptr<const AnimationClip>>& clips() const { return clips_; }

private:
    std::unordered_map<std::string, std::shared_ptr<const AnimationClip>> clips_;
};

class Animator : public Component {
public:
    static int StringToHash(std::string_view name);

    // Named to match the engine's property; assigning resets the state
    // machine and the parameters to the controller's defaults.
    const std::shared_ptr<const AnimatorController>& runtimeAnimatorController() const { return controller_; }
    void SetRuntimeAnimatorController(std::shared_ptr<const AnimatorController> controller);
    // Loads data/AnimatorControllers/<name>.json; false (logged) when it can't.
    bool LoadController(std::string_view name);

    void SetOverrides(const AnimatorOverrideController& overrides);
    void SetOverrideClip(std::string originalClipName, std::shared_ptr<const AnimationClip> clip);
    void ClearOverrides();

    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value, name); }
    void SetBool(int hash, bool value) { SetBool(hash, value, {}); }
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name), name); }
    bool GetBool(int hash) const { return GetBool(hash, {}); }
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value, name); }
    void SetFloat(int hash, float value) { SetFloat(hash, value, {}); }
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name), name); }
    float GetFloat(int hash) const { return GetFloat(hash, {}); }
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value, name); }
    void SetInteger(int hash, int value) { SetInteger(hash, value, {}); }
    int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name), name); }
    int GetInteger(int hash) const { return GetInteger(hash, {}); }
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name), true, name); }
    void SetTrigger(int hash) { SetTrigger(hash, true, {}); }
    void ResetTrigger(std::string_view name) { SetTrigger(StringToHash(name), false, name); }
    void ResetTrigger(int hash) { SetTrigger(hash, false, {}); }
    bool HasParameter(std::string_view name) const;

    float speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }

    int layerCount() const;
    int GetLayerIndex(std::string_view layerName) const;
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);

    // Jumps to a state at once. layer -1: the first layer that has the state.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0.0f);
    void Play(int stateHash, int layer = -1, float normalizedTime = 0.0f);
    // Fades into a state over duration seconds (from where the current state is).
    void CrossFade(std::string_view stateName, float duration, int layer = -1, float normalizedTime = 0.0f);
    void CrossFade(int stateHash, float duration, int layer = -1, float normalizedTime = 0.0f);

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    // The state being faded into; all zero when no transition is under way.
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    // The clips the current (or next) state of a layer plays, with their blend weight.
    std::vector<AnimatorClipInfo> GetCurrentAnimatorClipInfo(int layer) const;
    std::vector<AnimatorClipInfo> GetNextAnimatorClipInfo(int layer) const;
    bool HasState(int layer, int stateHash) const;

    // Back to the controller's defaults: states, parameters, and a fresh bind
    // pose taken from the transforms as they are now.
    void Rebind();
    // Keep the state and parameters when the component is disabled and
    // enabled again (off: they restart, as on a fresh object).
    bool keepAnimatorStateOnDisable() const { return keepStateOnDisable_; }
    void SetKeepAnimatorStateOnDisable(bool keep) { keepStateOnDisable_ = keep; }

    // A clip laid over the controller's pose at full weight (timelines).
    void SetOverlayClip(std::shared_ptr<const AnimationClip> clip, float clipTime, float weight = 1.0f);
    void ClearOverlayClip();

    // Advances by dt seconds (before speed) and writes the pose; LateUpdate
    // calls it with the frame's scaled delta.
    void Evaluate(float dt);

    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;
    std::string TypeName() const override { return "Animator"; }

private:
    struct Param {
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };
    struct Playing {
        int state = -1;
        float time = 0.0f;  // seconds of state time (speed applied)
        bool fresh = true;  // events at the start time not yet delivered
    };
    struct LayerRun {
        Playing current;
        Playing next;  // state -1: no transition
        float elapsed = 0.0f;
        float duration = 0.0f;
        float weight = 1.0f;
    };

    void SetBool(int hash, bool value, std::string_view name);
    bool GetBool(int hash, std::string_view name) const;
    void SetFloat(int hash, float value, std::string_view name);
    float GetFloat(int hash, std::string_view name) const;
    void SetInteger(int hash, int value, std::string_view name);
    int GetInteger(int hash, std::string_view name) const;
    void SetTrigger(int hash, bool value, std::string_view name);
    // The parameter of that hash and type, or null (warned about once).
    Param* FindParam(int hash, AnimatorParameterType type, std::string_view name) const;

    void ResetRuntime();
    bool ResolveLayerState(int stateHash, int& layer, int& state, const char* what, std::string_view name) const;
    void PlayResolved(int stateHash, int layer, float normalizedTime, std::string_view name);
    void CrossFadeResolved(int stateHash, float duration, int layer, float normalizedTime, std::string_view name);
    const std::shared_ptr<const AnimationClip>& ClipOf(const AnimatorState& s) const;
    float LengthOf(const AnimatorState& s) const;
    WrapMode WrapOf(const AnimatorState& s) const;
    float SpeedOf(const AnimatorState& s) const;
    AnimatorStateInfo InfoFor(int layer, const Playing& p) const;
    std::vector<AnimatorClipInfo> ClipInfoFor(int layer, bool next) const;
    bool ConditionsHold(const AnimatorTransition& t) const;
    bool ExitTimeReached(const AnimatorTransition& t, const AnimatorState& s, float prevNorm, float norm) const;
    void StartTransition(int layer, const AnimatorTransition& t);
    void Advance(int layer, Playing& p, float dt, std::vector<const AnimationEvent*>& events);
    void WritePose();

    std::shared_ptr<const AnimatorController> controller_;
    std::unordered_map<std::string, std::shared_ptr<const AnimationClip>> overrides_;
    mutable std::vector<Param> params_;
    std::vector<LayerRun> layers_;
    PoseBinder pose_;
    bool poseBound_ = false;
    float speed_ = 1.0f;
    bool keepStateOnDisable_ = false;
    bool resetOnEnable_ = false;
    std::shared_ptr<const AnimationClip> overlay_;
    float overlayTime_ = 0.0f;
    float overlayWeight_ = 0.0f;
    mutable std::unordered_set<int> warned_;
};

}  // namespace Engine
