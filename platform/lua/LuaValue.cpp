/*
 * Looks up, compares and safely reads script values held by the host, and searches the members and
 * bases of registered host types. Tables are flat vectors of pairs, so a lookup scans from the
 * front and the first match wins. The searches over a type's bases recurse depth first, in the
 * order the links are stored.
 */
#include "platform/lua/LuaValue.h"

#include <cmath>
#include <unordered_set>

#include "platform/lua/LuaStack.h"

namespace Engine::Lua {

namespace {

// 2^63: the first double no int64 holds.
constexpr double kInt64Limit = 9223372036854775808.0;

const std::string kEmptyString;
const LuaTable kEmptyTable;
const HostObject kNoObject;
const LuaFunction kNoFunction;

}  // namespace

// A nil value is stored like any other and does not remove the entry. A NaN key never equals
// itself, so setting one appends each time.
void LuaTable::Set(LuaValue key, LuaValue value)
{
    for (auto& e : entries) {
        if (e.first == key) {
            e.second = std::move(value);
            return;
        }
    }
    entries.emplace_back(std::move(key), std::move(value));
}

void LuaTable::Append(LuaValue value)
{
    entries.emplace_back();
    // The placeholder entry is already counted here, so the third append to an empty table gets
    // key 3.
    entries.back().first = LuaValue(static_cast<double>(entries.size()));
    entries.back().second = std::move(value);
}

const LuaValue* LuaTable::Find(std::string_view key) const
{
    for (const auto& e : entries) {
        if (e.first.isString() && e.first.AsString() == key) {
            return &e.second;
        }
    }
    return nullptr;
}

const LuaValue* LuaTable::At(std::int64_t key) const
{
    for (const auto& e : entries) {
        // AsInteger truncates, so without the isInteger test a key of 1.5 would be found under 1.
        if (e.first.isInteger() && e.first.AsInteger() == key) {
            return &e.second;
        }
    }
    return nullptr;
}

bool LuaTable::IsArray() const
{
    if (entries.empty()) {
        return false;
    }
    // With n entries, keys within 1..n and no repeats leave no gap. Keys 2, 1 pass; keys 1, 3 fail
    // because 3 exceeds the size 2.
    std::vector<bool> seen(entries.size(), false);
    for (const auto& e : entries) {
        if (!e.first.isInteger()) {
            return false;
        }
        const auto k = e.first.AsInteger();
        if (k < 1 || k > static_cast<std::int64_t>(entries.size()) || seen[static_cast<std::size_t>(k - 1)]) {
            return false;
        }
        seen[static_cast<std::size_t>(k - 1)] = true;
    }
    return true;
}

bool LuaValue::isInteger() const
{
    if (!isNumber()) {
        return false;
    }
    const double d = std::get<double>(v_);
    return std::isfinite(d) && std::trunc(d) == d && d >= -kInt64Limit && d < kInt64Limit;
}

// Drops the fraction toward zero: -2.9 gives -2. NaN, infinities and numbers outside int64 give 0,
// because casting them would be undefined.
std::int64_t LuaValue::AsInteger() const
{
    if (!isNumber()) {
        return 0;
    }
    const double d = std::trunc(std::get<double>(v_));
    if (!std::isfinite(d) || d < -kInt64Limit || d >= kInt64Limit) {
        return 0;
    }
    return static_cast<std::int64_t>(d);
}

const std::string& LuaValue::AsString() const
{
    return isString() ? std::get<std::string>(v_) : kEmptyString;
}

const LuaTable& LuaValue::AsTable() const
{
    return isTable() ? std::get<LuaTable>(v_) : kEmptyTable;
}

// Unlike the const overload, this turns a non-table into an empty table and discards what it held,
// even if the caller only meant to read.
LuaTable& LuaValue::AsTable()
{
    if (!isTable()) {
        v_ = LuaTable{};
    }
    return std::get<LuaTable>(v_);
}

const HostObject& LuaValue::AsObject() const
{
    return isObject() ? std::get<HostObject>(v_) : kNoObject;
}

const LuaFunction& LuaValue::AsFunction() const
{
    return isFunction() ? std::get<LuaFunction>(v_) : kNoFunction;
}

bool LuaValue::operator==(const LuaValue& other) const
{
    if (type() != other.type()) {
        return false;
    }
    switch (type()) {
    case Type::Nil:
        return true;
    case Type::Boolean:
        return AsBool() == other.AsBool();
    case Type::Number:
        return AsNumber() == other.AsNumber();
    case Type::String:
        return AsString() == other.AsString();
    case Type::Table: {
        const auto& a = AsTable().entries;
        const auto& b = other.AsTable().entries;
        if (a.size() != b.size()) {
            return false;
        }
        // Entries are compared by position, so the same pairs in a different order make two tables
        // unequal.
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (!(a[i].first == b[i].first) || !(a[i].second == b[i].second)) {
                return false;
            }
        }
        return true;
    }
    case Type::Object:
        // Only the address counts; the type and liveness handle are ignored.
        return AsObject().ptr == other.AsObject().ptr;
    case Type::Function:
        return AsFunction().ref() == other.AsFunction().ref();
    }
    return false;
}

const LuaValue* Dictionary::Find(std::string_view key) const
{
    for (const auto& e : entries) {
        if (e.first == key) {
            return &e.second;
        }
    }
    return nullptr;
}

const std::string* StringDictionary::Find(std::string_view key) const
{
    for (const auto& e : entries) {
        if (e.first == key) {
            return &e.second;
        }
    }
    return nullptr;
}

bool LuaFunction::valid() const
{
    return ref_ && !ref_->core.expired() && !ref_->core.lock()->closing;
}

const detail::Member* ClassInfo::FindMember(std::string_view key, const ClassInfo** owner) const
{
    // A type's own entry hides one of the same name in a base. The level that finds the member
    // writes owner, which stays untouched on a miss.
    if (auto it = members.find(key); it != members.end()) {
        if (owner) {
            *owner = this;
        }
        return &it->second;
    }
    for (const auto& b : bases) {
        if (const auto* m = b.info->FindMember(key, owner)) {
            return m;
        }
    }
    return nullptr;
}

const detail::Member* ClassInfo::FindStatic(std::string_view key) const
{
    if (auto it = statics.find(key); it != statics.end()) {
        return &it->second;
    }
    for (const auto& b : bases) {
        if (const auto* m = b.info->FindStatic(key)) {
            return m;
        }
    }
    return nullptr;
}

void* ClassInfo::CastTo(void* p, const ClassInfo* target) const
{
    if (this == target) {
        return p;
    }
    for (const auto& b : bases) {
        // A base subobject can sit at another address, so up adjusts the pointer at each level
        // before the search goes on.
        if (void* q = b.info->CastTo(b.up(p), target)) {
            return q;
        }
    }
    return nullptr;
}

}  // namespace Engine::Lua
