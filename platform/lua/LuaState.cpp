/*
 * Runs scripts in a Lua interpreter with a reduced library set, a memory cap and an instruction
 * budget. The constructor hands the allocator a pointer to the shared StateCore, which is how the
 * C callbacks find limits and counters from a bare lua_State. Run and CallValues both execute
 * script code through ProtectedCall, which arms the hook, turns the cap on and turns a failure
 * into an error text and a log line. Work happens on Active(), so a host function called from a
 * coroutine uses that coroutine's stack.
 */
#include "platform/lua/LuaState.h"

#include <cstdlib>
#include <cstring>

#include "platform/engine/Debug.h"
#include "platform/lua/LuaPattern.h"

namespace Engine::Lua {

namespace detail {

namespace {

// How many instructions run between two looks at the budget.
constexpr int kHookStep = 1000;

// Keeps core->used equal to the bytes held by the interpreter, whether or not the cap is on. With
// a limit of 16777216 and 16777000 in use, growing a block from 100 to 400 bytes would give
// 16777300, so it is refused. Lua answers a null return with a full collection and one retry
// before it raises a memory error.
void* Allocate(void* ud, void* ptr, std::size_t osize, std::size_t nsize)
{
    auto* core = static_cast<StateCore*>(ud);
    // Without a block, osize is a type tag, not a size.
    const std::size_t old = ptr ? osize : 0;
    if (nsize == 0) {
        std::free(ptr);
        core->used -= old;
        return nullptr;
    }
    // Only growth may fail: the collector relies on shrinking always working.
    if (nsize > old && core->capOn && core->used - old + nsize > core->limits.memoryBytes) {
        return nullptr;
    }
    void* p = std::realloc(ptr, nsize);
    // A failed realloc leaves the old block alive, so the count must stay as it was.
    if (!p) {
        return nullptr;
    }
    core->used = core->used - old + nsize;
    return p;
}

// Serves two purposes: debugger events are passed on and return early, while count events charge
// the budget. The budget is tested with a strict comparison, so with steps of 1000 and a limit of
// 10000000 the 10000th count event still passes and the 10001st raises, if nothing else was
// charged.
void CountHook(lua_State* L, lua_Debug* ar)
{
    StateCore* core = StateCore::From(L);
    if (ar->event != LUA_HOOKCOUNT) {
        if (core->debugHook) {
            core->debugHook(L, ar);
        }
        return;
    }
    const int step = lua_gethookcount(L);
    core->instructions += static_cast<std::uint64_t>(step);
    if (core->instructions > core->limits.instructionsPerCall) {
        // From now on every instruction fails, so a script's own pcall cannot
        // swallow the stop and carry on.
        if (step != 1) {
            lua_sethook(L, CountHook, LUA_MASKCOUNT | core->debugMask, 1);
        }
        luaL_error(L, "instruction limit exceeded (%d)", static_cast<int>(core->limits.instructionsPerCall));
        return;
    }
    // Lua keeps hook settings per thread. A coroutine left at step 1 by an exhausted call gets
    // here once a later call has reset the budget, and returns to the normal step.
    if (step != kHookStep) {
        lua_sethook(L, CountHook, LUA_MASKCOUNT | core->debugMask, kHookStep);
    }
}

// Message handler for lua_pcall: it runs before the stack unwinds, which is why the failing frames
// can still be listed. An error value that is not a string or number is described by its
// __tostring result if that is a string, otherwise by its type name.
int Traceback(lua_State* L)
{
    const char* msg = lua_tostring(L, 1);
    if (!msg) {
        if (luaL_callmeta(L, 1, "__tostring") && lua_type(L, -1) == LUA_TSTRING) {
            msg = lua_tostring(L, -1);
        } else {
            msg = lua_pushfstring(L, "(error object is a %s value)", luaL_typename(L, 1));
        }
    }
    // Level 1 leaves this handler itself out of the trace.
    luaL_traceback(L, L, msg, 1);
    return 1;
}

int Panic(lua_State* L)
{
    // Only reachable when the process itself is out of memory: every script
    // entry point is protected.
    const char* msg = lua_tostring(L, -1);
    Engine::Debug::LogError(std::string("[LUA] unprotected error: ") + (msg ? msg : "?"));
    std::abort();
}

int HostPrint(lua_State* L)
{
    // Joins the arguments with tabs: n strings and n - 1 separators, so three arguments make five
    // values for lua_concat. luaL_tolstring may call a script's __tostring and raise, so this part
    // comes before RunHost and holds no C++ object that needs destroying.
    const int n = lua_gettop(L);
    luaL_checkstack(L, 2 * n + 2, "too many arguments to print");
    for (int i = 1; i <= n; ++i) {
        if (i > 1) {
            lua_pushliteral(L, "\t");
        }
        luaL_tolstring(L, i, nullptr);
    }
    if (n == 0) {
        lua_pushliteral(L, "");
    } else {
        lua_concat(L, 2 * n - 1);
    }
    std::size_t len = 0;
    const char* text = lua_tolstring(L, -1, &len);
    // The view points into the joined string, which stays on the stack until the body has
    // finished.
    return RunHost(L, [&] {
        StateCore* core = StateCore::From(L);
        const std::string_view message(text, len);
        if (core->print) {
            core->print(message);
        } else {
            Engine::Debug::Log("[LUA] [" + core->id + "] " + std::string(message));
        }
        return 0;
    });
}

// load of source text only: a binary chunk can break the interpreter.
int TextLoad(lua_State* L)
{
    const int n = lua_gettop(L);
    // Whether a fourth argument was passed matters to load: an explicit nil environment differs
    // from none. The count is therefore cut or padded to 3 or 4, and slot 3, the mode, is
    // overwritten with "t" whatever the script asked for.
    lua_settop(L, n < 4 ? 3 : 4);
    lua_pushliteral(L, "t");
    lua_replace(L, 3);
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
    // The call consumed the function and its arguments, so what is left on the stack is exactly
    // the results.
    return lua_gettop(L);
}

// A table finalizer could run script code inside any allocation, host code
// included, where an error cannot be caught cleanly.
int GuardedSetmetatable(lua_State* L)
{
    // Lua marks an object for finalization when its metatable is set, not when __gc is added to
    // that metatable later, so the field is looked up at this point. The raw read keeps an __index
    // on the metatable from hiding or faking it.
    if (lua_type(L, 2) == LUA_TTABLE) {
        lua_pushliteral(L, "__gc");
        lua_rawget(L, 2);
        const bool hasGc = !lua_isnil(L, -1);
        lua_pop(L, 1);
        if (hasGc) {
            return luaL_error(L, "__gc metamethods are not allowed");
        }
    }
    lua_settop(L, 2);
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, 2, 1);
    return 1;
}

// Passes on only the listed options, so a script cannot stop or retune the collector that the
// memory cap depends on. A missing option counts as "collect", as in the standard function.
int LimitedCollect(lua_State* L)
{
    const char* opt = luaL_optstring(L, 1, "collect");
    static const char* const allowed[] = {"collect", "count", "step", "isrunning"};
    bool ok = false;
    for (const char* a : allowed) {
        ok = ok || std::strcmp(a, opt) == 0;
    }
    if (!ok) {
        return luaL_error(L, "collectgarbage('%s') is not allowed", opt);
    }
    const int n = lua_gettop(L);
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, n, LUA_MULTRET);
    return lua_gettop(L);
}

// Replaces a global function with f and keeps the original as f's upvalue 1, where the wrappers
// fetch it. The global must already exist, so the libraries are opened first.
void Wrap(lua_State* L, const char* name, lua_CFunction f)
{
    lua_getglobal(L, name);
    lua_pushcclosure(L, f, 1);
    lua_setglobal(L, name);
}

// The table index must be absolute: the nil is pushed before the index is used, which would shift
// a relative one.
void Remove(lua_State* L, int table, const char* name)
{
    lua_pushnil(L);
    lua_setfield(L, table, name);
}

// Runs protected at creation, before any script exists.
int OpenSandbox(lua_State* L)
{
    const luaL_Reg libs[] = {{"_G", luaopen_base},           {LUA_TABLIBNAME, luaopen_table},
                             {LUA_STRLIBNAME, luaopen_string}, {LUA_MATHLIBNAME, luaopen_math},
                             {LUA_BITLIBNAME, luaopen_bit32},  {LUA_COLIBNAME, luaopen_coroutine},
                             {LUA_OSLIBNAME, luaopen_os}};
    // The io, package and debug libraries are not opened. luaL_requiref sets the global and also
    // leaves the module on the stack, hence the pop.
    for (const auto& lib : libs) {
        luaL_requiref(L, lib.name, lib.func, 1);
        lua_pop(L, 1);
    }
    lua_pushglobaltable(L);
    const int g = lua_gettop(L);
    // Assigning nil to a name that was never defined is harmless, so the list may name functions
    // that this set of libraries lacks.
    for (const char* name : {"dofile", "loadfile", "loadstring", "require", "module"}) {
        Remove(L, g, name);
    }
    Wrap(L, "load", TextLoad);
    Wrap(L, "setmetatable", GuardedSetmetatable);
    Wrap(L, "collectgarbage", LimitedCollect);
    lua_pushcfunction(L, HostPrint);
    lua_setfield(L, g, "print");

    lua_getfield(L, g, LUA_STRLIBNAME);
    const int str = lua_gettop(L);
    Remove(L, str, "dump");
    InstallBoundedStringFunctions(L, str);
    lua_pop(L, 1);

    lua_getfield(L, g, LUA_OSLIBNAME);
    const int os = lua_gettop(L);
    for (const char* name : {"execute", "exit", "getenv", "remove", "rename", "tmpname", "setlocale"}) {
        Remove(L, os, name);
    }
    lua_pop(L, 1);

    // Strings share one metatable; scripts may use it (s:upper()) but not reach it.
    lua_pushliteral(L, "");
    lua_getmetatable(L, -1);
    // With this field set, getmetatable("") returns false instead of the shared table.
    lua_pushboolean(L, 0);
    lua_setfield(L, -2, "__metatable");
    // Drops the metatable, the empty string and the globals table pushed at the start.
    lua_pop(L, 3);
    return 0;
}

// The core whose script is running on this thread; ProtectedCall saves and restores it, so nested
// calls between interpreters report the innermost one.
thread_local const StateCore* tRunning = nullptr;

}  // namespace

