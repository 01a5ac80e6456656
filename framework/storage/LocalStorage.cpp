/*
 * Creates and destroys the process-wide store, and builds the convenience getters, setters, import
 * and export of the base class on the few operations a concrete store provides. Composed writes
 * end in SetInt, SetFloat or SetString, so a list is stored as one comma-joined text and a flag as
 * 1 or 0. Instance, ResetInstance and SetWriterThreadForInstance share one pointer, one lock and
 * one flag. The flag is read when the store is created, so setting it later has no effect until a
 * reset.
 */
#include "framework/storage/LocalStorage.h"

#include "framework/storage/LocalStorageKeys.h"
#include "framework/storage/ROTSecuredLocalStorage.h"
#include "framework/storage/StorageSettings.h"
#include "framework/util/InvariantText.h"

#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>

namespace {

using Engine::Json;
namespace Text = Orvel::InvariantText;

std::mutex& InstanceLock()
{
    static std::mutex m;
    return m;
}

std::atomic<LocalStorage*>& InstancePtr()
{
    static std::atomic<LocalStorage*> p{nullptr};
    return p;
}

std::atomic<bool>& WriterForInstance()
{
    static std::atomic<bool> on{false};
    return on;
}

void AppendQuoted(std::string_view text, std::string& out)
{
    // The keys and values are the player's own texts: escaped so that the
    // export stays JSON whatever they hold.
    out += Engine::JsonIO::Dump(Json(std::string(text)));
}

}  // namespace

// Double-checked creation: the first load serves later calls without locking. Its acquire pairs
// with the release store below, so a thread that sees the pointer also sees the finished object.
// The store's constructor must not call Instance, because it runs under the non-recursive lock.
LocalStorage& LocalStorage::Instance()
{
    if (LocalStorage* p = InstancePtr().load(std::memory_order_acquire)) {
        return *p;
    }
    std::lock_guard lock(InstanceLock());
    // Another thread may have created the store while this one waited for the lock; without this
    // second look there could be two stores on one file.
    if (LocalStorage* p = InstancePtr().load()) {
        return *p;
    }
    auto* created = new ROTSecuredLocalStorage(Engine::Application::persistentDataPath() /
                                               std::string(StorageSettings::kSaveFileName));
    if (WriterForInstance().load()) {
        created->UseWriterThread(true);
    }
    InstancePtr().store(created, std::memory_order_release);
    return *created;
}

void LocalStorage::SetWriterThreadForInstance(bool on) { WriterForInstance().store(on); }

LocalStorage::Batch::Batch(LocalStorage& store) : store_(store) { store_.BeginBatch(); }

LocalStorage::Batch::~Batch() { store_.EndBatch(); }

void LocalStorage::ResetInstance()
{
    std::lock_guard lock(InstanceLock());
    // The pointer is cleared first and the lock is held until the delete ends, so a concurrent
    // Instance opens the file after the old store is gone.
    delete InstancePtr().exchange(nullptr);
}

void LocalStorage::ReportFailure(std::string_view getter, std::string_view key, Orvel::ValueError error) const
{
    Engine::Debug::LogError("[JSONLocalStorage] " + std::string(getter) + "(\"" + std::string(key) + "\") - " +
                            std::string(Orvel::ToText(error)));
}

std::int32_t LocalStorage::GetInt(std::string_view key) const
{
    const auto r = TryGetInt(key);
    if (!r) {
        ReportFailure("GetInt", key, r.error);
    }
    return r.value;
}

std::int64_t LocalStorage::GetLong(std::string_view key) const
{
    const auto r = TryGetLong(key);
    if (!r) {
        ReportFailure("GetLong", key, r.error);
    }
    return r.value;
}

float LocalStorage::GetFloat(std::string_view key) const
{
    const auto r = TryGetFloat(key);
    if (!r) {
        ReportFailure("GetFloat", key, r.error);
    }
    return r.value;
}

