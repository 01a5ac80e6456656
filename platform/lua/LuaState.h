#pragma once
// One sandboxed Lua 5.2 interpreter with its own global table: the basis of a
// script object. It owns the lua_State and closes it on destruction. Scripts
// get the string, table, maths, bit and coroutine libraries, os time/date/
// clock/difftime and text-only load; nothing that reaches files, processes,
// modules or the debug library. Each call is bounded by an instruction budget
// (string matching counts against it) and the interpreter by a memory cap. Failures are values: Run and Call
// return a LuaResult (default value plus error text), log the error with the
// script id and never throw. Main thread only; not re-entrant across states.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/lua/LuaClass.h"
#include "platform/lua/LuaStack.h"
#include "platform/lua/LuaValue.h"

namespace Engine::Lua {

// The id of the script whose code is running on this thread, for host
// functions that must say who called them; empty outside script code.
std::string_view RunningScriptId();

class LuaState {
public:
    using TextSink = std::function<void(std::string_view)>;

    explicit LuaState(std::string id, const LuaLimits& limits = DefaultLuaLimits());
    ~LuaState();
    LuaState(const LuaState&) = delete;
    LuaState& operator=(const LuaState&) = delete;

    const std::string& id() const { return core_->id; }
    lua_State* raw() const { return core_->L; }
    std::size_t memoryUsed() const { return core_->used; }

    // Where the script's print goes (one call per print, arguments joined by tabs).
    void SetPrintHandler(TextSink sink) { core_->print = std::move(sink); }
    // Also told of every error after it has been logged (e.g. a script log).
    void SetErrorHandler(TextSink sink) { core_->onError = std::move(sink); }

    // A debugger's hook for the line, call and return events of the mask
    // (LUA_MASKLINE...), called on the thread running the script; the
    // instruction limit keeps counting beside it. An empty hook detaches.
    void SetDebugHook(std::function<void(lua_State*, lua_Debug*)> hook, int mask);

    // Compiles and runs a chunk of source text once.
    LuaResult<void> Run(std::string_view code, std::string_view chunkName = {});

    // Calls the global function name; a missing function is an error result.
    template <class R = void, class... A>
    LuaResult<R> Call(std::string_view name, const A&... args)
    {
        lua_State* L = core_->Active();
        const int top = lua_gettop(L);
        LuaResult<R> result;
        if (!PushGlobalFunction(name, result.error)) {
            lua_settop(L, top);
            return result;
        }
        if (!detail::PushAll(L, args...)) {
            lua_settop(L, top);
            result.error = "an argument cannot be given to a script";
            core_->ReportError(name, result.error);
            return result;
        }
        return detail::FinishCall<R>(core_.get(), top, static_cast<int>(sizeof...(A)), name);
    }

    // The same with arguments known only at run time.
    LuaResult<LuaValue> CallValues(std::string_view name, const std::vector<LuaValue>& args);

    // Globals are read and written raw: a metatable a script puts on its
    // global table never runs from here. A pointer to a registered type
    // becomes a host object (liveness from HostLifeOf), a std::function a
    // callable function, Json a table; false when the value cannot be given.
    template <class T>
    bool SetGlobal(std::string_view name, const T& value)
    {
        lua_State* L = core_->Active();
        const int top = lua_gettop(L);
        lua_rawgeti(L, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
        lua_pushlstring(L, name.data(), name.size());
        const bool ok = Stack<std::remove_cvref_t<std::decay_t<T>>>::Push(L, value);
        if (ok) {
            lua_rawset(L, -3);
        }
        lua_settop(L, top);
        return ok;
    }
    // The type's static members as a global (e.g. a facade whose members are all static).
    template <class T>
    bool SetStaticGlobal(std::string_view name)
    {
        return SetStaticGlobal(name, ClassOf<T>());
    }
    bool SetStaticGlobal(std::string_view name, const ClassInfo& cls);

    LuaValue GetGlobal(std::string_view name) const;
    template <class T>
    LuaResult<T> GetGlobalAs(std::string_view name) const
    {
        lua_State* L = core_->Active();
        const int top = lua_gettop(L);
        PushGlobal(name);
        LuaResult<T> r;
        if (!Stack<T>::Read(L, -1, r.value, r.error)) {
            r.value = T{};
        }
        lua_settop(L, top);
        return r;
    }
    // True when the global is not nil (any kind of value counts).
    bool HasGlobal(std::string_view name) const;
    // Every global in the table's own order; tables are copied, cycles cut.
    std::vector<std::pair<std::string, LuaValue>> Globals() const;

private:
    void PushGlobal(std::string_view name) const;
    bool PushGlobalFunction(std::string_view name, std::string& err);

    std::shared_ptr<detail::StateCore> core_;
};

}  // namespace Engine::Lua