bool StateCore::ProtectedCall(int nargs, int nresults, std::string_view what, std::string& err)
{
    lua_State* S = Active();
    // Absolute index of the function, which becomes the handler's slot. With the function at 5 and
    // two arguments, the top is 7 and base is 5; after the insert the handler is at 5, the
    // function at 6 and the arguments at 7 and 8.
    const int base = lua_gettop(S) - nargs;
    lua_pushcfunction(S, Traceback);
    lua_insert(S, base);
    // Only the outermost call resets the budget. A script that calls the host, which calls back
    // into the script, keeps spending the same allowance and cannot renew it by nesting.
    const bool outermost = depth == 0;
    if (outermost) {
        instructions = 0;
        lua_sethook(S, CountHook, LUA_MASKCOUNT | debugMask, kHookStep);
    }
    ++depth;
    // The old value is restored rather than cleared, because a nested call starts from a host body
    // where the cap is off and must return to that state.
    const bool saved = capOn;
    capOn = true;
    const StateCore* const outer = tRunning;
    tRunning = this;
    const int status = lua_pcall(S, nargs, nresults, base);
    tRunning = outer;
    capOn = saved;
    --depth;
    if (status == LUA_OK) {
        // Removing the handler slides the results down to where the function was.
        lua_remove(S, base);
        return true;
    }
    // Lua does not run the message handler for a memory error, so there is no traceback and the
    // text is built here.
    if (status == LUA_ERRMEM) {
        err = "not enough memory (the script's limit is " + std::to_string(limits.memoryBytes) + " bytes)";
    } else {
        std::size_t len = 0;
        const char* msg = lua_tolstring(S, -1, &len);
        err = msg ? std::string(msg, len) : std::string("error");
    }
    // Drops the handler and the error value. It has to follow the copy into err, since msg points
    // into the interpreter's string.
    lua_settop(S, base - 1);
    if (outermost) {
        // Whatever a runaway script built is garbage now.
        lua_gc(S, LUA_GCCOLLECT, 0);
    }
    ReportError(what, err);
    return false;
}