// Empty parts are kept: "a,,b" gives "a", "" and "b", and "a," gives "a" and "".
std::optional<std::vector<std::string>> LocalStorage::GetStringArray(std::string_view key) const
{
    const auto text = GetString(key);
    if (!text || text->empty()) {
        return std::nullopt;
    }
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text->find(SEPARATOR, start);
        parts.push_back(text->substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) {
            break;
        }
        start = comma + 1;
    }
    return parts;
}

// A stored 1 is true and other numbers are false, so 2 reads as false.
bool LocalStorage::GetBool(std::string_view key) const { return GetInt(key) == 1; }

std::int32_t LocalStorage::GetIntOrDefault(std::string_view key) const { return HasKey(key) ? GetInt(key) : 0; }

std::int64_t LocalStorage::GetLongOrDefault(std::string_view key) const { return HasKey(key) ? GetLong(key) : 0; }

float LocalStorage::GetFloatOrDefault(std::string_view key, float defValue) const
{
    return HasKey(key) ? GetFloat(key) : defValue;
}

std::string LocalStorage::GetStringOrDefault(std::string_view key) const
{
    return HasKey(key) ? GetString(key).value_or(std::string()) : std::string();
}

bool LocalStorage::GetBoolOrDefault(std::string_view key) const { return HasKey(key) && GetInt(key) == 1; }

// The separator is not escaped, so a value must not contain a comma: "a,b" reads back as two
// parts. An empty list and a list of one empty text both store "" and read back as nothing.
void LocalStorage::SetStringArray(std::string_view key, const std::vector<std::string>& values)
{
    std::string joined;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) {
            joined += SEPARATOR;
        }
        joined += values[i];
    }
    SetString(key, joined);
}

void LocalStorage::SetBool(std::string_view key, bool value) { SetInt(key, value ? 1 : 0); }

// The sum is unsigned because signed overflow is undefined: 2147483647 wraps to -2147483648. A
// missing key counts as 0 and becomes 1.
void LocalStorage::Increment(std::string_view key)
{
    SetInt(key, static_cast<std::int32_t>(static_cast<std::uint32_t>(GetIntOrDefault(key)) + 1u));
}

void LocalStorage::Decrement(std::string_view key)
{
    SetInt(key, static_cast<std::int32_t>(static_cast<std::uint32_t>(GetIntOrDefault(key)) - 1u));
}

bool LocalStorage::DeserializeData(const Engine::Json& map)
{
    if (!map.is_object()) {
        return true;
    }
    for (const auto& [key, value] : map.items()) {
        const auto& skip = LocalStorageKeys::MIGRATION_KEYS_TO_IGNORE;
        if (std::find(skip.begin(), skip.end(), key) != skip.end()) {
            continue;
        }
        // Working from the text form makes the number 5 and the text "5" both end as the integer
        // 5. The integer parse comes first, since "5" would pass as a float too.
        const std::string text = Text::FromJson(value);
        if (const auto i = Text::ParseInt32(text)) {
            SetInt(key, i.value);
        } else if (const auto f = Text::ParseSingle(text)) {
            SetFloat(key, f.value);
        } else if (const auto d = Text::ParseDouble(text)) {
            SetFloat(key, static_cast<float>(d.value));
        } else {
            SetString(key, text);
        }
    }
    return true;
}

std::string LocalStorage::GetSerializedDataJSON() const { return GetSerializedDataJSON(GetSerializedData()); }

std::string LocalStorage::GetSerializeDataForHashJSON() const
{
    return GetSerializedDataJSON(GetSerializedDataForHash());
}

std::string LocalStorage::GetSerializedDataJSON(const Engine::Json& map)
{
    std::string out = "{ ";
    bool first = true;
    if (map.is_object()) {
        for (const auto& [key, value] : map.items()) {
            if (!first) {
                out += ", ";
            }
            first = false;
            AppendQuoted(key, out);
            out += ':';
            // A float that is not finite has no JSON number form, so it falls through to the
            // quoted branch.
            const bool finiteFloat = value.is_number_float() && std::isfinite(value.get<double>());
            if (value.is_number_integer() || finiteFloat) {
                out += Text::FromJson(value);
            } else {
                AppendQuoted(Text::FromJson(value), out);
            }
        }
    }
    out += " }";
    return out;
}
