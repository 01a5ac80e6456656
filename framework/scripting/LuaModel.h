#pragma once
// A record over a live table of a Lua interpreter, read with the same getters
// as a JSON record, so a script can hand a structured value to the host. The
// model keeps a registry reference to the table (never a copy) and reads raw,
// so a script's metatable never runs from the host. Once the interpreter is
// closed every key reads as missing and Set does nothing.
// Main thread only, like the interpreter. Failures are values: the Try and
// Get<T> readers return them; the plain getters log as every record does.

#include "framework/core/BaseModel.h"
#include "platform/lua/LuaStack.h"
#include "platform/lua/LuaState.h"
#include "platform/lua/LuaValue.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Orvel::Core {

class LuaModel : public IBaseModel {
public:
    LuaModel() = default;
    // The table at idx of L; an empty model when the value there is no table.
    static LuaModel FromStack(lua_State* L, int idx);
    // The table held by the global, or an empty model.
    static LuaModel FromGlobal(Engine::Lua::LuaState& state, std::string_view name);

    bool HasDocument() const;

    // A number cut toward zero (a boolean counts as 1 or 0, any other kind
    // as 0); a number outside the type's range is an overflow.
    Checked<std::int32_t> TryGetInt(std::string_view key) const override;
    Checked<std::int64_t> TryGetLong(std::string_view key) const override;
    Checked<float> TryGetFloat(std::string_view key) const override;
    Checked<double> TryGetDouble(std::string_view key) const override;
    // True for true and for any number other than 0.
    Checked<bool> TryGetBool(std::string_view key) const override;
    // GetAsString's text parsed: a value that is no such number fails.
    Checked<std::uint32_t> TryGetUInt(std::string_view key) const override;
    // The value when it is a string (a number is not one).
    std::optional<std::string> GetString(std::string_view key) const override;
    // A string, or the interpreter's text of a number; nothing otherwise.
    std::optional<std::string> GetAsString(std::string_view key) const override;
    // Tables carry no string lists for the host: always empty.
    std::vector<std::string> GetStringList(std::string_view key) const override;

    // The value as T: nothing for nil, a type error for a value of another
    // kind. T is bool, a number type, std::string, LuaModel (a nested table)
    // or LuaValue (anything).
    template <class T>
    Checked<std::optional<T>> Get(std::string_view key) const;

    // The raw script value at the key (tables copied); nil when absent.
    Engine::Lua::LuaValue operator[](std::string_view key) const;

    // Stores the host value converted by the interpreter's rules; false when
    // it cannot be given or the interpreter is gone.
    template <class T>
    bool Set(std::string_view key, const T& value)
    {
        lua_State* L = PushTable();
        if (!L) {
            return false;
        }
        lua_pushlstring(L, key.data(), key.size());
        const bool ok = Engine::Lua::Stack<std::remove_cvref_t<std::decay_t<T>>>::Push(L, value);
        if (ok) {
            lua_rawset(L, -3);
            lua_pop(L, 1);
        } else {
            lua_pop(L, 2);
        }
        return ok;
    }

    virtual std::string ToString() const;

protected:
    // Pushes the table onto the active stack and returns that stack; null
    // (nothing pushed) without a live table.
    lua_State* PushTable() const;

private:
    // Pushes the value under the key; null (nothing pushed) without a table.
    lua_State* PushValue(std::string_view key) const;

    std::shared_ptr<Engine::Lua::detail::FunctionRef> table_;
};

template <class T>
Checked<std::optional<T>> LuaModel::Get(std::string_view key) const
{
    using Result = Checked<std::optional<T>>;
    if constexpr (std::is_same_v<T, LuaModel>) {
        lua_State* L = PushValue(key);
        if (!L) {
            return Result::Of(std::nullopt);
        }
        const int kind = lua_type(L, -1);
        LuaModel nested = kind == LUA_TTABLE ? FromStack(L, -1) : LuaModel();
        lua_pop(L, 1);
        if (kind == LUA_TNIL) {
            return Result::Of(std::nullopt);
        }
        return kind == LUA_TTABLE ? Result::Of(std::move(nested)) : Result::Fail(ValueError::Type);
    } else {
        const Engine::Lua::LuaValue v = (*this)[key];
        if (v.isNil()) {
            return Result::Of(std::nullopt);
        }
        if constexpr (std::is_same_v<T, Engine::Lua::LuaValue>) {
            return Result::Of(v);
        } else if constexpr (std::is_same_v<T, bool>) {
            return v.isBool() ? Result::Of(v.AsBool()) : Result::Fail(ValueError::Type);
        } else if constexpr (std::is_same_v<T, std::string>) {
            return v.isString() ? Result::Of(v.AsString()) : Result::Fail(ValueError::Type);
        } else {
            static_assert(std::is_arithmetic_v<T>, "Get reads bool, a number, std::string, LuaModel or LuaValue");
            if (!v.isNumber()) {
                return Result::Fail(ValueError::Type);
            }
            const double n = v.AsNumber();
            if constexpr (std::is_integral_v<T>) {
                // Converting a double the type cannot hold is undefined, not a wrap.
                if (!(n >= static_cast<double>(std::numeric_limits<T>::min()) &&
                      n < static_cast<double>(std::numeric_limits<T>::max()) + 1.0)) {
                    return Result::Fail(ValueError::Overflow);
                }
            }
            return Result::Of(static_cast<T>(n));
        }
    }
}

}  // namespace Orvel::Core
