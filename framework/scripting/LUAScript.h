#pragma once
// The Lua script object: a sandboxed interpreter of its own, the host
// globals every script gets (see GameScriptManager), and print routed to the
// script log. Main thread only. The constructor runs the code once; a syntax
// or top-level error is logged with the id and kept in LoadError, and the
// object stays usable (its calls fail the same way, one at a time).

#include "framework/scripting/IScript.h"
#include "platform/lua/LuaState.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Orvel::GameScripts {

class LUAScript : public IScript {
public:
    LUAScript(std::string id, std::string code);
    ~LUAScript() override;

    void Initialize() override;
    std::string Invoke(std::string_view methodName, std::span<const ScriptValue> parameters,
                       const ResultReader* result) override;
    bool IsMethodPresent(std::string_view methodName) const override;
    bool SetGlobal(std::string_view key, const ScriptValue& value) override;
    Engine::Lua::LuaValue GetGlobal(std::string_view key) const override;
    const PrintCallback& DebugPrint() const override { return _DebugPrint; }
    void SetDebugPrint(PrintCallback handler) override { _DebugPrint = std::move(handler); }

    // Every global in the interpreter's own table order.
    std::vector<std::pair<std::string, Engine::Lua::LuaValue>> GetGloabls() const;

    bool IsInitialized() const { return isInitialized_; }
    // Why the code did not run to its end; empty when it did.
    const std::string& LoadError() const { return loadError_; }
    // For owners that need the interpreter's typed calls directly.
    Engine::Lua::LuaState& State() { return *_LUAScript; }

    const Engine::Lua::LifeToken& lifeToken() const { return life_; }

private:
    void DebugPrintHandler(std::string_view message) const;

    std::unique_ptr<Engine::Lua::LuaState> _LUAScript;
    PrintCallback _DebugPrint;
    bool isInitialized_ = false;
    std::string loadError_;
    Engine::Lua::LifeToken life_;
};

}  // namespace Orvel::GameScripts
