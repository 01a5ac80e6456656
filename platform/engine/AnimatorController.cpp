/*
 * Turns the JSON description of an animator state machine into a checked AnimatorController whose
 * cross-references are plain indexes. Parsing runs in dependency order: parameters first, then a
 * layer's states, then that layer's transitions, because speed parameters, conditions and
 * transition ends are looked up by name hash among what has already been read. A broken rule gives
 * up the whole controller with a message instead of keeping a part of it. Animation clips are
 * loaded only once the full description has passed. Loaded controllers are shared as const objects
 * through one cache.
 */
#include "platform/engine/AnimatorController.h"

#include "platform/engine/Animator.h"
#include "platform/engine/Debug.h"
#include "platform/engine/JsonAsset.h"
#include "platform/engine/Resources.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

namespace Engine {

namespace {

// Applied separately to the parameters, to the states of one layer and to the transition entries
// of one layer: 512 pass, 513 are refused. Transition entries are counted before "from" lists are
// expanded, so a layer can end up holding more transitions than this.
constexpr std::size_t kMaxItems = 512;

// A function-local static, so the map is built on first use. std::less<> lets a string_view be
// looked up without building a std::string. No lock guards it, so use belongs on the main thread.
std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>>& Cache()
{
    static std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> cache;
    return cache;
}

bool ParseType(std::string_view text, AnimatorParameterType& out)
{
    if (text == "float") {
        out = AnimatorParameterType::Float;
    } else if (text == "int") {
        out = AnimatorParameterType::Int;
    } else if (text == "bool") {
        out = AnimatorParameterType::Bool;
    } else if (text == "trigger") {
        out = AnimatorParameterType::Trigger;
    } else {
        return false;
    }
    return true;
}

// Matching is case-sensitive, and out is left untouched when the text is unknown. Words and
// symbols are interchangeable in both condition forms, so "Speed Greater 0.5" reads the same as
// "Speed > 0.5".
bool ParseMode(std::string_view text, AnimatorConditionMode& out)
{
    static const std::pair<std::string_view, AnimatorConditionMode> kModes[] = {
        {"If", AnimatorConditionMode::If},           {"IfNot", AnimatorConditionMode::IfNot},
        {"Greater", AnimatorConditionMode::Greater}, {"Less", AnimatorConditionMode::Less},
        {"Equals", AnimatorConditionMode::Equals},   {"NotEqual", AnimatorConditionMode::NotEqual},
        {">", AnimatorConditionMode::Greater},       {"<", AnimatorConditionMode::Less},
        {"==", AnimatorConditionMode::Equals},       {"!=", AnimatorConditionMode::NotEqual}};
    for (const auto& [n, m] : kModes) {
        if (n == text) {
            out = m;
            return true;
        }
    }
    return false;
}

// A missing key, a value that isn't a number (such as the text "2") and a non-finite number all
// give the fallback silently; none of them fails the parse.
float NumberOr(const Json& obj, const char* key, float fallback)
{
    if (auto it = obj.find(key); it != obj.end() && it->is_number()) {
        const double d = it->get<double>();
        if (std::isfinite(d)) {
            return static_cast<float>(d);
        }
    }
    return fallback;
}

// "Dead", "!Dead", "Speed > 0.5", "Frisbee == 0", or the object form
// {"parameter": "Speed", "mode": "Greater", "threshold": 0.5}.
bool ParseCondition(const Json& j, const AnimatorController& c, AnimatorCondition& out, std::string& error)
{
    std::string param;
    std::string mode;
    float threshold = 0.0f;
    if (j.is_string()) {
        // Splitting is by whitespace, so the spaces matter: "Speed > 0.5" gives three tokens,
        // while "Speed>0.5" is one token, taken as a parameter name with mode If and then refused
        // as unknown.
        std::istringstream in(j.get<std::string>());
        in >> param;
        if (in >> mode) {
            if (!(in >> threshold)) {
                error = "condition '" + j.get<std::string>() + "' needs a number";
                return false;
            }
        } else if (!param.empty() && param[0] == '!') {
            // Only a lone token gets here, so the mark must touch the name: "! Dead" is two
            // tokens, takes "Dead" as the mode and fails for want of a number.
            param.erase(0, 1);
            mode = "IfNot";
        } else {
            mode = "If";
        }
    } else if (j.is_object()) {
        param = j.value("parameter", std::string());
        mode = j.value("mode", std::string("If"));
        threshold = NumberOr(j, "threshold", 0.0f);
    } else {
        error = "a condition must be a text or an object";
        return false;
    }
    out.parameter = c.FindParameter(Animator::StringToHash(param));
    if (out.parameter < 0) {
        error = "condition on unknown parameter '" + param + "'";
        return false;
    }
    if (!ParseMode(mode, out.mode)) {
        error = "unknown condition mode '" + mode + "'";
        return false;
    }
    out.threshold = threshold;
    const auto type = c.parameters[static_cast<std::size_t>(out.parameter)].type;
    // Bools and triggers take only If and IfNot; floats and ints take only the comparisons. Two
    // pairs are refused on top of that: IfNot on a trigger ("!Jump"), and Equals or NotEqual on a
    // float. So "Frisbee == 0" passes only when Frisbee is an int.
    const bool flag = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
    const bool flagMode = out.mode == AnimatorConditionMode::If || out.mode == AnimatorConditionMode::IfNot;
    if (flag != flagMode || (type == AnimatorParameterType::Trigger && out.mode != AnimatorConditionMode::If) ||
        (type == AnimatorParameterType::Float &&
         (out.mode == AnimatorConditionMode::Equals || out.mode == AnimatorConditionMode::NotEqual))) {
        error = "condition mode '" + mode + "' does not suit parameter '" + param + "'";
        return false;
    }
    return true;
}

}  // namespace

// Accepts the short name or the full path, so "Run" and "Base Layer.Run" find the same state in
// that layer. The result is an index into states, or -1; transitions and defaultState store it, so
// the order of states must not change afterwards.
int AnimatorLayer::FindState(std::string_view stateName) const
{
    const int hash = Animator::StringToHash(stateName);
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].shortNameHash == hash || states[i].fullPathHash == hash) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Returns an index into parameters, or -1. Conditions and speedParameter keep that index, so
// parameters must not be reordered once layers have been read.
int AnimatorController::FindParameter(int nameHash) const
{
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].nameHash == nameHash) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::shared_ptr<AnimatorController> AnimatorController::FromJson(const Json& json, std::string name,
                                                                 std::string* error)
{
    // error may be null, in which case the reason is dropped and only the null result tells the
    // caller.
    auto fail = [&](std::string why) -> std::shared_ptr<AnimatorController> {
        if (error) {
            *error = std::move(why);
        }
        return nullptr;
    };
    if (!json.is_object()) {
        return fail("not an object");
    }
    auto c = std::make_shared<AnimatorController>();
    c->name = std::move(name);

    if (auto it = json.find("parameters"); it != json.end()) {
        if (!it->is_object() || it->size() > kMaxItems) {
            return fail("parameters must be an object of name: type");
        }
        for (const auto& [pname, decl] : it->items()) {
            AnimatorParameter p;
            p.name = pname;
            p.nameHash = Animator::StringToHash(pname);
            // The conditional yields a temporary Json in both cases, and binding it to a const
            // reference keeps it alive to the end of the loop body. Both "float" and {"type":
            // "float", "default": 1} are accepted.
            const Json& type = decl.is_object() ? decl.value("type", Json()) : decl;
            if (!type.is_string() || !ParseType(type.get<std::string>(), p.type)) {
                return fail("parameter '" + pname + "' has no known type");
            }
            if (decl.is_object()) {
                if (auto d = decl.find("default"); d != decl.end()) {
                    if (d->is_boolean()) {
                        p.defaultBool = d->get<bool>();
                    } else if (d->is_number()) {
                        // A numeric default fills both fields whatever the declared type; the int
                        // is rounded, halves away from zero: 2.5 gives a float of 2.5 and an int
                        // of 3.
                        p.defaultFloat = static_cast<float>(d->get<double>());
                        p.defaultInt = static_cast<int>(std::lround(p.defaultFloat));
                    }
                }
            }
            // The comparison is by hash, so two different names that hash alike are refused as
            // well; lookups could not tell them apart.
            if (c->FindParameter(p.nameHash) >= 0) {
                return fail("parameter '" + pname + "' given twice");
            }
            c->parameters.push_back(std::move(p));
        }
    }

    const auto layers = json.find("layers");
    if (layers == json.end() || !layers->is_array() || layers->empty() || layers->size() > 32) {
        return fail("needs a list of layers");
    }
    for (const Json& lj : *layers) {
        if (!lj.is_object()) {
            return fail("a layer must be an object");
        }
        AnimatorLayer layer;
        // Only the first layer may leave out its name. Its weight is fixed at 1 as well, and a
        // "weight" given for it is ignored.
        layer.name = lj.value("name", std::string(c->layers.empty() ? "Base Layer" : ""));
        if (layer.name.empty()) {
            return fail("a layer needs a name");
        }
        layer.defaultWeight = c->layers.empty() ? 1.0f : NumberOr(lj, "weight", 1.0f);
        const auto states = lj.find("states");
        if (states == lj.end() || !states->is_object() || states->empty() || states->size() > kMaxItems) {
            return fail("layer '" + layer.name + "' needs states");
        }
        for (const auto& [sname, sj] : states->items()) {
            AnimatorState s;
            s.name = sname;
            s.shortNameHash = Animator::StringToHash(sname);
            s.fullPathHash = Animator::StringToHash(layer.name + "." + sname);
            if (sj.is_string()) {
                s.clipName = sj.get<std::string>();
            } else if (sj.is_object()) {
                s.clipName = sj.value("clip", std::string());
                s.speed = NumberOr(sj, "speed", 1.0f);
                if (auto sp = sj.find("speedParameter"); sp != sj.end() && sp->is_string()) {
                    s.speedParameter = c->FindParameter(Animator::StringToHash(sp->get<std::string>()));
                    if (s.speedParameter < 0 ||
                        c->parameters[static_cast<std::size_t>(s.speedParameter)].type !=
                            AnimatorParameterType::Float) {
                        return fail("state '" + sname + "': speedParameter must name a float parameter");
                    }
                }
                // Without a boolean "loop" the field keeps its initial value, so leaving the key
                // out is distinct from writing false, which stores 0.
                if (auto lp = sj.find("loop"); lp != sj.end() && lp->is_boolean()) {
                    s.loop = lp->get<bool>() ? 1 : 0;
                }
            } else {
                return fail("state '" + sname + "' must be a clip name or an object");
            }
            if (layer.FindState(sname) >= 0) {
                return fail("state '" + sname + "' given twice");
            }
            layer.states.push_back(std::move(s));
        }
        // Done after the states are read so that the name can be resolved. A defaultState that is
        // present but not text counts as unknown and fails; an absent one leaves the field's
        // initial value.
        if (auto d = lj.find("defaultState"); d != lj.end()) {
            layer.defaultState = d->is_string() ? layer.FindState(d->get<std::string>()) : -1;
            if (layer.defaultState < 0) {
                return fail("layer '" + layer.name + "': unknown defaultState");
            }
        }
        if (auto ts = lj.find("transitions"); ts != lj.end()) {
            if (!ts->is_array() || ts->size() > kMaxItems) {
                return fail("transitions must be a list");
            }
            for (const Json& tj : *ts) {
                if (!tj.is_object()) {
                    return fail("a transition must be an object");
                }
                AnimatorTransition t;
                t.to = layer.FindState(tj.value("to", std::string()));
                if (t.to < 0) {
                    return fail("transition to an unknown state '" + tj.value("to", std::string()) + "'");
                }
                if (auto cj = tj.find("when"); cj != tj.end()) {
                    // A single condition is wrapped into a one-element list, so "when": "Dead" and
                    // "when": ["Dead"] take the same path.
                    const Json list = cj->is_array() ? *cj : Json::array({*cj});
                    for (const Json& one : list) {
                        AnimatorCondition cond;
                        std::string why;
                        if (!ParseCondition(one, *c, cond, why)) {
                            return fail("layer '" + layer.name + "': " + why);
                        }
                        t.conditions.push_back(cond);
                    }
                }
                if (auto et = tj.find("exitTime"); et != tj.end() && et->is_number()) {
                    t.hasExitTime = true;
                    t.exitTime = static_cast<float>(et->get<double>());
                }
                t.duration = std::max(0.0f, NumberOr(tj, "duration", 0.0f));
                t.offset = std::clamp(NumberOr(tj, "offset", 0.0f), 0.0f, 1.0f);
                t.canTransitionToSelf = tj.value("canTransitionToSelf", false);
                // An entry with neither conditions nor an exit time has nothing to say when it
                // should fire, so it is refused. An empty "when" list counts as no conditions.
                if (!t.hasExitTime && t.conditions.empty()) {
                    return fail("a transition to '" + layer.states[static_cast<std::size_t>(t.to)].name +
                                "' needs conditions or an exit time");
                }
                // "from" is a state, a list of states, or "Any State".
                const Json from = tj.value("from", Json("Any State"));
                const Json froms = from.is_array() ? from : Json::array({from});
                // One entry becomes one transition per source: "from": ["Idle", "Run"] appends two
                // copies that differ only in from. "Any State" is stored as -1, so a state of that
                // name can't be picked as a source.
                for (const Json& f : froms) {
                    const std::string fname = f.is_string() ? f.get<std::string>() : std::string();
                    AnimatorTransition copy = t;
                    copy.from = fname == "Any State" ? -1 : layer.FindState(fname);
                    if (fname != "Any State" && copy.from < 0) {
                        return fail("transition from an unknown state '" + fname + "'");
                    }
                    layer.transitions.push_back(std::move(copy));
                }
            }
            // Moves the Any State transitions to the front, keeping file order within both groups:
            // Run to Idle, Any State to Dead, Idle to Run becomes Any State to Dead, Run to Idle,
            // Idle to Run. Transitions refer to states by index, so moving them breaks no
            // reference.
            std::stable_partition(layer.transitions.begin(), layer.transitions.end(),
                                  [](const AnimatorTransition& t) { return t.from < 0; });
        }
        c->layers.push_back(std::move(layer));
    }
    // Kept as a last pass so that a description refused above loads no clips. A state with an
    // empty clip name is skipped and remains a valid state.
    for (auto& layer : c->layers) {
        for (auto& s : layer.states) {
            if (!s.clipName.empty()) {
                s.clip = AnimationClip::Load(s.clipName);  // logs when missing
            }
        }
    }
    return c;
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(std::string_view name)
{
    return LoadJsonAsset<AnimatorController>(Cache(), "AnimatorControllers", name, "[AnimatorController]");
}

// Drops only the cache's own references; a controller still held by an Animator lives on until
// that pointer is released.
void AnimatorController::ClearCache() { Cache().clear(); }

}  // namespace Engine