void StateCore::ReportError(std::string_view what, std::string_view err)
{
    const std::string line = "[LUA] [" + id + "] " + std::string(what) + ": " + std::string(err);
    Engine::Debug::LogError(line);
    if (onError) {
        onError(line);
    }
}

}  // namespace detail

// The view refers to the id inside the running core; it is empty when no script runs on this
// thread.
std::string_view RunningScriptId()
{
    return detail::tRunning ? std::string_view(detail::tRunning->id) : std::string_view();
}

LuaState::LuaState(std::string id, const LuaLimits& limits) : core_(std::make_shared<detail::StateCore>())
{
    core_->id = std::move(id);
    core_->limits = limits;
    // The cap is still off here, so setup cannot fail on it, though the memory it takes already
    // counts towards the script's total.
    lua_State* L = lua_newstate(detail::Allocate, core_.get());
    if (!L) {
        Engine::Debug::LogError("[LUA] out of memory creating an interpreter");
        std::abort();
    }
    core_->L = L;
    lua_atpanic(L, detail::Panic);
    lua_pushcfunction(L, detail::OpenSandbox);
    if (lua_pcall(L, 0, 0, 0) != LUA_OK) {
        Engine::Debug::LogError(std::string("[LUA] sandbox setup failed: ") + lua_tostring(L, -1));
        lua_pop(L, 1);
    }
}

