#pragma once
// Moving values between C++ and the interpreter's stack, and calling into it.
// The library is built as C: a Lua error unwinds with longjmp and skips C++
// destructors. So every C++ function that Lua can call does its work in a
// guarded body that reads only with raw accesses (no metamethods), leaves an
// error text on the stack instead of raising, and raises only after all its
// C++ objects are gone (RunHost). The memory cap is suspended while host code
// runs, so an allocation inside such a body cannot raise either; scripts meet
// the cap as soon as they run again. Main thread only.

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <lua.hpp>

#include "platform/json/Json.h"
#include "platform/lua/LuaValue.h"

namespace Engine::Lua {

// Per-interpreter limits. A setting: change the defaults before states are made.
struct LuaLimits {
    std::size_t memoryBytes = 16u * 1024u * 1024u;
    std::uint64_t instructionsPerCall = 10'000'000;
    // Steps one string match may take; they count as instructions too.
    std::uint64_t patternStepsPerCall = 5'000'000;
    int maxDepth = 64;  // nesting of tables converted either way
};
LuaLimits& DefaultLuaLimits();

namespace detail {

// What the allocator's user pointer points at: everything a C callback needs
// to find from a bare lua_State.
struct StateCore : std::enable_shared_from_this<StateCore> {
    lua_State* L = nullptr;
    std::string id;
    LuaLimits limits;
    std::size_t used = 0;
    bool capOn = false;  // the cap binds only while script code runs
    bool closing = false;
    int depth = 0;  // nesting of protected calls
    std::uint64_t instructions = 0;
    std::function<void(std::string_view)> print;
    std::function<void(std::string_view)> onError;
    lua_State* active = nullptr;  // the thread (main or coroutine) now calling into the host
    // A debugger's line, call and return events share the one hook with the
    // instruction count; see LuaState::SetDebugHook.
    std::function<void(lua_State*, lua_Debug*)> debugHook;
    int debugMask = 0;

    lua_State* Active() const { return active ? active : L; }

    static StateCore* From(lua_State* L)
    {
        void* ud = nullptr;
        lua_getallocf(L, &ud);
        return static_cast<StateCore*>(ud);
    }

