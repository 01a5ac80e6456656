#pragma once
// A script object: one piece of source with its own interpreter and global
// table, which its owner gives globals to and calls named functions of.
// Main thread only. Nothing here throws: a call that fails (no such
// function, a runtime error, a limit hit, a result of the wrong kind) is
// logged with the script's id, to the engine log and the script log, and
// gives the default of the result type, so one bad script never stops a
// frame, a screen or a run.

#include "platform/lua/LuaStack.h"
#include "platform/lua/LuaValue.h"

#include <array>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Orvel::GameScripts {

// One host value on its way into a script, kept until the call and then
// converted by the interpreter's rules (numbers, text, booleans, Json,
// dictionaries, lists, registered host objects by pointer, callbacks).
class ScriptValue {
public:
    ScriptValue() = default;  // nil

    template <class T>
        requires(!std::is_same_v<std::remove_cvref_t<T>, ScriptValue>)
    ScriptValue(const T& value)
    {
        auto kept = Keep(value);
        using K = decltype(kept);
        static_assert(Engine::Lua::HasStack<K>, "this type cannot be given to a script");
        push_ = [kept = std::move(kept)](lua_State* L) { return Engine::Lua::Stack<K>::Push(L, kept); };
    }

    // False when the value cannot be given (an unregistered host type, too deep).
    bool Push(lua_State* L) const;

private:
    template <class T>
    static auto Keep(const T& value)
    {
        if constexpr (std::is_convertible_v<const T&, std::string_view> && !std::is_same_v<T, std::nullptr_t>) {
            // Text is copied: a view or a pointer could dangle before the call.
            return std::string(std::string_view(value));
        } else {
            return value;
        }
    }

    std::function<bool(lua_State*)> push_;
};

// Reads the result left at idx; false with an error text when it does not fit.
using ResultReader = std::function<bool(lua_State* L, int idx, std::string& err)>;
using PrintCallback = std::function<void(std::string_view message)>;

class IScript {
public:
    IScript(std::string id, std::string code) : id_(std::move(id)), code_(std::move(code)) {}
    virtual ~IScript() = default;
    IScript(const IScript&) = delete;
    IScript& operator=(const IScript&) = delete;

    const std::string& Id() const { return id_; }
    void SetId(std::string id) { id_ = std::move(id); }
    const std::string& Code() const { return code_; }
    void SetCode(std::string code) { code_ = std::move(code); }

    // Makes a fresh interpreter, gives it the host globals and runs Code once.
    virtual void Initialize() = 0;
    // Calls the global function; result is null when the result is discarded.
    // Returns the error text, empty on success.
    virtual std::string Invoke(std::string_view methodName, std::span<const ScriptValue> parameters,
                               const ResultReader* result) = 0;
    // True when the global is not nil: any kind of value counts.
    virtual bool IsMethodPresent(std::string_view methodName) const = 0;
    virtual bool SetGlobal(std::string_view key, const ScriptValue& value) = 0;
    // A copy of the global's value; nil when absent.
    virtual Engine::Lua::LuaValue GetGlobal(std::string_view key) const = 0;
    virtual const PrintCallback& DebugPrint() const = 0;
    virtual void SetDebugPrint(PrintCallback handler) = 0;

    // The typed call: T's default when anything fails.
    template <class T = void, class... A>
    T Execute(std::string_view methodName, const A&... parameters)
    {
        if constexpr (std::is_void_v<T>) {
            (void)ExecuteResult<void>(methodName, parameters...);
        } else {
            return ExecuteResult<T>(methodName, parameters...).value;
        }
    }

    // The same with the error text for owners that report it.
    template <class T = void, class... A>
    Engine::Lua::LuaResult<T> ExecuteResult(std::string_view methodName, const A&... parameters)
    {
        const std::array<ScriptValue, sizeof...(A)> args{ScriptValue(parameters)...};
        Engine::Lua::LuaResult<T> result;
        if constexpr (std::is_void_v<T>) {
            result.error = Invoke(methodName, args, nullptr);
        } else {
            // The converter for T is made per call; nothing is kept between calls.
            const ResultReader read = [&result](lua_State* L, int idx, std::string& err) {
                return Engine::Lua::Stack<T>::Read(L, idx, result.value, err);
            };
            result.error = Invoke(methodName, args, &read);
            if (!result.error.empty()) {
                result.value = T{};
            }
        }
        return result;
    }

private:
    std::string id_;
    std::string code_;
};

}  // namespace Orvel::GameScripts
