/*
 * Forwards script calls to the game's save store: reads pass straight through, while writes first
 * meet one gate, AcceptWrite, which tests the key and then the size. A setter that is turned away
 * returns false before it touches the store; one that passes calls the store's method of the same
 * name and returns true. The object has no fields, so what it answers comes from the store alone.
 * Setters change the store, and Save is a separate call that scripts make themselves.
 */
#include "framework/scripting/ScriptLocalStorage.h"

#include "framework/scripting/GameScriptManager.h"
#include "framework/storage/LocalStorage.h"
#include "platform/engine/Debug.h"
#include "platform/lua/LuaClass.h"
#include "platform/lua/LuaState.h"

#include <algorithm>

namespace {

LocalStorage& Store() { return LocalStorage::Instance(); }

// A number's text in the store is never longer than this.
constexpr std::size_t kNumberBytes = 32;

}  // namespace

void ScriptLocalStorage::LogRefusal(std::string_view what)
{
    // An empty id is printed as '?', so the line keeps its form when no script name is available.
    const std::string_view id = Engine::Lua::RunningScriptId();
    const std::string line =
        "[GameScriptManager] script '" + std::string(id.empty() ? "?" : id) + "' " + std::string(what);
    Engine::Debug::LogWarning(line);
    GameScriptManager::Log(line);
}

ScriptLocalStorage& ScriptLocalStorage::Instance()
{
    // Never destroyed: scripts may hold it until the very end.
    static ScriptLocalStorage* view = new ScriptLocalStorage();
    return *view;
}

// Compares the whole key, case included: "word_data" passes, "Word_Data" and "word_data2" do not.
bool ScriptLocalStorage::IsWritable(std::string_view key)
{
    return std::find(WRITABLE_KEYS.begin(), WRITABLE_KEYS.end(), key) != WRITABLE_KEYS.end();
}

// The key is tested before the size, so a forbidden key is reported as such however large its
// value is. The limit is inclusive: 65536 bytes pass, 65537 are refused.
bool ScriptLocalStorage::AcceptWrite(std::string_view key, std::size_t bytes)
{
    if (!IsWritable(key)) {
        LogRefusal("may not write '" + std::string(key) + "'");
        return false;
    }
    if (bytes > MAX_VALUE_BYTES) {
        LogRefusal("may not store " + std::to_string(bytes) + " bytes under '" + std::string(key) + "' (at most " +
               std::to_string(MAX_VALUE_BYTES) + ")");
        return false;
    }
    return true;
}

// The getters do not consult WRITABLE_KEYS; a key that scripts may not write can still be read.
std::int32_t ScriptLocalStorage::GetInt(std::string_view key) const { return Store().GetInt(key); }
std::int64_t ScriptLocalStorage::GetLong(std::string_view key) const { return Store().GetLong(key); }
float ScriptLocalStorage::GetFloat(std::string_view key) const { return Store().GetFloat(key); }
std::optional<std::string> ScriptLocalStorage::GetString(std::string_view key) const { return Store().GetString(key); }
std::optional<std::vector<std::string>> ScriptLocalStorage::GetStringArray(std::string_view key) const
{
    return Store().GetStringArray(key);
}
bool ScriptLocalStorage::GetBool(std::string_view key) const { return Store().GetBool(key); }
std::int32_t ScriptLocalStorage::GetIntOrDefault(std::string_view key) const { return Store().GetIntOrDefault(key); }
std::int64_t ScriptLocalStorage::GetLongOrDefault(std::string_view key) const { return Store().GetLongOrDefault(key); }
float ScriptLocalStorage::GetFloatOrDefault(std::string_view key, float defValue) const
{
    return Store().GetFloatOrDefault(key, defValue);
}
std::string ScriptLocalStorage::GetStringOrDefault(std::string_view key) const { return Store().GetStringOrDefault(key); }
bool ScriptLocalStorage::GetBoolOrDefault(std::string_view key) const { return Store().GetBoolOrDefault(key); }
bool ScriptLocalStorage::HasKey(std::string_view key) const { return Store().HasKey(key); }
std::string ScriptLocalStorage::GetSerializedDataJSON() const { return Store().GetSerializedDataJSON(); }