    // Active() stack: [function, nargs arguments]. Runs it with a traceback
    // handler and the limits; on failure logs with the script id (what names
    // the call), leaves nothing and returns false with err set; on success
    // leaves nresults values.
    bool ProtectedCall(int nargs, int nresults, std::string_view what, std::string& err);
    void ReportError(std::string_view what, std::string_view err);
};

// A registry reference to a script function, released with its last holder.
struct FunctionRef {
    std::weak_ptr<StateCore> core;
    int ref = LUA_NOREF;
    FunctionRef() = default;
    FunctionRef(const FunctionRef&) = delete;
    FunctionRef& operator=(const FunctionRef&) = delete;
    ~FunctionRef();
};

// Runs a host body from a Lua-called C function: cap off, exceptions caught,
// the Lua error raised only after the body's objects are destroyed.
template <class Body>
int RunHost(lua_State* L, Body&& body)
{
    StateCore* core = StateCore::From(L);
    const bool saved = core->capOn;
    lua_State* const savedActive = core->active;
    core->capOn = false;
    core->active = L;
    int r = -1;
    try {
        r = body();
    } catch (const std::exception& e) {
        lua_pushstring(L, e.what());
        r = -1;
    } catch (...) {
        lua_pushliteral(L, "host exception");
        r = -1;
    }
    core->capOn = saved;
    core->active = savedActive;
    if (r < 0) {
        return lua_error(L);
    }
    return r;
}

std::string TypeNameAt(lua_State* L, int idx);
int PushError(lua_State* L, std::string_view message);  // returns -1

// Conversions that do not depend on T.
bool ReadValue(lua_State* L, int idx, LuaValue& out, std::string& err);
bool PushValue(lua_State* L, const LuaValue& value);
bool ReadJson(lua_State* L, int idx, Json& out, std::string& err);
bool PushJson(lua_State* L, const Json& value);
bool ReadDictionary(lua_State* L, int idx, Dictionary& out, std::string& err);
bool ReadStringDictionary(lua_State* L, int idx, StringDictionary& out, std::string& err);
bool PushDictionary(lua_State* L, const Dictionary& d);
bool PushStringDictionary(lua_State* L, const StringDictionary& d);
bool ReadHost(lua_State* L, int idx, const ClassInfo* want, void*& out, std::string& err);
bool PushHost(lua_State* L, const HostObject& object);
// The static members of a registered type as one value.
bool PushStatic(lua_State* L, const ClassInfo* cls);
bool ReadFunction(lua_State* L, int idx, LuaFunction& out, std::string& err);
bool PushFunction(lua_State* L, const LuaFunction& f);
// Pushes a C function that calls invoke (args from index 1) each time.
bool PushCallback(lua_State* L, std::function<int(lua_State*)> invoke);
// The function's interpreter and the function pushed on its stack, or null.
StateCore* PushFunctionRef(const LuaFunction& f);

}  // namespace detail

// Stack<T>::Push(L, value) -> bool and Stack<T>::Read(L, idx, out, err) -> bool.
// Read never raises; err says what was expected.
template <class T, class = void>
struct Stack {
    static constexpr bool kUnsupported = true;
};

template <class T>
concept HasStack = !requires { Stack<T>::kUnsupported; };

template <>
struct Stack<bool> {
    static bool Push(lua_State* L, bool b)
    {
        lua_pushboolean(L, b ? 1 : 0);
        return true;
    }
    // nil reads as false: a script that returns nothing answered no.
    static bool Read(lua_State* L, int idx, bool& out, std::string& err)
    {
        const int t = lua_type(L, idx);
        if (t == LUA_TBOOLEAN || t == LUA_TNIL || t == LUA_TNONE) {
            out = lua_toboolean(L, idx) != 0;
            return true;
        }
        err = "boolean expected, got " + detail::TypeNameAt(L, idx);
        return false;
    }
};

template <class N>
struct Stack<N, std::enable_if_t<std::is_arithmetic_v<N> && !std::is_same_v<N, bool>>> {
    static bool Push(lua_State* L, N n)
    {
        lua_pushnumber(L, static_cast<lua_Number>(n));
        return true;
    }
    static bool Read(lua_State* L, int idx, N& out, std::string& err)
    {
        int isnum = 0;
        const lua_Number d = lua_type(L, idx) == LUA_TNUMBER || lua_type(L, idx) == LUA_TSTRING
                                 ? lua_tonumberx(L, idx, &isnum)
                                 : 0;
        if (!isnum) {
            err = "number expected, got " + detail::TypeNameAt(L, idx);
            return false;
        }
        if constexpr (std::is_integral_v<N>) {
            const double t = std::trunc(d);
            if (!std::isfinite(t) || t < static_cast<double>(std::numeric_limits<N>::lowest()) ||
                t > static_cast<double>(std::numeric_limits<N>::max())) {
                err = "number out of range";
                return false;
            }
            out = static_cast<N>(t);
        } else {
            out = static_cast<N>(d);
        }
        return true;
    }
};

template <>
struct Stack<std::string> {
    static bool Push(lua_State* L, const std::string& s)
    {
        lua_pushlstring(L, s.data(), s.size());
        return true;
    }
    static bool Read(lua_State* L, int idx, std::string& out, std::string& err)
    {
        const int t = lua_type(L, idx);
        if (t != LUA_TSTRING && t != LUA_TNUMBER) {
            err = "string expected, got " + detail::TypeNameAt(L, idx);
            return false;
        }
        std::size_t len = 0;
        // A number is converted in place; fine for arguments, never used on table keys.
        const char* s = lua_tolstring(L, idx, &len);
        out.assign(s, len);
        return true;
    }
};

// Points into the interpreter's string: valid while the value stays on the stack.
template <>
struct Stack<std::string_view> {
    static bool Push(lua_State* L, std::string_view s)
    {
        lua_pushlstring(L, s.data(), s.size());
        return true;
    }
    static bool Read(lua_State* L, int idx, std::string_view& out, std::string& err)
    {
        const int t = lua_type(L, idx);
        if (t != LUA_TSTRING && t != LUA_TNUMBER) {
            err = "string expected, got " + detail::TypeNameAt(L, idx);
            return false;
        }
        std::size_t len = 0;
        const char* s = lua_tolstring(L, idx, &len);
        out = std::string_view(s, len);
        return true;
    }
};

template <>
struct Stack<const char*> {
    static bool Push(lua_State* L, const char* s)
    {
        if (s) {
            lua_pushstring(L, s);
        } else {
            lua_pushnil(L);
        }
        return true;
    }
};

template <>
struct Stack<std::nullptr_t> {
    static bool Push(lua_State* L, std::nullptr_t)
    {
        lua_pushnil(L);
        return true;
    }
};

template <>
struct Stack<Json> {
    static bool Push(lua_State* L, const Json& j) { return detail::PushJson(L, j); }
    static bool Read(lua_State* L, int idx, Json& out, std::string& err) { return detail::ReadJson(L, idx, out, err); }
};

template <>
struct Stack<LuaValue> {
    static bool Push(lua_State* L, const LuaValue& v) { return detail::PushValue(L, v); }
    static bool Read(lua_State* L, int idx, LuaValue& out, std::string& err) { return detail::ReadValue(L, idx, out, err); }
};

template <>
struct Stack<LuaTable> {
    static bool Push(lua_State* L, const LuaTable& t) { return detail::PushValue(L, LuaValue(t)); }
    static bool Read(lua_State* L, int idx, LuaTable& out, std::string& err)
    {
        if (lua_type(L, idx) != LUA_TTABLE) {
            err = "table expected, got " + detail::TypeNameAt(L, idx);
            return false;
        }
        LuaValue v;
        if (!detail::ReadValue(L, idx, v, err)) {
            return false;
        }
        out = std::move(v.AsTable());
        return true;
    }
};

template <>
struct Stack<Dictionary> {
    static bool Push(lua_State* L, const Dictionary& d) { return detail::PushDictionary(L, d); }
    static bool Read(lua_State* L, int idx, Dictionary& out, std::string& err)
    {
        return detail::ReadDictionary(L, idx, out, err);
    }
};

template <>
struct Stack<StringDictionary> {
    static bool Push(lua_State* L, const StringDictionary& d) { return detail::PushStringDictionary(L, d); }
    static bool Read(lua_State* L, int idx, StringDictionary& out, std::string& err)
    {
        return detail::ReadStringDictionary(L, idx, out, err);
    }
};

template <>
struct Stack<HostObject> {
    static bool Push(lua_State* L, const HostObject& o) { return detail::PushHost(L, o); }
    static bool Read(lua_State* L, int idx, HostObject& out, std::string& err)
    {
        LuaValue v;
        if (!detail::ReadValue(L, idx, v, err) || !v.isObject()) {
            err = "host object expected, got " + detail::TypeNameAt(L, idx);
            return false;
        }
        out = v.AsObject();
        return true;
    }
};

template <>
struct Stack<LuaFunction> {
    static bool Push(lua_State* L, const LuaFunction& f) { return detail::PushFunction(L, f); }
    static bool Read(lua_State* L, int idx, LuaFunction& out, std::string& err)
    {
        return detail::ReadFunction(L, idx, out, err);
    }
};

// Host objects by pointer: nil is null; anything but a live object of T (or a
// type derived from it) is an error.
template <class T>
struct Stack<T*, std::enable_if_t<std::is_class_v<T>>> {
    using U = std::remove_cv_t<T>;
    static bool Push(lua_State* L, T* p)
    {
        if (!p) {
            lua_pushnil(L);
            return true;
        }
        if (!ClassOf<U>().registered) {
            return false;
        }
        return detail::PushHost(L, HostObject::Of(const_cast<U*>(p)));
    }
    static bool Read(lua_State* L, int idx, T*& out, std::string& err)
    {
        void* p = nullptr;
        if (!detail::ReadHost(L, idx, &ClassOf<U>(), p, err)) {
            return false;
        }
        out = static_cast<U*>(p);
        return true;
    }
};

template <class T>
struct Stack<std::optional<T>> {
    static bool Push(lua_State* L, const std::optional<T>& v)
    {
        if (!v) {
            lua_pushnil(L);
            return true;
        }
        return Stack<T>::Push(L, *v);
    }
    static bool Read(lua_State* L, int idx, std::optional<T>& out, std::string& err)
    {
        if (lua_isnoneornil(L, idx)) {
            out.reset();
            return true;
        }
        T v{};
        if (!Stack<T>::Read(L, idx, v, err)) {
            return false;
        }
        out = std::move(v);
        return true;
    }
};

// Lists. Plain values make an ordinary table (keys from 1). A list of host
// objects handed to a script is keyed from 0, as the script host expects; a
// list read back from a script takes the values under 1..#t.
template <class T>
struct Stack<std::vector<T>> {
    static constexpr bool kZeroBased = std::is_pointer_v<T> && std::is_class_v<std::remove_pointer_t<T>>;
    static bool Push(lua_State* L, const std::vector<T>& list)
    {
        if (!lua_checkstack(L, 4)) {
            return false;
        }
        lua_createtable(L, static_cast<int>(list.size()), 0);
        int key = kZeroBased ? 0 : 1;
        for (const auto& item : list) {
            if (!Stack<T>::Push(L, item)) {
                lua_pop(L, 1);
                return false;
            }
            lua_rawseti(L, -2, key++);
        }
        return true;
    }
    static bool Read(lua_State* L, int idx, std::vector<T>& out, std::string& err)
    {
        if (lua_type(L, idx) != LUA_TTABLE) {
            err = "table expected, got " + detail::TypeNameAt(L, idx);
            return false;
        }
        if (!lua_checkstack(L, 4)) {
            err = "stack overflow";
            return false;
        }
        idx = lua_absindex(L, idx);
        const auto n = lua_rawlen(L, idx);
        out.clear();
        out.reserve(n);
        for (std::size_t i = 1; i <= n; ++i) {
            lua_rawgeti(L, idx, static_cast<int>(i));
            T v{};
            const bool ok = Stack<T>::Read(L, -1, v, err);
            lua_pop(L, 1);
            if (!ok) {
                err = "list item " + std::to_string(i) + ": " + err;
                return false;
            }
            out.push_back(std::move(v));
        }
        return true;
    }
};

namespace detail {

template <class T>
using Stored = std::conditional_t<std::is_lvalue_reference_v<T> && !HasStack<std::remove_cvref_t<T>>,
                                  std::remove_cvref_t<T>*, std::remove_cvref_t<T>>;

template <class T>
decltype(auto) Unstore(Stored<T>& v)
{
    if constexpr (std::is_lvalue_reference_v<T> && !HasStack<std::remove_cvref_t<T>>) {
        return static_cast<T>(*v);
    } else if constexpr (std::is_lvalue_reference_v<T>) {
        return static_cast<T>(v);
    } else {
        return std::move(v);
    }
}

template <class T>
bool ReadArg(lua_State* L, int idx, Stored<T>& out, std::string& err)
{
    if (!Stack<std::remove_cvref_t<Stored<T>>>::Read(L, idx, out, err)) {
        return false;
    }
    if constexpr (std::is_pointer_v<Stored<T>> && std::is_lvalue_reference_v<T>) {
        if (!out) {
            err = "host object expected, got nil";
            return false;
        }
    }
    return true;
}

template <class R>
int PushResult(lua_State* L, R&& r)
{
    using D = std::remove_cvref_t<R>;
    bool ok;
    if constexpr (std::is_lvalue_reference_v<R> && std::is_class_v<D> && !HasStack<D>) {
        ok = Stack<D*>::Push(L, &r);
    } else {
        ok = Stack<D>::Push(L, r);
    }
    if (!ok) {
        return PushError(L, "result cannot be given to a script (unregistered type or too deep)");
    }
    return 1;
}

// Reads A... from the stack starting at first, calls fn, pushes its result.
template <class R, class... A, class Fn>
int InvokeArgs(lua_State* L, int first, std::string_view name, Fn& fn)
{
    std::tuple<Stored<A>...> args{};
    std::string err;
    int bad = 0;
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        (void)((ReadArg<A>(L, first + static_cast<int>(I), std::get<I>(args), err) ? true
                                                                                    : (bad = int(I) + 1, false)) &&
               ...);
    }(std::index_sequence_for<A...>{});
    if (bad) {
        return PushError(L, "bad argument #" + std::to_string(bad) + " to '" + std::string(name) + "' (" + err + ")");
    }
    return [&]<std::size_t... I>(std::index_sequence<I...>) -> int {
        if constexpr (std::is_void_v<R>) {
            fn(Unstore<A>(std::get<I>(args))...);
            return 0;
        } else {
            return PushResult<R>(L, fn(Unstore<A>(std::get<I>(args))...));
        }
    }(std::index_sequence_for<A...>{});
}

template <class... A>
bool PushAll(lua_State* L, const A&... args)
{
    if (!lua_checkstack(L, static_cast<int>(sizeof...(A)) + 4)) {
        return false;
    }
    const int top = lua_gettop(L);
    const bool ok = (Stack<std::remove_cvref_t<std::decay_t<A>>>::Push(L, args) && ...);
    if (!ok) {
        lua_settop(L, top);
    }
    return ok;
}

// Reads one result at the top of the stack into R.
template <class R>
bool ReadResult(lua_State* L, R& out, std::string& err)
{
    if (!Stack<R>::Read(L, -1, out, err)) {
        err = "result: " + err;
        return false;
    }
    return true;
}

// Calls the function at the stack's top - nargs with the arguments already pushed.
template <class R>
LuaResult<R> FinishCall(StateCore* core, int top, int nargs, std::string_view what)
{
    LuaResult<R> result;
    lua_State* L = core->Active();
    if (!core->ProtectedCall(nargs, std::is_void_v<R> ? 0 : 1, what, result.error)) {
        lua_settop(L, top);
        return result;
    }
    if constexpr (!std::is_void_v<R>) {
        if (!ReadResult(L, result.value, result.error)) {
            result.value = R{};
            core->ReportError(what, result.error);
        }
    }
    lua_settop(L, top);
    return result;
}

}  // namespace detail

