#pragma once
// Host-side copies of script values, and the descriptions of host types.
// A LuaValue owns plain data (numbers, text, nested tables); a host object
// inside it is a pointer plus a liveness handle, and a function inside it is
// a reference into the interpreter that made it, which reads as invalid once
// that interpreter is gone. Nothing here throws on bad data: accessors of the
// wrong kind return an empty value.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "platform/engine/Object.h"

struct lua_State;

namespace Engine::Lua {

// Whether a host object may still be touched. A handle without a token means
// the object lives for the whole process (singletons, static facades).
class HostLife {
public:
    HostLife() = default;
    static HostLife Forever() { return {}; }
    static HostLife Of(std::weak_ptr<const void> token)
    {
        HostLife h;
        h.token_ = std::move(token);
        h.bound_ = true;
        return h;
    }
    static HostLife Of(const Engine::Object& object)
    {
        HostLife h;
        h.life_ = object.lifetime();
        h.bound_ = true;
        return h;
    }
    bool alive() const
    {
        if (!bound_) {
            return true;
        }
        if (life_) {
            return life_->alive;
        }
        return !token_.expired();
    }

private:
    std::weak_ptr<const void> token_;
    std::shared_ptr<const Engine::Lifetime> life_;
    bool bound_ = false;
};

// A member that host types embed so scripts notice when the object is gone.
// Copies get their own token: a copy is a different object.
class LifeToken {
public:
    LifeToken() = default;
    LifeToken(const LifeToken&) {}
    LifeToken& operator=(const LifeToken&) { return *this; }
    std::weak_ptr<const void> weak() const { return token_; }

private:
    std::shared_ptr<const char> token_ = std::make_shared<const char>('\0');
};

struct ClassInfo;

namespace detail {

// Thunks return the number of results pushed, or -1 with an error text on
// top of the stack; they never raise a Lua error themselves.
using MethodThunk = std::function<int(lua_State*, void* self)>;
using StaticThunk = std::function<int(lua_State*, int firstArg)>;
using GetThunk = std::function<int(lua_State*, void* self)>;
using SetThunk = std::function<int(lua_State*, void* self, int valueIndex)>;

struct Member {
    MethodThunk method;  // instance methods
    StaticThunk function;  // static functions
    GetThunk get;  // properties and fields (self is null for statics)
    SetThunk set;  // empty: read-only
};

struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
using MemberMap = std::unordered_map<std::string, Member, NameHash, std::equal_to<>>;

struct BaseLink {
    const ClassInfo* info;
    void* (*up)(void*);
};

struct FunctionRef;

}  // namespace detail

// The process-wide description of one host type, filled by LuaClass<T>.
// Main thread only; register before the scripts that use the type run.
struct ClassInfo {
    std::string name;
    bool registered = false;
    detail::MemberMap members;
    detail::MemberMap statics;
    std::vector<detail::BaseLink> bases;

    // Searches this type, then its bases; owner receives the type that declares it.
    const detail::Member* FindMember(std::string_view key, const ClassInfo** owner) const;
    const detail::Member* FindStatic(std::string_view key) const;
    // The pointer adjusted to target, or null when target is neither this type nor a base.
    void* CastTo(void* p, const ClassInfo* target) const;
};

template <class T>
ClassInfo& ClassOf()
{
    static ClassInfo info;
    return info;
}

// Which liveness handle a host pointer gets when it is handed to a script.
template <class T>
HostLife HostLifeOf(T* p)
{
    if (!p) {
        return HostLife::Forever();
    }
    if constexpr (std::is_base_of_v<Engine::Object, T>) {
        return HostLife::Of(static_cast<const Engine::Object&>(*p));
    } else if constexpr (requires { p->lifeToken().weak(); }) {
        return HostLife::Of(p->lifeToken().weak());
    } else {
        return HostLife::Forever();
    }
}

// A host object as a value: pointer, type and liveness.
struct HostObject {
    void* ptr = nullptr;
    const ClassInfo* cls = nullptr;
    HostLife life;

