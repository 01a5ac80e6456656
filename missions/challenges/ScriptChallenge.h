#pragma once
// A goal judged by a Lua script carried in its own document: the challenge
// owns one script (its own interpreter, built at the first question asked of
// it and kept for the challenge's life, so the many challenges a mission list
// holds cost no interpreter until one is judged or shown), gives it getDataValue, setDataValue and setWordChallenge bound to
// the most-derived overrides, and asks checkStatus, getCompletionPercentage
// and getUpdateText for its answers. Main thread. Script errors, missing
// functions, wrong result kinds and scripts cut off by the interpreter's
// instruction budget are caught at the call, logged with the script's id, and
// read as not done, 0 and the empty text; they never reach the caller.

#include "framework/core/BaseModel.h"
#include "framework/scripting/IScript.h"
#include "platform/json/Json.h"
#include "platform/lua/LuaValue.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Orvel::Challenges {

class ScriptChallenge : public Orvel::Core::BaseModel {
public:
    static constexpr std::string_view CheckStatusFunction = "checkStatus";
    static constexpr std::string_view CompletionPercentageFunction = "getCompletionPercentage";
    static constexpr std::string_view UpdateTextFunction = "getUpdateText";

    explicit ScriptChallenge(Orvel::Core::DocRef doc);
    ~ScriptChallenge() override;
    ScriptChallenge(const ScriptChallenge&) = delete;
    ScriptChallenge& operator=(const ScriptChallenge&) = delete;

    std::string Name() const;
    std::string Description() const;
    std::string Image() const;
    int SortId() const;
    std::string Code() const;

    // Runs getCompletionPercentage at every read; 0 when the script fails.
    float CompletionPercentage();

    virtual bool IsComplete();
    virtual bool CheckStatus();
    // The description once complete, else getUpdateText.
    virtual std::string UpdateText();
    // The challenge's own data values; the same object at every call.
    virtual Engine::Json& Data();
    // Null when absent.
    virtual Engine::Json GetDataValue(std::string_view key);
    // Stores the value and sets the script global of that name to it, so the
    // script can read it either way.
    virtual void SetDataValue(std::string_view key, Engine::Json value);
    // A hook for challenges that collect a word; nothing here.
    virtual void SetWordChallenge(std::string word);

    bool IsDirty = false;

    // Scripts holding this challenge see it gone once it is.
    const Engine::Lua::LifeToken& lifeToken() const { return life_; }

protected:
    // A subclass whose identifier differs from "id" names the script itself:
    // the virtual Id cannot reach the subclass while this base is built.
    ScriptChallenge(Orvel::Core::DocRef doc, std::string scriptId);

    Orvel::GameScripts::IScript& Script();

private:
    void BuildScript();

    std::string scriptId_;
    std::unique_ptr<Orvel::GameScripts::IScript> _ChallengeScript;
    std::optional<Engine::Json> _Data;
    Engine::Lua::LifeToken life_;
};

}  // namespace Orvel::Challenges
