/*
 * Reads single fields of a script's table through the interpreter's own stack. The two factories
 * pin the table in the registry and keep its slot number beside a weak link to the interpreter's
 * core. A getter that looks up a key goes through PushValue, which relies on PushTable to refuse
 * when that link is dead, the core is closing or its state is gone. On success exactly one value
 * is left on the stack, and the getter has to pop it after copying out what it needs, so the stack
 * returns to its former height.
 */
#include "framework/scripting/LuaModel.h"

#include "framework/util/InvariantText.h"

#include <cmath>
#include <limits>

namespace Orvel::Core {
namespace {

using Engine::Lua::detail::FunctionRef;
using Engine::Lua::detail::StateCore;

// The number a getter reads: booleans count as 1 or 0, other kinds as 0.
double NumberAt(lua_State* L)
{
    // The type is tested first because lua_tonumber would also convert numeric text: here the
    // string "12" reads as 0, not 12.
    switch (lua_type(L, -1)) {
    case LUA_TNUMBER:
        return static_cast<double>(lua_tonumber(L, -1));
    case LUA_TBOOLEAN:
        return lua_toboolean(L, -1) != 0 ? 1.0 : 0.0;
    default:
        return 0.0;
    }
}

template <class I>
Checked<I> Truncated(double n)
{
    const double cut = std::trunc(n);
    // The negated form also turns NaN away, since every comparison with it is false. For int32,
    // 2147483647.9 is cut to 2147483647 and fits, while 2147483648 fails. For int64, max() becomes
    // 2^63 as a double and adding 1.0 leaves it there, so the strict comparison keeps 2^63 out of
    // the cast.
    if (!(cut >= static_cast<double>(std::numeric_limits<I>::min()) &&
          cut < static_cast<double>(std::numeric_limits<I>::max()) + 1.0)) {
        return Checked<I>::Fail(ValueError::Overflow);
    }
    return Checked<I>::Of(static_cast<I>(cut));
}

}  // namespace

LuaModel LuaModel::FromStack(lua_State* L, int idx)
{
    LuaModel model;
    if (L == nullptr || lua_type(L, idx) != LUA_TTABLE) {
        return model;
    }
    auto ref = std::make_shared<FunctionRef>();
    // luaL_ref pops what it stores, so it is given a second reference to the table and the
    // caller's stack slot stays as it was.
    lua_pushvalue(L, idx);
    ref->ref = luaL_ref(L, LUA_REGISTRYINDEX);
    // Held weakly so that a model kept by the host does not prolong the interpreter's life.
    ref->core = StateCore::From(L)->weak_from_this();
    model.table_ = std::move(ref);
    return model;
}

LuaModel LuaModel::FromGlobal(Engine::Lua::LuaState& state, std::string_view name)
{
    lua_State* L = state.raw();
    lua_rawgeti(L, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
    lua_pushlstring(L, name.data(), name.size());
    lua_rawget(L, -2);
    LuaModel model = FromStack(L, -1);
    // Drops the global's value and the globals table under it; the registry reference keeps the
    // model's table reachable from here on.
    lua_pop(L, 2);
    return model;
}

bool LuaModel::HasDocument() const { return table_ && !table_->core.expired(); }

lua_State* LuaModel::PushTable() const
{
    if (!table_) {
        return nullptr;
    }
    const auto core = table_->core.lock();
    if (!core || core->closing || core->L == nullptr) {
        return nullptr;
    }
    lua_State* L = core->Active();
    if (!lua_checkstack(L, 4)) {
        return nullptr;
    }
    lua_rawgeti(L, LUA_REGISTRYINDEX, table_->ref);
    return L;
}

lua_State* LuaModel::PushValue(std::string_view key) const
{
    lua_State* L = PushTable();
    if (!L) {
        return nullptr;
    }
    lua_pushlstring(L, key.data(), key.size());
    lua_rawget(L, -2);
    // lua_rawget has replaced the key with its value, nil if absent; taking the table out from
    // below leaves that value alone on top.
    lua_remove(L, -2);
    return L;
}

Checked<std::int32_t> LuaModel::TryGetInt(std::string_view key) const
{
    const auto n = TryGetDouble(key);
    return Truncated<std::int32_t>(n.value);
}

Checked<std::int64_t> LuaModel::TryGetLong(std::string_view key) const
{
    const auto n = TryGetDouble(key);
    return Truncated<std::int64_t>(n.value);
}

Checked<float> LuaModel::TryGetFloat(std::string_view key) const
{
    return Checked<float>::Of(static_cast<float>(TryGetDouble(key).value));
}

Checked<double> LuaModel::TryGetDouble(std::string_view key) const
{
    lua_State* L = PushValue(key);
    if (!L) {
        return Checked<double>::Of(0.0);
    }
    const double n = NumberAt(L);
    lua_pop(L, 1);
    return Checked<double>::Of(n);
}

Checked<bool> LuaModel::TryGetBool(std::string_view key) const
{
    lua_State* L = PushValue(key);
    if (!L) {
        return Checked<bool>::Of(false);
    }
    const int kind = lua_type(L, -1);
    // Text reads as false whatever it says, "true" included.
    const bool b = (kind == LUA_TBOOLEAN && lua_toboolean(L, -1) != 0) ||
                   (kind == LUA_TNUMBER && lua_tonumber(L, -1) != 0);
    lua_pop(L, 1);
    return Checked<bool>::Of(b);
}

Checked<std::uint32_t> LuaModel::TryGetUInt(std::string_view key) const
{
    const auto text = GetAsString(key);
    // A boolean, a nil or a missing table yields no text and fails here, where TryGetInt would
    // give 1 or 0.
    if (!text) {
        return Checked<std::uint32_t>::Fail(ValueError::Argument);
    }
    return InvariantText::ParseUInt32(*text);
}

std::optional<std::string> LuaModel::GetString(std::string_view key) const
{
    lua_State* L = PushValue(key);
    if (!L) {
        return std::nullopt;
    }
    std::optional<std::string> out;
    if (lua_type(L, -1) == LUA_TSTRING) {
        std::size_t len = 0;
        const char* s = lua_tolstring(L, -1, &len);
        out = std::string(s, len);
    }
    lua_pop(L, 1);
    return out;
}

std::optional<std::string> LuaModel::GetAsString(std::string_view key) const
{
    lua_State* L = PushValue(key);
    if (!L) {
        return std::nullopt;
    }
    std::optional<std::string> out;
    const int kind = lua_type(L, -1);
    if (kind == LUA_TSTRING || kind == LUA_TNUMBER) {
        // lua_tolstring turns a number on the stack into text in place: the
        // table's own value is untouched because this is a copy.
        std::size_t len = 0;
        const char* s = lua_tolstring(L, -1, &len);
        out = std::string(s, len);
    }
    lua_pop(L, 1);
    return out;
}

std::vector<std::string> LuaModel::GetStringList(std::string_view) const { return {}; }

Engine::Lua::LuaValue LuaModel::operator[](std::string_view key) const
{
    lua_State* L = PushValue(key);
    if (!L) {
        return {};
    }
    Engine::Lua::LuaValue v;
    std::string err;
    // A value that cannot be read comes back as nil, with anything half filled thrown away, so
    // callers cannot tell it from an absent key.
    if (!Engine::Lua::detail::ReadValue(L, -1, v, err)) {
        v = {};
    }
    lua_pop(L, 1);
    return v;
}

std::string LuaModel::ToString() const { return HasDocument() ? "[LuaModel]" : "[LuaModel: no table]"; }

}  // namespace Orvel::Core
