#pragma once
// The data of an animator's state machine: parameters, layers, states and
// transitions, read from data/AnimatorControllers/<name>.json (cached by
// name) or built in code. Immutable once shared between animators; the
// runtime state lives in each Animator. Main thread only. A missing file or a
// malformed document is a logged error and a null controller; a state whose
// clip is missing is a logged error and plays no pose. Clips are found by
// AnimationClip::Load, so clips registered in code serve as well as files.
//
// The file: {"parameters": {"Jump": "bool", "Speed": {"type": "float", "default": 1}},
//   "layers": [{"name": "Base Layer", "defaultState": "Run",
//     "states": {"Run": "Hero_Run", "Roll": {"clip": "Hero_Roll", "speed": 1.2,
//                "speedParameter": "Speed", "loop": false}},
//     "transitions": [{"from": "Any State", "to": "Roll", "when": ["Roll", "!Dead"], "duration": 0.05},
//                     {"from": ["Roll", "Jump"], "to": "Run", "exitTime": 0.9, "duration": 0.1}]}]}
// Types: bool, float, int, trigger. A condition is "P" (If), "!P" (IfNot),
// "P > 1", "P < 1", "P == 1", "P != 1", or {"parameter", "mode", "threshold"}
// with the modes If/IfNot/Greater/Less/Equals/NotEqual. "from" defaults to
// "Any State"; "exitTime" (normalised) makes it an exit-time transition;
// "duration" is the cross-fade in seconds; "offset" the normalised start in
// the destination; "canTransitionToSelf" (off) lets an Any State transition
// restart the state it is in. Any State transitions are tried first, then the
// current state's, in file order; the first that holds fires.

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