// The number setters pass the fixed bound kNumberBytes instead of measuring the text. As 32 is far
// below MAX_VALUE_BYTES, only the key can get them refused.
bool ScriptLocalStorage::SetInt(std::string_view key, std::int32_t value)
{
    if (!AcceptWrite(key, kNumberBytes)) {
        return false;
    }
    Store().SetInt(key, value);
    return true;
}

bool ScriptLocalStorage::SetLong(std::string_view key, std::int64_t value)
{
    if (!AcceptWrite(key, kNumberBytes)) {
        return false;
    }
    Store().SetLong(key, value);
    return true;
}

bool ScriptLocalStorage::SetFloat(std::string_view key, float value)
{
    if (!AcceptWrite(key, kNumberBytes)) {
        return false;
    }
    Store().SetFloat(key, value);
    return true;
}

// size() counts bytes, not characters, so text outside ASCII reaches the limit with fewer letters.
bool ScriptLocalStorage::SetString(std::string_view key, std::string_view value)
{
    if (!AcceptWrite(key, value.size())) {
        return false;
    }
    Store().SetString(key, value);
    return true;
}

bool ScriptLocalStorage::SetStringArray(std::string_view key, const std::vector<std::string>& values)
{
    // Stored joined by the separator: that text is what has to fit.
    std::size_t bytes = values.empty() ? 0 : values.size() - 1;
    // The sum starts at one separator byte between neighbours: {"ab", "cde"} gives 1 + 2 + 3 = 6.
    // An empty list starts at 0, because size() - 1 would wrap round to a huge unsigned number and
    // be refused.
    for (const auto& v : values) {
        bytes += v.size();
    }
    if (!AcceptWrite(key, bytes)) {
        return false;
    }
    Store().SetStringArray(key, values);
    return true;
}

bool ScriptLocalStorage::SetBool(std::string_view key, bool value)
{
    if (!AcceptWrite(key, kNumberBytes)) {
        return false;
    }
    Store().SetBool(key, value);
    return true;
}

// True says that the change was allowed and passed on. The new number is not returned, so a script
// has to read it back.
bool ScriptLocalStorage::Increment(std::string_view key)
{
    if (!AcceptWrite(key, kNumberBytes)) {
        return false;
    }
    Store().Increment(key);
    return true;
}

bool ScriptLocalStorage::Decrement(std::string_view key)
{
    if (!AcceptWrite(key, kNumberBytes)) {
        return false;
    }
    Store().Decrement(key);
    return true;
}

// Deleting counts as a write, so the key must be a writable one; with a size of 0 the length test
// cannot fail. The answer is true even if there was nothing under the key.
bool ScriptLocalStorage::DeleteKey(std::string_view key)
{
    if (!AcceptWrite(key, 0)) {
        return false;
    }
    Store().DeleteKey(key);
    return true;
}

void ScriptLocalStorage::Save() { Store().Save(); }

// The names bound here are the ones scripts call, so renaming one breaks existing scripts. Writing
// methods must be bound to this class's own setters, since the store's would bypass AcceptWrite.
void ScriptLocalStorage::RegisterScriptType()
{
    // The store's wipes and re-initialisation are not here at all.
    using S = ScriptLocalStorage;
    Engine::Lua::LuaClass<S>("LocalStorage")
        .Method("GetInt", &S::GetInt)
        .Method("GetLong", &S::GetLong)
        .Method("GetFloat", &S::GetFloat)
        .Method("GetString", &S::GetString)
        .Method("GetStringArray", &S::GetStringArray)
        .Method("GetBool", &S::GetBool)
        .Method("GetIntOrDefault", &S::GetIntOrDefault)
        .Method("GetLongOrDefault", &S::GetLongOrDefault)
        .Method("GetFloatOrDefault", &S::GetFloatOrDefault)
        .Method("GetStringOrDefault", &S::GetStringOrDefault)
        .Method("GetBoolOrDefault", &S::GetBoolOrDefault)
        .Method("HasKey", &S::HasKey)
        .Method("GetSerializedDataJSON", &S::GetSerializedDataJSON)
        .Method("SetInt", &S::SetInt)
        .Method("SetLong", &S::SetLong)
        .Method("SetFloat", &S::SetFloat)
        .Method("SetString", &S::SetString)
        .Method("SetStringArray", &S::SetStringArray)
        .Method("SetBool", &S::SetBool)
        .Method("Increment", &S::Increment)
        .Method("Decrement", &S::Decrement)
        .Method("DeleteKey", &S::DeleteKey)
        .Method("Save", &S::Save);
}
