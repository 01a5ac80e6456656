/*
 * Runs a challenge whose rules live in a Lua script and keeps the data values that script works
 * with. Every question goes through Script(), which builds the interpreter on first use, binds the
 * callbacks and copies in the values stored so far. From then on SetDataValue writes to both the
 * stored data and the script's globals, so the two stay in step whichever came first.
 */
#include "missions/challenges/ScriptChallenge.h"

#include "framework/scripting/GameScriptManager.h"
#include "framework/scripting/ScriptConversions.h"
#include "missions/challenges/ChallengeSchema.h"
#include "missions/level/MissionManager.h"

#include <functional>

namespace Orvel::Challenges {

namespace Keys = Orvel::Challenges::Schema;

ScriptChallenge::ScriptChallenge(Orvel::Core::DocRef doc) : BaseModel(std::move(doc))
{
    scriptId_ = GetString(Keys::ChallengeInfo::Id).value_or("");
}

ScriptChallenge::ScriptChallenge(Orvel::Core::DocRef doc, std::string scriptId)
    : BaseModel(std::move(doc)), scriptId_(std::move(scriptId))
{
}

ScriptChallenge::~ScriptChallenge() = default;

Orvel::GameScripts::IScript& ScriptChallenge::Script()
{
    if (!_ChallengeScript) {
        BuildScript();
    }
    // BuildScript assigns the pointer before it does anything else, so the reference is taken only
    // after that call.
    return *_ChallengeScript;
}

void ScriptChallenge::BuildScript()
{
    _ChallengeScript = GameScriptManager::CreateScript(scriptId_, Code());
    // Set after the code ran, so a script's top level cannot call them. Each
    // goes through the virtual, so a subclass's data routing applies.
    _ChallengeScript->SetGlobal("getDataValue", std::function<Engine::Json(std::string)>(
                                                    [this](std::string key) { return GetDataValue(key); }));
    // The callbacks hold a plain this. That works because the challenge owns the script and cannot
    // be copied, so the pointer keeps naming the same object.
    _ChallengeScript->SetGlobal("setDataValue", std::function<void(std::string, Engine::Lua::LuaValue)>(
                                                    [this](std::string key, Engine::Lua::LuaValue value) {
                                                        SetDataValue(key, Orvel::GameScripts::ToJson(value));
                                                    }));
    _ChallengeScript->SetGlobal("setWordChallenge", std::function<void(std::string)>([this](std::string word) {
                                    SetWordChallenge(std::move(word));
                                }));
    // The earlier printer is fetched before it is replaced and is called first, so a script
    // message reaches both it and the mission log.
    Orvel::GameScripts::PrintCallback earlier = _ChallengeScript->DebugPrint();
    _ChallengeScript->SetDebugPrint([earlier](std::string_view message) {
        if (earlier) {
            earlier(message);
        }
        Orvel::QuormKodran::Missions::MissionManager::AppendLog(message);
    });
    // Values stored before the script existed become its globals now, as
    // they would have when they were stored.
    if (_Data) {
        // This reads _Data itself, not the virtual Data(), so it creates no empty object, and
        // values a subclass keeps elsewhere are not copied here.
        for (const auto& [key, value] : _Data->items()) {
            _ChallengeScript->SetGlobal(key, value);
        }
    }
}

std::string ScriptChallenge::Name() const { return GetString(Keys::ChallengeInfo::Name).value_or(""); }
std::string ScriptChallenge::Description() const { return GetString(Keys::ChallengeInfo::Description).value_or(""); }
std::string ScriptChallenge::Image() const { return GetString(Keys::ChallengeInfo::Image).value_or(""); }
int ScriptChallenge::SortId() const { return TryGetInt(Keys::ChallengeInfo::SortId).value; }
std::string ScriptChallenge::Code() const { return GetString(Keys::ChallengeInfo::Code).value_or(""); }

float ScriptChallenge::CompletionPercentage()
{
    return static_cast<float>(Script().Execute<double>(CompletionPercentageFunction));
}

// Each call runs the script again. A result of 0.99 is still open; 1.0 and above is done.
bool ScriptChallenge::IsComplete() { return CompletionPercentage() >= 1.0f; }

// Data() is virtual, so a subclass that overrides it also changes what checkStatus receives.
bool ScriptChallenge::CheckStatus() { return Script().Execute<bool>(CheckStatusFunction, Data()); }

std::string ScriptChallenge::UpdateText()
{
    // An unfinished challenge costs two script calls here, one for the percentage and one for the
    // text; a finished one costs only the first.
    if (IsComplete()) {
        return Description();
    }
    return Script().Execute<std::string>(UpdateTextFunction);
}

Engine::Json& ScriptChallenge::Data()
{
    if (!_Data) {
        _Data = Engine::Json::object();
    }
    return *_Data;
}

Engine::Json ScriptChallenge::GetDataValue(std::string_view key)
{
    const Engine::Json& data = Data();
    const auto it = data.find(std::string(key));
    // The caller gets a copy, so changing it does not change the stored value. A stored null and
    // an absent key look the same.
    return it == data.end() ? Engine::Json() : *it;
}

void ScriptChallenge::SetDataValue(std::string_view key, Engine::Json value)
{
    Engine::Json& data = Data();
    const std::string name(key);
    const auto it = data.find(name);
    // Only a new key or a different value marks the challenge dirty: 5 stored over 5 leaves
    // IsDirty alone, 6 over 5 sets it. Nothing here clears the flag.
    if (it == data.end() || *it != value) {
        data[name] = value;
        IsDirty = true;
    }
    // The global is written even when the stored value did not change, since the script may have
    // assigned its own global meanwhile. With no script yet, nothing is built; BuildScript copies
    // the value later.
    if (_ChallengeScript) {
        _ChallengeScript->SetGlobal(name, value);
    }
}

void ScriptChallenge::SetWordChallenge(std::string) {}

}  // namespace Orvel::Challenges