// Calls a script function kept by the host; the result discipline of LuaState::Call.
template <class R = void, class... A>
LuaResult<R> CallFunction(const LuaFunction& f, const A&... args)
{
    detail::StateCore* core = detail::PushFunctionRef(f);
    if (!core) {
        LuaResult<R> r;
        r.error = "the function's script is gone";
        return r;
    }
    lua_State* L = core->Active();
    const int top = lua_gettop(L) - 1;
    if (!detail::PushAll(L, args...)) {
        lua_settop(L, top);
        LuaResult<R> r;
        r.error = "an argument cannot be given to a script";
        core->ReportError("callback", r.error);
        return r;
    }
    return detail::FinishCall<R>(core, top, static_cast<int>(sizeof...(A)), "callback");
}

// Host callbacks both ways: a script function where the host wants a callback
// (results discarded for void; errors logged, never raised into the host), and
// a host callback given to a script as a callable function.
template <class R, class... A>
struct Stack<std::function<R(A...)>> {
    static bool Push(lua_State* L, const std::function<R(A...)>& fn)
    {
        if (!fn) {
            lua_pushnil(L);
            return true;
        }
        return detail::PushCallback(L, [fn](lua_State* S) mutable -> int {
            return detail::InvokeArgs<R, A...>(S, 1, "callback", fn);
        });
    }
    static bool Read(lua_State* L, int idx, std::function<R(A...)>& out, std::string& err)
    {
        if (lua_isnoneornil(L, idx)) {
            out = nullptr;
            return true;
        }
        LuaFunction f;
        if (!detail::ReadFunction(L, idx, f, err)) {
            return false;
        }
        out = [f](A... args) -> R {
            if constexpr (std::is_void_v<R>) {
                (void)CallFunction<void>(f, args...);
            } else {
                return CallFunction<R>(f, args...).value;
            }
        };
        return true;
    }
};

}  // namespace Engine::Lua
