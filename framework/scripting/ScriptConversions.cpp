/*
 * Carries values between scripts and the host in two ways. The ToJson overloads walk an already
 * copied Lua value or dictionary and build Json from it without touching an interpreter. The Stack
 * specializations work on a live Lua stack for date-times and script parameters: Push turns a host
 * value into a script value, and Read does the reverse, returning false with a reason in err when
 * the script gave something unusable. A date-time crosses as a table of named parts, so the key
 * names and the Kind texts must stay the same in Push and Read.
 */
#include "framework/scripting/ScriptConversions.h"

#include "framework/util/Util.h"

#include <cmath>
#include <limits>

namespace Orvel::GameScripts {

namespace {

// Bounds the recursion. The outermost value is at depth 0, so a table at depth 64 is still
// converted and one at depth 65 becomes an empty Json.
constexpr int kMaxDepth = 64;

Engine::Json ToJsonAt(const Engine::Lua::LuaValue& value, int depth)
{
    using Type = Engine::Lua::LuaValue::Type;
    switch (value.type()) {
    case Type::Boolean:
        return value.AsBool();
    case Type::Number:
        // Integers are passed on as integers, because a double cannot hold every 64-bit value
        // exactly.
        if (value.isInteger()) {
            return value.AsInteger();
        }
        // JSON has no notation for NaN or infinity, so these become an empty value.
        return std::isfinite(value.AsNumber()) ? Engine::Json(value.AsNumber()) : Engine::Json();
    case Type::String:
        return value.AsString();
    case Type::Table: {
        if (depth > kMaxDepth) {
            return {};
        }
        const auto& table = value.AsTable();
        if (table.IsArray()) {
            Engine::Json list = Engine::Json::array();
            for (std::size_t i = 1; i <= table.size(); ++i) {
                const auto* item = table.At(static_cast<std::int64_t>(i));
                // A hole still gets an entry, which keeps later items in place: Lua index 3 is
                // always list position 2.
                list.push_back(item ? ToJsonAt(*item, depth + 1) : Engine::Json());
            }
            return list;
        }
        Engine::Json object = Engine::Json::object();
        for (const auto& [k, v] : table.entries) {
            // Json object keys are text, so entries under other keys are left out: a table handled
            // here with the keys 1 and "x" keeps only "x".
            if (k.isString()) {
                object[k.AsString()] = ToJsonAt(v, depth + 1);
            }
        }
        return object;
    }
    default:
        return {};
    }
}

}  // namespace

Engine::Json ToJson(const Engine::Lua::LuaValue& value) { return ToJsonAt(value, 0); }

Engine::Json ToJson(const Engine::Lua::Dictionary& dictionary)
{
    Engine::Json object = Engine::Json::object();
    for (const auto& [k, v] : dictionary.entries) {
        // Starts at 1 because the dictionary itself counts as the table at depth 0.
        object[k] = ToJsonAt(v, 1);
    }
    return object;
}

}  // namespace Orvel::GameScripts