// lua_close frees every block through Allocate, which updates the core, so the core must outlive
// the call. Clearing L afterwards means other holders of the core find null and not a closed
// interpreter.
LuaState::~LuaState()
{
    core_->closing = true;
    lua_close(core_->L);
    core_->L = nullptr;
}

// Count events are masked out because they belong to the instruction limit. The mask must be
// worked out before hook is moved from. An empty hook sets it to 0, and the next outermost call
// arms the hook with the new mask.
void LuaState::SetDebugHook(std::function<void(lua_State*, lua_Debug*)> hook, int mask)
{
    core_->debugMask = hook ? (mask & (LUA_MASKCALL | LUA_MASKRET | LUA_MASKLINE)) : 0;
    core_->debugHook = std::move(hook);
}

LuaResult<void> LuaState::Run(std::string_view code, std::string_view chunkName)
{
    LuaResult<void> result;
    lua_State* L = core_->Active();
    const int top = lua_gettop(L);
    // A leading "=" tells Lua to show the chunk name as it is in messages; without a name the
    // script's id is used.
    std::string name("=");
    name.append(chunkName.empty() ? std::string_view(core_->id) : chunkName);
    // Compiling allocates memory in proportion to the source, so it is charged against the cap
    // like running code. luaL_loadbufferx reports failure as a status, and "t" rejects binary
    // chunks.
    const bool saved = core_->capOn;
    core_->capOn = true;
    const int status = luaL_loadbufferx(L, code.data(), code.size(), name.c_str(), "t");
    core_->capOn = saved;
    if (status != LUA_OK) {
        result.error = status == LUA_ERRMEM ? std::string("not enough memory") : std::string(lua_tostring(L, -1));
        lua_settop(L, top);
        core_->ReportError("load", result.error);
        return result;
    }
    // The return value is not needed: on failure ProtectedCall has already filled result.error and
    // logged it.
    core_->ProtectedCall(0, 0, "run", result.error);
    lua_settop(L, top);
    return result;
}

LuaResult<LuaValue> LuaState::CallValues(std::string_view name, const std::vector<LuaValue>& args)
{
    lua_State* L = core_->Active();
    const int top = lua_gettop(L);
    LuaResult<LuaValue> result;
    // PushGlobalFunction logs its own failure, unlike the two checks below, which report for
    // themselves.
    if (!PushGlobalFunction(name, result.error)) {
        lua_settop(L, top);
        return result;
    }
    if (!lua_checkstack(L, static_cast<int>(args.size()) + 4)) {
        lua_settop(L, top);
        result.error = "too many arguments";
        core_->ReportError(name, result.error);
        return result;
    }
    for (const auto& a : args) {
        if (!detail::PushValue(L, a)) {
            lua_settop(L, top);
            result.error = "an argument cannot be given to a script";
            core_->ReportError(name, result.error);
            return result;
        }
    }
    return detail::FinishCall<LuaValue>(core_.get(), top, static_cast<int>(args.size()), name);
}

