#pragma once
// The data of an animator's state machine: parameters, layers, states and
// transitions, read from data/AnimatorControllers/<name>.json (cached by
// name) or built in code. Immutable once shared between animators; the
// runtime state lives in each Animator. Main thread only. A missing file or a
// malformed document is a logged error and a null controller; a state whose
// clip is missing is a logged error and plays no pose.

#include "platform/engine/AnimationClip.h"
#include "platform/json/Json.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    int nameHash = 0;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    int parameter = -1;  // index into the controller's parameters
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;
};

struct AnimatorState {
    std::string name;
    int shortNameHash = 0;
    int fullPathHash = 0;
    std::string clipName;
    std::shared_ptr<const AnimationClip> clip;
    float speed = 1.0f;
    int speedParameter = -1;  // a float parameter that multiplies speed
    int loop = -1;            // -1: as the clip says, 0: clamp, 1: loop
};

struct AnimatorTransition {
    int from = -1;  // -1 is "Any State"
    int to = -1;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;  // normalised time of the source state
    float duration = 0.0f;  // cross-fade, seconds
    float offset = 0.0f;    // normalised start time in the destination
    bool canTransitionToSelf = false;
};

struct AnimatorLayer {
    std::string name;
    float defaultWeight = 1.0f;
    int defaultState = 0;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;  // "Any State" ones first, then in file order

    int FindState(std::string_view name) const;  // short name or "Layer.State"; -1 if none
};

class AnimatorController {
public:
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;

    int FindParameter(int nameHash) const;

    static std::shared_ptr<AnimatorController> FromJson(const Json& json, std::string name, std::string* error);
    // data/AnimatorControllers/<name>.json; clips come from AnimationClip::Load.
    static std::shared_ptr<const AnimatorController> Load(std::string_view name);
    static void ClearCache();
};

}  // namespace Engine