namespace Engine::Lua {

namespace {

const char* KindName(Orvel::DateTimeKind kind)
{
    switch (kind) {
    case Orvel::DateTimeKind::Utc:
        return "Utc";
    case Orvel::DateTimeKind::Local:
        return "Local";
    default:
        return "Unspecified";
    }
}

// table must be an absolute index: the key and value pushed here would shift a relative one.
// PartAt has the same need.
void SetNumber(lua_State* L, int table, const char* key, double value)
{
    lua_pushstring(L, key);
    lua_pushnumber(L, value);
    lua_rawset(L, table);
}

// Raw reads only: a metatable on the script's table never runs from here.
int PartAt(lua_State* L, int table, const char* key, int fallback)
{
    lua_pushstring(L, key);
    lua_rawget(L, table);
    int result = fallback;
    if (lua_type(L, -1) == LUA_TNUMBER) {
        const double d = lua_tonumber(L, -1);
        // The limit lies below the largest int, 2147483647, so the cast is always defined; it cuts
        // toward zero, 3.9 giving 3. Anything beyond the limit, and text such as "12", leaves the
        // fallback in place.
        if (std::isfinite(d) && std::fabs(d) < 1e9) {
            result = static_cast<int>(d);
        }
    }
    lua_pop(L, 1);
    return result;
}

}  // namespace

bool Stack<Orvel::DateTime>::Push(lua_State* L, const Orvel::DateTime& time)
{
    if (!lua_checkstack(L, 4)) {
        return false;
    }
    // Nine is the number of fields set below, Kind included, so the table need not grow while it
    // is filled.
    lua_createtable(L, 0, 9);
    const int t = lua_gettop(L);
    SetNumber(L, t, "Year", time.Year());
    SetNumber(L, t, "Month", time.Month());
    SetNumber(L, t, "Day", time.Day());
    SetNumber(L, t, "Hour", time.Hour());
    SetNumber(L, t, "Minute", time.Minute());
    SetNumber(L, t, "Second", time.Second());
    SetNumber(L, t, "Millisecond", time.Millisecond());
    SetNumber(L, t, "UnixTime", static_cast<double>(Orvel::Util::ToUnixTimestamp(time)));
    lua_pushstring(L, "Kind");
    lua_pushstring(L, KindName(time.Kind));
    lua_rawset(L, t);
    return true;
}

bool Stack<Orvel::DateTime>::Read(lua_State* L, int idx, Orvel::DateTime& out, std::string& err)
{
    if (lua_type(L, idx) == LUA_TNUMBER) {
        const double seconds = lua_tonumber(L, idx);
        // Keeps the cast to a 64-bit integer defined; the fraction is then cut toward zero, so 1.9
        // and -1.9 become 1 and -1.
        if (!std::isfinite(seconds) || std::fabs(seconds) > 1e15) {
            err = "timestamp out of range";
            return false;
        }
        out = Orvel::Util::FromUnixTimestamp(static_cast<std::int64_t>(seconds));
        out.Kind = Orvel::DateTimeKind::Utc;
        return true;
    }
    if (lua_type(L, idx) != LUA_TTABLE) {
        err = "date-time expected, got " + detail::TypeNameAt(L, idx);
        return false;
    }
    if (!lua_checkstack(L, 4)) {
        err = "stack overflow";
        return false;
    }
    // Must come before the first push: with three values on the stack, -1 becomes 3 and keeps
    // naming the table once "Kind" lies above it.
    idx = lua_absindex(L, idx);
    Orvel::DateTimeKind kind = Orvel::DateTimeKind::Unspecified;
    lua_pushstring(L, "Kind");
    lua_rawget(L, idx);
    if (lua_type(L, -1) == LUA_TSTRING) {
        const std::string name = lua_tostring(L, -1);
        kind = name == "Utc" ? Orvel::DateTimeKind::Utc
                             : (name == "Local" ? Orvel::DateTimeKind::Local : Orvel::DateTimeKind::Unspecified);
    }
    lua_pop(L, 1);
    // UnixTime is not read back, so a script that changes only that field changes nothing. Each
    // PartAt call leaves the stack level, so the order in which the arguments are evaluated does
    // not matter. A table with just Year = 2024 asks for 1 January 2024, 00:00, of unspecified
    // kind.
    out = Orvel::DateTime::FromParts(PartAt(L, idx, "Year", 1), PartAt(L, idx, "Month", 1), PartAt(L, idx, "Day", 1),
                                     PartAt(L, idx, "Hour", 0), PartAt(L, idx, "Minute", 0),
                                     PartAt(L, idx, "Second", 0), PartAt(L, idx, "Millisecond", 0), kind);
    return true;
}

bool Stack<Orvel::GameScripts::ScriptParameters>::Push(lua_State* L, const Orvel::GameScripts::ScriptParameters& p)
{
    // The dictionary wins when both are set; with neither, the script gets nil, which Read turns
    // back into empty parameters.
    if (p.dictionary) {
        return Stack<Dictionary>::Push(L, *p.dictionary);
    }
    if (p.key) {
        return Stack<std::string>::Push(L, *p.key);
    }
    lua_pushnil(L);
    return true;
}

bool Stack<Orvel::GameScripts::ScriptParameters>::Read(lua_State* L, int idx,
                                                       Orvel::GameScripts::ScriptParameters& out, std::string& err)
{
    // Cleared first, so a failed read leaves no parameters from an earlier use.
    out = {};
    switch (lua_type(L, idx)) {
    case LUA_TNONE:
    case LUA_TNIL:
        return true;
    case LUA_TTABLE: {
        Dictionary d;
        if (!Stack<Dictionary>::Read(L, idx, d, err)) {
            return false;
        }
        out.dictionary = std::move(d);
        return true;
    }
    case LUA_TSTRING: {
        std::string key;
        if (!Stack<std::string>::Read(L, idx, key, err)) {
            return false;
        }
        out.key = std::move(key);
        return true;
    }
    default:
        // A number ends up here too: it is refused as a key, not converted to text.
        err = "parameters expected (a table or a key), got " + detail::TypeNameAt(L, idx);
        return false;
    }
}

}  // namespace Engine::Lua