// Uses raw access to the globals table, so a metatable a script has put on it is not consulted.
// For lua_rawset the table is at -3, the key at -2 and the value at -1; if PushStatic fails,
// nothing is assigned and the stack is reset.
bool LuaState::SetStaticGlobal(std::string_view name, const ClassInfo& cls)
{
    lua_State* L = core_->Active();
    const int top = lua_gettop(L);
    lua_rawgeti(L, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
    lua_pushlstring(L, name.data(), name.size());
    const bool ok = detail::PushStatic(L, &cls);
    if (ok) {
        lua_rawset(L, -3);
    }
    lua_settop(L, top);
    return ok;
}

// Leaves exactly one value on the stack, nil for an unset name. The raw read matters because
// callers are outside a protected call, where an __index function on the globals table could raise
// with nothing to catch it.
void LuaState::PushGlobal(std::string_view name) const
{
    lua_State* L = core_->Active();
    lua_rawgeti(L, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
    lua_pushlstring(L, name.data(), name.size());
    lua_rawget(L, -2);
    lua_remove(L, -2);
}

// On success the callable stays on the stack for the caller; on failure nothing is left. A table
// or userdata whose metatable has a __call field is accepted as well.
bool LuaState::PushGlobalFunction(std::string_view name, std::string& err)
{
    lua_State* L = core_->Active();
    PushGlobal(name);
    const int t = lua_type(L, -1);
    if (t == LUA_TFUNCTION) {
        return true;
    }
    bool callable = false;
    if ((t == LUA_TTABLE || t == LUA_TUSERDATA) && lua_getmetatable(L, -1)) {
        lua_pushliteral(L, "__call");
        lua_rawget(L, -2);
        callable = !lua_isnil(L, -1);
        lua_pop(L, 2);
    }
    if (callable) {
        return true;
    }
    // Gives "function 'f' is not defined" for nil and, for instance, "'f' is a number, not a
    // function" otherwise. The value is popped only afterwards because its type name is read here.
    err.assign(t == LUA_TNIL ? "function '" : "'");
    err.append(name);
    err.append(t == LUA_TNIL ? std::string("' is not defined")
                             : std::string("' is a ") + luaL_typename(L, -1) + ", not a function");
    lua_pop(L, 1);
    core_->ReportError(name, err);
    return false;
}

LuaValue LuaState::GetGlobal(std::string_view name) const
{
    lua_State* L = core_->Active();
    const int top = lua_gettop(L);
    PushGlobal(name);
    LuaValue v;
    std::string err;
    // A value that cannot be converted gives a default LuaValue, and the error text is dropped
    // without logging.
    if (!detail::ReadValue(L, -1, v, err)) {
        v = LuaValue();
    }
    lua_settop(L, top);
    return v;
}

// Only nil counts as absent, so a global set to false is present. No conversion is involved, so
// this also answers for values GetGlobal cannot convert.
bool LuaState::HasGlobal(std::string_view name) const
{
    lua_State* L = core_->Active();
    PushGlobal(name);
    const bool present = !lua_isnil(L, -1);
    lua_pop(L, 1);
    return present;
}

std::vector<std::pair<std::string, LuaValue>> LuaState::Globals() const
{
    std::vector<std::pair<std::string, LuaValue>> out;
    lua_State* L = core_->Active();
    const int top = lua_gettop(L);
    lua_rawgeti(L, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
    const int g = lua_gettop(L);
    // The globals table holds itself (_G): convert its entries as one table,
    // so that cycle is cut like any other.
    LuaValue all;
    std::string err;
    // If the conversion fails the list comes back empty. Entries whose key is not a string are
    // skipped, and values are moved out since the converted table is temporary.
    if (detail::ReadValue(L, g, all, err)) {
        for (auto& [k, v] : all.AsTable().entries) {
            if (k.isString()) {
                out.emplace_back(k.AsString(), std::move(v));
            }
        }
    }
    lua_settop(L, top);
    return out;
}

}  // namespace Engine::Lua