    template <class T>
    static HostObject Of(T* p, HostLife life)
    {
        using U = std::remove_cv_t<T>;
        return HostObject{const_cast<U*>(p), &ClassOf<U>(), std::move(life)};
    }
    template <class T>
    static HostObject Of(T* p)
    {
        return Of(p, HostLifeOf(p));
    }
    bool alive() const { return ptr && life.alive(); }
    // The object as T, or null when dead or of an unrelated type.
    template <class T>
    T* As() const
    {
        if (!alive() || !cls) {
            return nullptr;
        }
        return static_cast<T*>(cls->CastTo(ptr, &ClassOf<std::remove_cv_t<T>>()));
    }
};

class LuaValue;

// A script function kept by the host. Calling it after its interpreter has
// been closed fails with an error result; see LuaStack.h for Call.
class LuaFunction {
public:
    LuaFunction() = default;
    explicit LuaFunction(std::shared_ptr<detail::FunctionRef> ref) : ref_(std::move(ref)) {}
    bool valid() const;
    const std::shared_ptr<detail::FunctionRef>& ref() const { return ref_; }

private:
    std::shared_ptr<detail::FunctionRef> ref_;
};

// A table in the interpreter's enumeration order. A list made by the host has
// the keys 1..n.
class LuaTable {
public:
    using Entry = std::pair<LuaValue, LuaValue>;
    std::vector<Entry> entries;

    // Defined below LuaValue: clang needs the element type complete here.
    std::size_t size() const;
    bool empty() const;
    // Replaces the value of an existing key, else appends.
    void Set(LuaValue key, LuaValue value);
    // Appends under the key size()+1.
    void Append(LuaValue value);
    const LuaValue* Find(std::string_view key) const;
    const LuaValue* At(std::int64_t key) const;
    // True when the keys are exactly 1..n (any order), n > 0.
    bool IsArray() const;
};

class LuaValue {
public:
    enum class Type { Nil, Boolean, Number, String, Table, Object, Function };

    LuaValue() = default;
    LuaValue(std::nullptr_t) {}
    LuaValue(bool b) : v_(b) {}
    template <class N>
        requires(std::is_arithmetic_v<N> && !std::is_same_v<N, bool>)
    LuaValue(N n) : v_(static_cast<double>(n))
    {
    }
    LuaValue(const char* s) : v_(std::string(s ? s : "")) {}
    LuaValue(std::string s) : v_(std::move(s)) {}
    LuaValue(std::string_view s) : v_(std::string(s)) {}
    LuaValue(LuaTable t) : v_(std::move(t)) {}
    LuaValue(HostObject o) : v_(std::move(o)) {}
    LuaValue(LuaFunction f) : v_(std::move(f)) {}

    Type type() const { return static_cast<Type>(v_.index()); }
    bool isNil() const { return type() == Type::Nil; }
    bool isBool() const { return type() == Type::Boolean; }
    bool isNumber() const { return type() == Type::Number; }
    bool isString() const { return type() == Type::String; }
    bool isTable() const { return type() == Type::Table; }
    bool isObject() const { return type() == Type::Object; }
    bool isFunction() const { return type() == Type::Function; }
    // A number with no fraction that a 64-bit integer holds exactly.
    bool isInteger() const;

    bool AsBool() const { return isBool() && std::get<bool>(v_); }
    double AsNumber() const { return isNumber() ? std::get<double>(v_) : 0.0; }
    std::int64_t AsInteger() const;
    const std::string& AsString() const;
    const LuaTable& AsTable() const;
    LuaTable& AsTable();
    const HostObject& AsObject() const;
    const LuaFunction& AsFunction() const;

    bool operator==(const LuaValue& other) const;

private:
    std::variant<std::monostate, bool, double, std::string, LuaTable, HostObject, LuaFunction> v_;
};

// What a host method receives for a table it expects as a string-keyed
// dictionary of objects: string keys only, nested tables converted the same way
// (a nested table whose first key is a number becomes a list, keys 1..n).
struct Dictionary {
    std::vector<std::pair<std::string, LuaValue>> entries;
    const LuaValue* Find(std::string_view key) const;
    std::size_t size() const { return entries.size(); }
    bool empty() const { return entries.empty(); }
};

// The same for a dictionary of strings: every value in its text form (strings
// quoted, numbers invariant, true/false, nil, (Table), (UserData)).
struct StringDictionary {
    std::vector<std::pair<std::string, std::string>> entries;
    const std::string* Find(std::string_view key) const;
    std::size_t size() const { return entries.size(); }
    bool empty() const { return entries.empty(); }
};

inline std::size_t LuaTable::size() const { return entries.size(); }
inline bool LuaTable::empty() const { return entries.empty(); }

// The outcome of a call into a script: the value (the type's default when the
// call failed) and the error text (empty on success).
template <class T>
struct LuaResult {
    T value{};
    std::string error;
    bool ok() const { return error.empty(); }
    explicit operator bool() const { return ok(); }
};

template <>
struct LuaResult<void> {
    std::string error;
    bool ok() const { return error.empty(); }
    explicit operator bool() const { return ok(); }
};

}  // namespace Engine::Lua
