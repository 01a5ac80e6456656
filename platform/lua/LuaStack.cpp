/*
 * Converts values between the Lua stack and the host's LuaValue, Json, dictionary, host object and
 * function types. The readers report a bad value by returning false with text in err. The pushers
 * return false and leave the stack as they found it. Host objects and classes cross as userdata
 * whose metatable is built once per class and state. Its handlers look members up in ClassInfo and
 * run them through RunHost. Tables recurse with a depth count checked against the limits in
 * StateCore, so a state needs its core before a table is converted, and functions cross as
 * registry references tied to that core.
 */
#include "platform/lua/LuaStack.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <new>

namespace Engine::Lua {

// Hands out the one process-wide set by mutable reference, so a change made through it is seen by
// later callers.
LuaLimits& DefaultLuaLimits()
{
    static LuaLimits limits;
    return limits;
}

namespace detail {

namespace {

// Registry keys: the addresses are the keys.
char kHostKey;
// Like kHostKey, this one is set inside the metatables themselves, where ToBox looks for it to
// tell which kind of box a userdata holds.
char kStaticKey;
// Registry slot of a table from ClassInfo address to instance metatable. kStaticMetas is a
// separate table because one class can have both kinds.
char kClassMetas;
char kStaticMetas;
char kCallbackMeta;

// This is 2^63, which a double holds exactly. The largest int64, 2^63 - 1, has no exact double, so
// the upper bound has to be tested with < against this value.
constexpr double kInt64Limit = 9223372036854775808.0;

// Lives in userdata memory and is built by placement new, so HostGc has to run its destructor. ptr
// points to an object of class cls and goes through CastTo before code written for another class
// gets it. life is asked before ptr is used.
struct HostBox {
    void* ptr;
    const ClassInfo* cls;
    HostLife life;
};

// Holds nothing that needs a destructor, which is why the static metatables have no __gc.
struct StaticBox {
    const ClassInfo* cls;
};

// The std::function may own captured data, so CallbackGc must destroy it before Lua frees the
// memory.
struct CallbackBox {
    std::function<int(lua_State*)> invoke;
};

int MaxDepth(lua_State* L)
{
    return StateCore::From(L)->limits.maxDepth;
}

// The box behind a userdata made here, or null.
template <class Box>
Box* ToBox(lua_State* L, int idx, const char* key)
{
    // lua_getmetatable pushes nothing when there is no metatable, so this early return leaves the
    // stack level.
    if (lua_type(L, idx) != LUA_TUSERDATA || !lua_getmetatable(L, idx)) {
        return nullptr;
    }
    // A raw read, so no metamethod can answer for the marker that PushClassMeta put there.
    lua_rawgetp(L, -1, key);
    const bool ours = lua_type(L, -1) == LUA_TLIGHTUSERDATA;
    lua_pop(L, 2);
    // Both pushed values are gone by now, so a relative idx names the same slot as at entry.
    return ours ? static_cast<Box*>(lua_touserdata(L, idx)) : nullptr;
}

HostBox* ToHostBox(lua_State* L, int idx)
{
    return ToBox<HostBox>(L, idx, &kHostKey);
}

StaticBox* ToStaticBox(lua_State* L, int idx)
{
    return ToBox<StaticBox>(L, idx, &kStaticKey);
}

// Pops the value on top of the stack and stores it under key without running metamethods.
void RawSetField(lua_State* L, int table, const char* key)
{
    // Must come before the push: a relative index such as -2 would name another slot once the key
    // is on the stack.
    table = lua_absindex(L, table);
    lua_pushstring(L, key);
    // lua_rawset wants the key below the value, and the value was there first.
    lua_insert(L, -2);
    lua_rawset(L, table);
}

// Pushes the per-state cache table stored in the registry under key.
void PushRegistryTable(lua_State* L, const char* key)
{
    lua_rawgetp(L, LUA_REGISTRYINDEX, key);
    if (lua_isnil(L, -1)) {
        lua_pop(L, 1);
        lua_newtable(L);
        // The registry takes this copy, and the original stays on the stack as the result.
        lua_pushvalue(L, -1);
        lua_rawsetp(L, LUA_REGISTRYINDEX, key);
    }
}

// The .NET-style invariant text of a number: integers plainly, otherwise the
// shortest round-trip digits, exponent form only for very large or small values.
std::string InvariantNumber(double d)
{
    if (std::isnan(d)) {
        return "NaN";
    }
    if (std::isinf(d)) {
        return d > 0 ? "Infinity" : "-Infinity";
    }
    // Below 1e15 a whole double prints exactly without an exponent: 42.0 gives "42". Negative zero
    // also comes this way and gives "-0".
    if (std::trunc(d) == d && std::fabs(d) < 1e15) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.0f", d);
        return buf;
    }
    char buf[64];
    // With no precision given, to_chars writes the fewest digits that read back as the same
    // double. 0.00125 becomes "1.25e-03", which is then split into digits "125" and exponent -3.
    auto res = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::scientific);
    std::string sci(buf, res.ptr);
    const auto e = sci.find('e');
    std::string mantissa = sci.substr(0, e);
    const int exponent = std::stoi(sci.substr(e + 1));
    const bool negative = !mantissa.empty() && mantissa[0] == '-';
    if (negative) {
        mantissa.erase(0, 1);
    }
    std::string digits;
    for (char c : mantissa) {
        if (c != '.') {
            digits += c;
        }
    }
    std::string out = negative ? "-" : "";
    // 1e15 has exponent 15 and gives "1E+15", and 1.5e-7 gives "1.5E-07". 0.00001 has exponent -5
    // and is still written out in full.
    if (exponent >= 15 || exponent < -5) {
        out += digits.substr(0, 1);
        if (digits.size() > 1) {
            out += "." + digits.substr(1);
        }
        char ex[16];
        std::snprintf(ex, sizeof ex, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        return out + ex;
    }
    if (exponent < 0) {
        // For 0.00125 the exponent -3 asks for two zeros after the point, then the digits "125".
        return out + "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    }
    const auto intDigits = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= intDigits) {
        return out + digits + std::string(intDigits - digits.size(), '0');
    }
    // For 123.45 the exponent 2 puts three digits before the point, and "45" follows it.
    return out + digits.substr(0, intDigits) + "." + digits.substr(intDigits);
}

// Other key types give an empty string, so callers pick out the types they accept before asking.
std::string KeyText(lua_State* L, int idx)
{
    switch (lua_type(L, idx)) {
    case LUA_TSTRING: {
        std::size_t len = 0;
        const char* s = lua_tolstring(L, idx, &len);
        return std::string(s, len);
    }
    // Calling lua_tolstring on a number would turn the stack slot itself into a string, and a
    // lua_next walk standing on that key would then lose its place.
    case LUA_TNUMBER:
        return InvariantNumber(lua_tonumber(L, idx));
    case LUA_TBOOLEAN:
        return lua_toboolean(L, idx) ? "true" : "false";
    default:
        return {};
    }
}

// Declared ahead because ReadTable and ReadValueAt call each other.
bool ReadValueAt(lua_State* L, int idx, LuaValue& out, std::string& err, int depth,
                 std::vector<const void*>& path);

// idx must be absolute, as ReadValueAt makes it, because the walk pushes keys and values above it.
// The outermost table has depth 0, so a maxDepth of 2 lets three nested tables through and fails
// on the fourth.
bool ReadTable(lua_State* L, int idx, LuaValue& out, std::string& err, int depth, std::vector<const void*>& path)
{
    if (depth > MaxDepth(L)) {
        err = "table nested deeper than " + std::to_string(MaxDepth(L));
        return false;
    }
    const void* self = lua_topointer(L, idx);
    if (std::find(path.begin(), path.end(), self) != path.end()) {
        out = LuaValue();  // a table inside itself: the cycle is cut
        return true;
    }
    // Asked for at each level, since the key and value of every outer table stay on the stack
    // during the recursion.
    if (!lua_checkstack(L, 4)) {
        err = "stack overflow";
        return false;
    }
    // path holds just the tables open between the root and here, and each is taken off when it is
    // done. A table reached through two separate branches is therefore copied twice, not cut as a
    // cycle.
    path.push_back(self);
    LuaTable table;
    lua_pushnil(L);
    while (lua_next(L, idx) != 0) {
        LuaValue key;
        LuaValue value;
        const int top = lua_gettop(L);
        // A table used as a key is read like a value, one level deeper. On failure the key and
        // value are popped, so the stack is level for the caller.
        if (!ReadValueAt(L, top - 1, key, err, depth + 1, path) || !ReadValueAt(L, top, value, err, depth + 1, path)) {
            lua_pop(L, 2);
            path.pop_back();
            return false;
        }
        // Drops just the value, because lua_next needs the key to find the next entry.
        lua_pop(L, 1);
        // A key with no host form, such as a thread or an enclosing table, has been read as nil
        // and its entry is left out. A value with no host form stays as a nil entry.
        if (!key.isNil()) {
            table.entries.emplace_back(std::move(key), std::move(value));
        }
    }
    path.pop_back();
    out = LuaValue(std::move(table));
    return true;
}

// Threads, light userdata and userdata not made here read as nil and are no error.
bool ReadValueAt(lua_State* L, int idx, LuaValue& out, std::string& err, int depth, std::vector<const void*>& path)
{
    idx = lua_absindex(L, idx);
    switch (lua_type(L, idx)) {
    case LUA_TBOOLEAN:
        out = LuaValue(lua_toboolean(L, idx) != 0);
        return true;
    case LUA_TNUMBER:
        out = LuaValue(static_cast<double>(lua_tonumber(L, idx)));
        return true;
    case LUA_TSTRING: {
        std::size_t len = 0;
        const char* s = lua_tolstring(L, idx, &len);
        out = LuaValue(std::string(s, len));
        return true;
    }
    case LUA_TTABLE:
        return ReadTable(L, idx, out, err, depth, path);
    case LUA_TFUNCTION: {
        LuaFunction f;
        if (!ReadFunction(L, idx, f, err)) {
            return false;
        }
        out = LuaValue(std::move(f));
        return true;
    }
    case LUA_TUSERDATA:
        if (const HostBox* box = ToHostBox(L, idx)) {
            // The life travels with the pointer, so the receiver can still ask whether the object
            // exists.
            out = LuaValue(HostObject{box->ptr, box->cls, box->life});
            return true;
        }
        out = LuaValue();
        return true;
    default:
        out = LuaValue();
        return true;
    }
}

// Keeps no path of open tables, so a table inside itself recurses until the depth limit and fails,
// where ReadValue would cut the cycle.
bool ReadJsonAt(lua_State* L, int idx, Json& out, std::string& err, int depth)
{
    idx = lua_absindex(L, idx);
    switch (lua_type(L, idx)) {
    case LUA_TBOOLEAN:
        out = lua_toboolean(L, idx) != 0;
        return true;
    case LUA_TNUMBER: {
        const double d = lua_tonumber(L, idx);
        // JSON has no form for NaN or infinity, so they become null.
        if (!std::isfinite(d)) {
            out = nullptr;
        } else if (std::trunc(d) == d && d >= -kInt64Limit && d < kInt64Limit) {
            // Whole numbers are stored as integers, so 3.0 is written as 3. Without the range test
            // above, casting a double such as 2^63 to int64 would be undefined.
            out = static_cast<std::int64_t>(d);
        } else {
            out = d;
        }
        return true;
    }
    case LUA_TSTRING: {
        std::size_t len = 0;
        const char* s = lua_tolstring(L, idx, &len);
        out = std::string(s, len);
        return true;
    }
    case LUA_TTABLE:
        break;
    default:
        // Nil, functions, userdata and threads become null and do not fail the whole read.
        out = nullptr;
        return true;
    }
    if (depth > MaxDepth(L)) {
        err = "table nested deeper than " + std::to_string(MaxDepth(L));
        return false;
    }
    if (!lua_checkstack(L, 4)) {
        err = "stack overflow";
        return false;
    }
    // Array-like: every key an integer in 1..n where n is the number of keys.
    std::size_t count = 0;
    // The first walk just looks at the keys, and one unfit key settles the answer for the table.
    bool arrayLike = true;
    lua_pushnil(L);
    while (lua_next(L, idx) != 0) {
        ++count;
        if (lua_type(L, -2) != LUA_TNUMBER) {
            arrayLike = false;
        } else {
            const double k = lua_tonumber(L, -2);
            arrayLike = arrayLike && std::trunc(k) == k && k >= 1;
        }
        lua_pop(L, 1);
    }
    // {10, 20} has two keys and length 2 and becomes an array. Keys 1 and 3 count 2 while the
    // length is 1 or 3, so they become an object with "1" and "3". An empty table becomes an empty
    // object.
    if (arrayLike && count > 0 && lua_rawlen(L, idx) == count) {
        out = Json::array();
        for (std::size_t i = 1; i <= count; ++i) {
            lua_rawgeti(L, idx, static_cast<int>(i));
            Json item;
            const bool ok = ReadJsonAt(L, -1, item, err, depth + 1);
            // Popped before ok is looked at, so both outcomes leave the stack level.
            lua_pop(L, 1);
            if (!ok) {
                return false;
            }
            out.push_back(std::move(item));
        }
        return true;
    }
    out = Json::object();
    lua_pushnil(L);
    while (lua_next(L, idx) != 0) {
        const int t = lua_type(L, -2);
        // Keys of other types have no JSON name, so their entries are skipped.
        if (t == LUA_TSTRING || t == LUA_TNUMBER || t == LUA_TBOOLEAN) {
            Json item;
            if (!ReadJsonAt(L, -1, item, err, depth + 1)) {
                lua_pop(L, 2);
                return false;
            }
            // The number 1 and the string "1" give the same name, and the one met later in the
            // walk replaces the other.
            out[KeyText(L, -2)] = std::move(item);
        }
        lua_pop(L, 1);
    }
    return true;
}

// Returns false on too deep nesting or a full stack, with nothing left pushed. There is no err
// here, so the message is up to the caller.
bool PushJsonAt(lua_State* L, const Json& j, int depth)
{
    if (!lua_checkstack(L, 4)) {
        return false;
    }
    switch (j.type()) {
    case Json::value_t::boolean:
        lua_pushboolean(L, j.get<bool>() ? 1 : 0);
        return true;
    case Json::value_t::number_integer:
        // Lua numbers here are doubles, so integers beyond 2^53 may be rounded to the nearest one.
        lua_pushnumber(L, static_cast<lua_Number>(j.get<std::int64_t>()));
        return true;
    case Json::value_t::number_unsigned:
        lua_pushnumber(L, static_cast<lua_Number>(j.get<std::uint64_t>()));
        return true;
    case Json::value_t::number_float:
        lua_pushnumber(L, j.get<double>());
        return true;
    case Json::value_t::string: {
        const auto& s = j.get_ref<const std::string&>();
        lua_pushlstring(L, s.data(), s.size());
        return true;
    }
    case Json::value_t::array:
    case Json::value_t::object:
        break;
    default:
        // Null becomes nil, so a null object member is simply absent from the table, and [1, null,
        // 3] leaves index 2 empty.
        lua_pushnil(L);
        return true;
    }
    if (depth > MaxDepth(L)) {
        return false;
    }
    if (j.is_array()) {
        lua_createtable(L, static_cast<int>(j.size()), 0);
        // Lua lists start at 1, so JSON item 0 lands at index 1.
        int i = 1;
        for (const auto& item : j) {
            if (!PushJsonAt(L, item, depth + 1)) {
                lua_pop(L, 1);
                return false;
            }
            lua_rawseti(L, -2, i++);
        }
        return true;
    }
    lua_createtable(L, 0, static_cast<int>(j.size()));
    for (const auto& [key, item] : j.items()) {
        lua_pushlstring(L, key.data(), key.size());
        if (!PushJsonAt(L, item, depth + 1)) {
            // The failed item left nothing behind, so these two are the key and the unfinished
            // table.
            lua_pop(L, 2);
            return false;
        }
        lua_rawset(L, -3);
    }
    return true;
}

// One part that cannot be pushed, such as an object of an unregistered class or a function from
// another state, fails the whole value.
bool PushValueAt(lua_State* L, const LuaValue& v, int depth)
{
    if (!lua_checkstack(L, 4)) {
        return false;
    }
    switch (v.type()) {
    case LuaValue::Type::Nil:
        lua_pushnil(L);
        return true;
    case LuaValue::Type::Boolean:
        lua_pushboolean(L, v.AsBool() ? 1 : 0);
        return true;
    case LuaValue::Type::Number:
        lua_pushnumber(L, v.AsNumber());
        return true;
    case LuaValue::Type::String:
        lua_pushlstring(L, v.AsString().data(), v.AsString().size());
        return true;
    case LuaValue::Type::Object:
        return PushHost(L, v.AsObject());
    case LuaValue::Type::Function:
        return PushFunction(L, v.AsFunction());
    case LuaValue::Type::Table:
        break;
    }
    if (depth > MaxDepth(L)) {
        return false;
    }
    const auto& t = v.AsTable();
    lua_createtable(L, 0, static_cast<int>(t.size()));
    for (const auto& [key, value] : t.entries) {
        // A nil or NaN key would raise inside rawset.
        if (key.isNil() || (key.isNumber() && std::isnan(key.AsNumber()))) {
            continue;
        }
        if (!PushValueAt(L, key, depth + 1)) {
            lua_pop(L, 1);
            return false;
        }
        if (!PushValueAt(L, value, depth + 1)) {
            lua_pop(L, 2);
            return false;
        }
        // Entries are stored in order, so a later duplicate key replaces the earlier one, and a
        // nil value leaves the key absent.
        lua_rawset(L, -3);
    }
    return true;
}

// The dictionary conversion's rule for one value: tables recurse, the rest
// become the host's value of them (numbers as doubles).
bool DictValue(lua_State* L, int idx, LuaValue& out, std::string& err, int depth);

// A table as a list (first key a number) or a string-keyed dictionary.
// A table is taken as a list when it has an element 1: that is the key a
// traversal meets first whenever the table has a list part. Asking for it
// directly keeps the answer the same from run to run, where the traversal
// order of other keys is not (it follows the string hash seed).
bool StartsAsList(lua_State* L, int idx)
{
    lua_rawgeti(L, idx, 1);
    const bool list = !lua_isnil(L, -1);
    lua_pop(L, 1);
    return list;
}

// In a list the values under number keys go to Append without their keys, and other keys are
// dropped: {5, 6, name = "x"} gives two items. Otherwise just the string keys are kept. Cycles are
// not tracked, so they end at the depth limit as an error.
bool DictTable(lua_State* L, int idx, LuaTable& out, bool& isList, std::string& err, int depth)
{
    if (depth > MaxDepth(L)) {
        err = "table nested deeper than " + std::to_string(MaxDepth(L));
        return false;
    }
    if (!lua_checkstack(L, 4)) {
        err = "stack overflow";
        return false;
    }
    // Needed before the nil is pushed, since an idx of -1 would then name the key and not the
    // table.
    idx = lua_absindex(L, idx);
    isList = StartsAsList(L, idx);
    lua_pushnil(L);
    while (lua_next(L, idx) != 0) {
        const bool numeric = lua_type(L, -2) == LUA_TNUMBER;
        if ((isList && numeric) || (!isList && lua_type(L, -2) == LUA_TSTRING)) {
            LuaValue value;
            if (!DictValue(L, -1, value, err, depth + 1)) {
                lua_pop(L, 2);
                return false;
            }
            if (isList) {
                out.Append(std::move(value));
            } else {
                out.entries.emplace_back(LuaValue(KeyText(L, -2)), std::move(value));
            }
        }
        lua_pop(L, 1);
    }
    return true;
}

bool DictValue(lua_State* L, int idx, LuaValue& out, std::string& err, int depth)
{
    if (lua_type(L, idx) != LUA_TTABLE) {
        // Tables do not come this way, so the path can start empty at every value.
        std::vector<const void*> path;
        return ReadValueAt(L, idx, out, err, depth, path);
    }
    LuaTable t;
    bool isList = false;
    if (!DictTable(L, idx, t, isList, err, depth)) {
        return false;
    }
    out = LuaValue(std::move(t));
    return true;
}

// Strings come back inside quotes and without escaping, so the text hi becomes "hi" with its
// quotes, while 5 stays 5. Tables are named by kind and not walked.
std::string TextForm(lua_State* L, int idx)
{
    switch (lua_type(L, idx)) {
    case LUA_TNIL:
    case LUA_TNONE:
        return "nil";
    case LUA_TBOOLEAN:
        return lua_toboolean(L, idx) ? "true" : "false";
    case LUA_TNUMBER:
        return InvariantNumber(lua_tonumber(L, idx));
    case LUA_TSTRING: {
        std::size_t len = 0;
        const char* s = lua_tolstring(L, idx, &len);
        return "\"" + std::string(s, len) + "\"";
    }
    case LUA_TTABLE:
        return "(Table)";
    case LUA_TUSERDATA:
    case LUA_TLIGHTUSERDATA:
        return "(UserData)";
    case LUA_TFUNCTION:
        return "(Function)";
    default:
        return "(Thread)";
    }
}

constexpr const char* kArrayWhereDictionary =
    "invalid cast: an array-like table was given where a dictionary is expected";

// The member cache of an __index (its first upvalue) answers first; a key
// that is not a string has no member. Either way one value is pushed and
// true returned; otherwise the member's name is given to look up.
bool CachedMemberOrName(lua_State* L, std::string_view& name)
{
    // Expects the __index layout: the userdata in slot 1, the key in slot 2. Only methods and
    // functions are put in the cache, so a property's getter runs on every read.
    lua_pushvalue(L, 2);
    lua_rawget(L, lua_upvalueindex(1));
    if (!lua_isnil(L, -1)) {
        return true;
    }
    lua_pop(L, 1);
    if (lua_type(L, 2) != LUA_TSTRING) {
        lua_pushnil(L);
        return true;
    }
    // The view points into the Lua string in slot 2 and is good as long as that slot holds it.
    std::size_t len = 0;
    const char* key = lua_tolstring(L, 2, &len);
    name = std::string_view(key, len);
    return false;
}

// Metamethods of host objects. None of these frames hold C++ objects with
// destructors when they raise.
int HostIndex(lua_State* L)
{
    auto* box = static_cast<HostBox*>(lua_touserdata(L, 1));
    // Asked before the cache, so a dead object refuses even a method that was fetched earlier.
    if (!box->life.alive()) {
        return luaL_error(L, "attempt to use a %s that no longer exists", box->cls->name.c_str());
    }
    std::string_view name;
    if (CachedMemberOrName(L, name)) {
        return 1;
    }
    // owner receives the class whose type the member's code expects, and CastTo turns the stored
    // pointer into one of that class.
    const ClassInfo* owner = nullptr;
    const Member* m = box->cls->FindMember(name, &owner);
    if (!m) {
        lua_pushnil(L);
        return 1;
    }
    if (m->method) {
        // The closure keeps bare addresses of the Member and ClassInfo, so both must stay in place
        // as long as the state can call it.
        lua_pushlightuserdata(L, const_cast<Member*>(m));
        lua_pushlightuserdata(L, const_cast<ClassInfo*>(owner));
        lua_pushcclosure(L, [](lua_State* S) -> int {
            const auto* member = static_cast<const Member*>(lua_touserdata(S, lua_upvalueindex(1)));
            const auto* cls = static_cast<const ClassInfo*>(lua_touserdata(S, lua_upvalueindex(2)));
            // A script can store a method and call it later with any first argument, so the object
            // is checked again at each call: that it is a host object, alive, and castable to the
            // method's class.
            HostBox* self = ToHostBox(S, 1);
            if (!self) {
                return luaL_error(S, "a method of %s was called without its object (call it with ':')",
                                  cls->name.c_str());
            }
            if (!self->life.alive()) {
                return luaL_error(S, "attempt to use a %s that no longer exists", self->cls->name.c_str());
            }
            void* p = self->cls->CastTo(self->ptr, cls);
            if (!p) {
                return luaL_error(S, "a method of %s was called on a %s", cls->name.c_str(), self->cls->name.c_str());
            }
            return RunHost(S, [&] { return member->method(S, p); });
        }, 2);
        // Stores a copy under the same key for the next lookup. The closure itself stays on top as
        // the result.
        lua_pushvalue(L, 2);
        lua_pushvalue(L, -2);
        lua_rawset(L, lua_upvalueindex(1));
        return 1;
    }
    if (m->get) {
        void* p = box->cls->CastTo(box->ptr, owner);
        return RunHost(L, [&] { return m->get(L, p); });
    }
    // A property with no getter reads as nil.
    lua_pushnil(L);
    return 1;
}

int HostNewIndex(lua_State* L)
{
    auto* box = static_cast<HostBox*>(lua_touserdata(L, 1));
    if (!box->life.alive()) {
        return luaL_error(L, "attempt to use a %s that no longer exists", box->cls->name.c_str());
    }
    // lua_tostring would convert a number key in place, so a key that is not a string is looked up
    // and reported as "?".
    const char* key = lua_type(L, 2) == LUA_TSTRING ? lua_tostring(L, 2) : "?";
    std::size_t len = lua_type(L, 2) == LUA_TSTRING ? lua_rawlen(L, 2) : 1;
    const ClassInfo* owner = nullptr;
    const Member* m = box->cls->FindMember(std::string_view(key, len), &owner);
    // Methods count as missing here, so a script cannot assign over one.
    if (!m || m->method) {
        return luaL_error(L, "%s has no property '%s'", box->cls->name.c_str(), key);
    }
    if (!m->set) {
        return luaL_error(L, "'%s' of %s is read-only", key, box->cls->name.c_str());
    }
    void* p = box->cls->CastTo(box->ptr, owner);
    // Slot 3 holds the value being assigned.
    return RunHost(L, [&] { return m->set(L, p, 3); });
}

int HostGc(lua_State* L)
{
    // Runs just the destructor, since Lua frees the userdata memory itself.
    static_cast<HostBox*>(lua_touserdata(L, 1))->~HostBox();
    return 0;
}

int HostToString(lua_State* L)
{
    auto* box = static_cast<HostBox*>(lua_touserdata(L, 1));
    lua_pushfstring(L, "%s: %p", box->cls->name.c_str(), box->ptr);
    return 1;
}

// PushHost makes a new userdata each time, so without this two pushes of one object would compare
// unequal. As table keys they are still distinct, because Lua does not use __eq there.
int HostEq(lua_State* L)
{
    const HostBox* a = ToHostBox(L, 1);
    const HostBox* b = ToHostBox(L, 2);
    lua_pushboolean(L, a && b && a->ptr == b->ptr);
    return 1;
}

int StaticIndex(lua_State* L)
{
    auto* box = static_cast<StaticBox*>(lua_touserdata(L, 1));
    std::string_view name;
    if (CachedMemberOrName(L, name)) {
        return 1;
    }
    const Member* m = box->cls->FindStatic(name);
    if (!m) {
        lua_pushnil(L);
        return 1;
    }
    if (m->function) {
        lua_pushlightuserdata(L, const_cast<Member*>(m));
        lua_pushlightuserdata(L, const_cast<ClassInfo*>(box->cls));
        lua_pushcclosure(L, [](lua_State* S) -> int {
            const auto* member = static_cast<const Member*>(lua_touserdata(S, lua_upvalueindex(1)));
            const auto* cls = static_cast<const ClassInfo*>(lua_touserdata(S, lua_upvalueindex(2)));
            // Both util.f(x) and util:f(x) work.
            const StaticBox* self = ToStaticBox(S, 1);
            // first is the index of the first real argument: 1 for util.f(5), 2 for util:f(5). The
            // class has to match, so another class's static passed first counts as an ordinary
            // argument.
            const int first = self && self->cls == cls ? 2 : 1;
            return RunHost(S, [&] { return member->function(S, first); });
        }, 2);
        lua_pushvalue(L, 2);
        lua_pushvalue(L, -2);
        lua_rawset(L, lua_upvalueindex(1));
        return 1;
    }
    if (m->get) {
        // A static property has no object, so its getter receives null in that place.
        return RunHost(L, [&] { return m->get(L, nullptr); });
    }
    lua_pushnil(L);
    return 1;
}

int StaticNewIndex(lua_State* L)
{
    auto* box = static_cast<StaticBox*>(lua_touserdata(L, 1));
    const char* key = lua_type(L, 2) == LUA_TSTRING ? lua_tostring(L, 2) : "?";
    std::size_t len = lua_type(L, 2) == LUA_TSTRING ? lua_rawlen(L, 2) : 1;
    const Member* m = box->cls->FindStatic(std::string_view(key, len));
    if (!m || m->function) {
        return luaL_error(L, "%s has no static property '%s'", box->cls->name.c_str(), key);
    }
    if (!m->set) {
        return luaL_error(L, "'%s' of %s is read-only", key, box->cls->name.c_str());
    }
    return RunHost(L, [&] { return m->set(L, nullptr, 3); });
}

int StaticToString(lua_State* L)
{
    auto* box = static_cast<StaticBox*>(lua_touserdata(L, 1));
    lua_pushfstring(L, "%s (static)", box->cls->name.c_str());
    return 1;
}

void SetMeta(lua_State* L, const char* name, lua_CFunction f)
{
    lua_pushcfunction(L, f);
    RawSetField(L, -2, name);
}

// Pushes the metatable of cls in this state, made on first use.
void PushClassMeta(lua_State* L, const ClassInfo* cls, bool statics)
{
    // The handlers set below take slot 1 for their own kind of box without a check, so this
    // metatable must not be put on any other userdata.
    PushRegistryTable(L, statics ? &kStaticMetas : &kClassMetas);
    lua_rawgetp(L, -1, cls);
    if (!lua_isnil(L, -1)) {
        lua_remove(L, -2);
        return;
    }
    lua_pop(L, 1);
    lua_createtable(L, 0, 8);
    lua_pushlightuserdata(L, const_cast<ClassInfo*>(cls));
    // ToBox tests just that a light userdata is present under this key, not which class it names.
    lua_rawsetp(L, -2, statics ? &kStaticKey : &kHostKey);
    lua_newtable(L);  // the methods made so far
    // The empty table becomes the cache upvalue, shared by all objects of this class in this
    // state.
    lua_pushcclosure(L, statics ? StaticIndex : HostIndex, 1);
    RawSetField(L, -2, "__index");
    SetMeta(L, "__newindex", statics ? StaticNewIndex : HostNewIndex);
    SetMeta(L, "__tostring", statics ? StaticToString : HostToString);
    if (!statics) {
        SetMeta(L, "__gc", HostGc);
        SetMeta(L, "__eq", HostEq);
    }
    // With __metatable set, a script's getmetatable gets the class name and setmetatable refuses
    // to replace the table.
    lua_pushstring(L, cls->name.c_str());
    RawSetField(L, -2, "__metatable");
    lua_pushvalue(L, -1);
    // At -3 lies the per-state table. It is removed next, leaving the metatable alone on top.
    lua_rawsetp(L, -3, cls);
    lua_remove(L, -2);
}

int CallbackGc(lua_State* L)
{
    static_cast<CallbackBox*>(lua_touserdata(L, 1))->~CallbackBox();
    return 0;
}

int CallbackCall(lua_State* L)
{
    // Being an upvalue, the box lives as long as the closure that calls it.
    auto* box = static_cast<CallbackBox*>(lua_touserdata(L, lua_upvalueindex(1)));
    return RunHost(L, [&] { return box->invoke(L); });
}

}  // namespace

std::string TypeNameAt(lua_State* L, int idx)
{
    if (const HostBox* box = ToHostBox(L, idx)) {
        return box->cls->name;
    }
    return luaL_typename(L, idx);
}

// Meant to be returned straight from a host function: -1 cannot be mistaken for a count of
// results.
int PushError(lua_State* L, std::string_view message)
{
    lua_pushlstring(L, message.data(), message.size());
    return -1;
}

bool ReadValue(lua_State* L, int idx, LuaValue& out, std::string& err)
{
    std::vector<const void*> path;
    return ReadValueAt(L, idx, out, err, 0, path);
}

bool PushValue(lua_State* L, const LuaValue& value)
{
    return PushValueAt(L, value, 0);
}

bool ReadJson(lua_State* L, int idx, Json& out, std::string& err)
{
    return ReadJsonAt(L, idx, out, err, 0);
}

bool PushJson(lua_State* L, const Json& value)
{
    return PushJsonAt(L, value, 0);
}

// out is not touched until the whole table has been converted, so a failure keeps its old
// contents. An empty table is no list and gives an empty dictionary.
bool ReadDictionary(lua_State* L, int idx, Dictionary& out, std::string& err)
{
    if (lua_type(L, idx) != LUA_TTABLE) {
        err = "table expected, got " + TypeNameAt(L, idx);
        return false;
    }
    LuaTable t;
    bool isList = false;
    if (!DictTable(L, idx, t, isList, err, 0)) {
        return false;
    }
    if (isList) {
        err = kArrayWhereDictionary;
        return false;
    }
    out.entries.clear();
    out.entries.reserve(t.entries.size());
    for (auto& [k, v] : t.entries) {
        // DictTable keeps just string keys when the table is no list, so AsString fits every key
        // here.
        out.entries.emplace_back(k.AsString(), std::move(v));
    }
    return true;
}

bool ReadStringDictionary(lua_State* L, int idx, StringDictionary& out, std::string& err)
{
    if (lua_type(L, idx) != LUA_TTABLE) {
        err = "table expected, got " + TypeNameAt(L, idx);
        return false;
    }
    if (!lua_checkstack(L, 4)) {
        err = "stack overflow";
        return false;
    }
    idx = lua_absindex(L, idx);
    // Cleared before the list test, so a list leaves out empty, unlike in ReadDictionary.
    out.entries.clear();
    if (StartsAsList(L, idx)) {
        err = kArrayWhereDictionary;
        return false;
    }
    lua_pushnil(L);
    while (lua_next(L, idx) != 0) {
        // Entries under other keys are skipped without an error, so {[2] = "x"} gives an empty
        // dictionary.
        if (lua_type(L, -2) == LUA_TSTRING) {
            out.entries.emplace_back(KeyText(L, -2), TextForm(L, -1));
        }
        lua_pop(L, 1);
    }
    return true;
}

bool PushDictionary(lua_State* L, const Dictionary& d)
{
    if (!lua_checkstack(L, 4)) {
        return false;
    }
    lua_createtable(L, 0, static_cast<int>(d.size()));
    for (const auto& [k, v] : d.entries) {
        lua_pushlstring(L, k.data(), k.size());
        // Each value starts again at depth 0, so the dictionary itself does not count toward the
        // limit.
        if (!PushValue(L, v)) {
            lua_pop(L, 2);
            return false;
        }
        lua_rawset(L, -3);
    }
    return true;
}

bool PushStringDictionary(lua_State* L, const StringDictionary& d)
{
    if (!lua_checkstack(L, 4)) {
        return false;
    }
    lua_createtable(L, 0, static_cast<int>(d.size()));
    for (const auto& [k, v] : d.entries) {
        lua_pushlstring(L, k.data(), k.size());
        lua_pushlstring(L, v.data(), v.size());
        lua_rawset(L, -3);
    }
    return true;
}

// Nil or a missing argument succeeds with out null, so a caller that needs an object must test for
// null itself.
bool ReadHost(lua_State* L, int idx, const ClassInfo* want, void*& out, std::string& err)
{
    out = nullptr;
    if (lua_isnoneornil(L, idx)) {
        return true;
    }
    const HostBox* box = ToHostBox(L, idx);
    // Both arms of the choice yield a temporary string, which the const reference keeps alive to
    // the end of the function.
    const std::string& wanted = want->name.empty() ? std::string("host object") : want->name;
    if (!box) {
        err = wanted + " expected, got " + TypeNameAt(L, idx);
        return false;
    }
    // Comes before CastTo, so the pointer of a dead object is not handed on.
    if (!box->life.alive()) {
        err = "the " + box->cls->name + " no longer exists";
        return false;
    }
    out = box->cls->CastTo(box->ptr, want);
    if (!out) {
        err = wanted + " expected, got " + box->cls->name;
        return false;
    }
    return true;
}

bool PushHost(lua_State* L, const HostObject& object)
{
    if (!object.ptr) {
        lua_pushnil(L);
        return true;
    }
    // Checked up front, because building a metatable on first use needs several slots at once.
    if (!object.cls || !object.cls->registered || !lua_checkstack(L, 6)) {
        return false;
    }
    PushClassMeta(L, object.cls, false);
    void* mem = lua_newuserdata(L, sizeof(HostBox));
    // The box must be complete before the metatable is set, or a collection could run HostGc on
    // raw memory.
    new (mem) HostBox{object.ptr, object.cls, object.life};
    lua_pushvalue(L, -2);
    lua_setmetatable(L, -2);
    lua_remove(L, -2);
    return true;
}

// Unlike a null object in PushHost, a null class is a failure here and not nil.
bool PushStatic(lua_State* L, const ClassInfo* cls)
{
    if (!cls || !cls->registered || !lua_checkstack(L, 6)) {
        return false;
    }
    PushClassMeta(L, cls, true);
    auto* box = static_cast<StaticBox*>(lua_newuserdata(L, sizeof(StaticBox)));
    box->cls = cls;
    lua_pushvalue(L, -2);
    lua_setmetatable(L, -2);
    lua_remove(L, -2);
    return true;
}

bool ReadFunction(lua_State* L, int idx, LuaFunction& out, std::string& err)
{
    if (lua_type(L, idx) != LUA_TFUNCTION) {
        err = "function expected, got " + TypeNameAt(L, idx);
        return false;
    }
    StateCore* core = StateCore::From(L);
    // Shared, so copies of the LuaFunction use one registry slot, which is released with the last
    // of them.
    auto ref = std::make_shared<FunctionRef>();
    lua_pushvalue(L, idx);
    // luaL_ref pops the copy pushed above and keeps the function from being collected.
    ref->ref = luaL_ref(L, LUA_REGISTRYINDEX);
    // A weak link, so a function kept by the host does not keep its state alive.
    ref->core = core->weak_from_this();
    out = LuaFunction(std::move(ref));
    return true;
}

bool PushFunction(lua_State* L, const LuaFunction& f)
{
    if (!f.valid()) {
        lua_pushnil(L);
        return true;
    }
    // A reference is only meaningful in the registry of the state that made it.
    if (f.ref()->core.lock().get() != StateCore::From(L)) {
        // Also taken when the owning state is gone, since lock() then gives null, which does not
        // match this state's core.
        return false;
    }
    lua_rawgeti(L, LUA_REGISTRYINDEX, f.ref()->ref);
    return true;
}

// On success the function lies on the stack of the core's active thread, so the caller must go on
// with core->Active(). Null means nothing was pushed.
StateCore* PushFunctionRef(const LuaFunction& f)
{
    if (!f.valid()) {
        return nullptr;
    }
    StateCore* core = f.ref()->core.lock().get();
    lua_State* L = core->Active();
    if (!lua_checkstack(L, 4)) {
        return nullptr;
    }
    lua_rawgeti(L, LUA_REGISTRYINDEX, f.ref()->ref);
    return core;
}

// Scripts get a plain function: the userdata holding invoke is hidden as its upvalue. One
// metatable, made on first use, serves all callbacks of the state.
bool PushCallback(lua_State* L, std::function<int(lua_State*)> invoke)
{
    if (!lua_checkstack(L, 6)) {
        return false;
    }
    lua_rawgetp(L, LUA_REGISTRYINDEX, &kCallbackMeta);
    if (lua_isnil(L, -1)) {
        lua_pop(L, 1);
        lua_createtable(L, 0, 2);
        SetMeta(L, "__gc", CallbackGc);
        lua_pushliteral(L, "host callback");
        RawSetField(L, -2, "__metatable");
        lua_pushvalue(L, -1);
        lua_rawsetp(L, LUA_REGISTRYINDEX, &kCallbackMeta);
    }
    void* mem = lua_newuserdata(L, sizeof(CallbackBox));
    // As in PushHost, the box is built before its metatable is attached, so CallbackGc finds a
    // finished object.
    new (mem) CallbackBox{std::move(invoke)};
    lua_pushvalue(L, -2);
    lua_setmetatable(L, -2);
    lua_remove(L, -2);
    lua_pushcclosure(L, CallbackCall, 1);
    return true;
}

FunctionRef::~FunctionRef()
{
    // If the core is gone or closing, the registry slot is left alone and there is nothing to
    // release.
    auto c = core.lock();
    if (c && !c->closing && c->L && ref != LUA_NOREF) {
        // capOn is off just while luaL_unref runs and is then put back as found, so it stays off
        // if it was already off.
        const bool saved = c->capOn;
        c->capOn = false;
        luaL_unref(c->Active(), LUA_REGISTRYINDEX, ref);
        c->capOn = saved;
    }
}

}  // namespace detail
}  // namespace Engine::Lua
