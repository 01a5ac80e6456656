/*
 * Implements a script object as one Lua interpreter, built and run by the constructor and then
 * driven by name. Host calls reach the interpreter's global table by raw access, so metamethods a
 * script puts on its globals don't take part. Invoke and SetGlobal note the stack height on entry
 * and restore it on every way out, which lets them be used while the interpreter is already in a
 * call. Print output goes to the script log first and then to the owner's callback.
 */
#include "framework/scripting/LUAScript.h"

#include "framework/scripting/GameScriptManager.h"

namespace Orvel::GameScripts {

LUAScript::LUAScript(std::string id, std::string code) : IScript(std::move(id), std::move(code))
{
    // Called here, not from the base: a base constructor cannot reach this override.
    Initialize();
}

LUAScript::~LUAScript() = default;

// Calling this again replaces the interpreter, so script globals and references taken from State()
// are lost, while the print callback stays because this object holds it.
void LUAScript::Initialize()
{
    _LUAScript = std::make_unique<Engine::Lua::LuaState>(Id());
    // The interpreter has already written the error, with the id, to the
    // engine log; the script log gets the same line.
    _LUAScript->SetErrorHandler([](std::string_view line) { GameScriptManager::Log(line); });
    GameScriptManager::InstallGlobals(*_LUAScript);
    _LUAScript->SetPrintHandler([this](std::string_view message) { DebugPrintHandler(message); });
    // Set before Run, so the top-level code can already read it.
    SetGlobal("deviceType", std::string(GameScriptManager::DEVICE_TYPE));
    // Becomes true even when the code then fails; LoadError tells the two cases apart.
    isInitialized_ = true;
    loadError_ = _LUAScript->Run(Code(), Id()).error;
}

void LUAScript::DebugPrintHandler(std::string_view message) const
{
    GameScriptManager::Log("[" + Id() + "] " + std::string(message));
    if (_DebugPrint) {
        _DebugPrint(message);
    }
}

std::string LUAScript::Invoke(std::string_view methodName, std::span<const ScriptValue> parameters,
                              const ResultReader* result)
{
    using Engine::Lua::detail::StateCore;
    StateCore* core = StateCore::From(_LUAScript->raw());
    lua_State* L = core->Active();
    const int top = lua_gettop(L);
    std::string err;
    // The function is looked up raw, like every global the host reads.
    lua_rawgeti(L, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
    lua_pushlstring(L, methodName.data(), methodName.size());
    lua_rawget(L, -2);
    lua_remove(L, -2);
    // Only a real function passes; a table with a __call metamethod is refused. With a global
    // onTap = 5, the text is "'onTap' is a number, not a function", built before lua_settop drops
    // the value it describes.
    if (lua_type(L, -1) != LUA_TFUNCTION) {
        const std::string quoted = std::string("'").append(methodName).append("'");
        err = lua_isnil(L, -1) ? "function " + quoted + " is not defined"
                               : quoted + " is a " + luaL_typename(L, -1) + ", not a function";
        lua_settop(L, top);
        core->ReportError(methodName, err);
        return err;
    }
    if (!lua_checkstack(L, static_cast<int>(parameters.size()) + 4)) {
        lua_settop(L, top);
        err = "too many arguments";
        core->ReportError(methodName, err);
        return err;
    }
    for (const auto& p : parameters) {
        if (!p.Push(L)) {
            lua_settop(L, top);
            err = "an argument cannot be given to a script";
            core->ReportError(methodName, err);
            return err;
        }
    }
    // Asking for exactly one result makes Lua supply nil when the function returns nothing and
    // drop any extras, so index -1 below is valid.
    if (!core->ProtectedCall(static_cast<int>(parameters.size()), result ? 1 : 0, methodName, err)) {
        lua_settop(L, top);
        return err;
    }
    if (result && !(*result)(L, -1, err)) {
        err = "result: " + err;
        core->ReportError(methodName, err);
    }
    lua_settop(L, top);
    return err;
}

bool LUAScript::IsMethodPresent(std::string_view methodName) const { return _LUAScript->HasGlobal(methodName); }

bool LUAScript::SetGlobal(std::string_view key, const ScriptValue& value)
{
    lua_State* L = Engine::Lua::detail::StateCore::From(_LUAScript->raw())->Active();
    const int top = lua_gettop(L);
    lua_rawgeti(L, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
    lua_pushlstring(L, key.data(), key.size());
    // When Push fails the raw set is skipped and the old global stays. A default ScriptValue
    // pushes nil, which removes the global.
    const bool ok = value.Push(L);
    if (ok) {
        lua_rawset(L, -3);
    }
    lua_settop(L, top);
    return ok;
}

Engine::Lua::LuaValue LUAScript::GetGlobal(std::string_view key) const { return _LUAScript->GetGlobal(key); }

std::vector<std::pair<std::string, Engine::Lua::LuaValue>> LUAScript::GetGloabls() const
{
    return _LUAScript->Globals();
}

}  // namespace Orvel::GameScripts
