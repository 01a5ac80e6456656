#include "framework/storage/JSONLocalStorage.h"

#include "framework/util/InvariantText.h"

#include "platform/engine/Debug.h"

#include <limits>

namespace {

using Engine::Json;
using Orvel::Checked;
using Orvel::ValueError;
namespace Text = Orvel::InvariantText;

template <class T>
Checked<T> FromInteger(std::int64_t v)
{
    if (v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max()) {
        return Checked<T>::Fail(ValueError::Overflow);
    }
    return Checked<T>::Of(static_cast<T>(v));
}

Checked<std::int32_t> ToInt32(const Json& v)
{
    using R = Checked<std::int32_t>;
    switch (v.type()) {
    case Json::value_t::null:
        return R::Of(0);
    case Json::value_t::boolean:
        return R::Of(v.get<bool>() ? 1 : 0);
    case Json::value_t::number_integer:
        return FromInteger<std::int32_t>(v.get<std::int64_t>());
    case Json::value_t::number_unsigned:
        return v.get<std::uint64_t>() > 0x7fffffffu ? R::Fail(ValueError::Overflow)
                                                   : R::Of(static_cast<std::int32_t>(v.get<std::uint64_t>()));
    case Json::value_t::number_float:
        return Text::RoundToInt32(v.get<double>());
    case Json::value_t::string:
        return Text::ParseInt32(v.get_ref<const std::string&>());
    default:
        return R::Fail(ValueError::Type);
    }
}

Checked<std::int64_t> ToInt64(const Json& v)
{
    using R = Checked<std::int64_t>;
    switch (v.type()) {
    case Json::value_t::null:
        return R::Of(0);
    case Json::value_t::boolean:
        return R::Of(v.get<bool>() ? 1 : 0);
    case Json::value_t::number_integer:
        return R::Of(v.get<std::int64_t>());
    case Json::value_t::number_unsigned:
        return v.get<std::uint64_t>() > 0x7fffffffffffffffu ? R::Fail(ValueError::Overflow)
                                                            : R::Of(static_cast<std::int64_t>(v.get<std::uint64_t>()));
    case Json::value_t::number_float:
        return Text::RoundToInt64(v.get<double>());
    case Json::value_t::string:
        return Text::ParseInt64(v.get_ref<const std::string&>());
    default:
        return R::Fail(ValueError::Type);
    }
}

Checked<float> ToSingle(const Json& v)
{
    using R = Checked<float>;
    switch (v.type()) {
    case Json::value_t::null:
        return R::Of(0.0f);
    case Json::value_t::boolean:
        return R::Of(v.get<bool>() ? 1.0f : 0.0f);
    case Json::value_t::number_integer:
        return R::Of(static_cast<float>(v.get<std::int64_t>()));
    case Json::value_t::number_unsigned:
        return R::Of(static_cast<float>(v.get<std::uint64_t>()));
    case Json::value_t::number_float:
        return R::Of(static_cast<float>(v.get<double>()));
    case Json::value_t::string:
        return Text::ParseSingle(v.get_ref<const std::string&>());
    default:
        return R::Fail(ValueError::Type);
    }
}

}  // namespace

JSONLocalStorage::JSONLocalStorage(std::filesystem::path filePath, std::shared_ptr<SaveFileIO> io)
    : JSONLocalStorage(std::move(filePath), std::move(io), true)
{
}

JSONLocalStorage::JSONLocalStorage(std::filesystem::path filePath, std::shared_ptr<SaveFileIO> io, bool initialize)
    : filePath_(std::move(filePath)), io_(io ? std::move(io) : SaveFileIO::Default())
{
    if (initialize) {
        Initialize();
    }
}

std::filesystem::path JSONLocalStorage::BackupPath() const
{
    auto p = filePath_;
    p += ".bak";
    return p;
}

const Json* JSONLocalStorage::Find(std::string_view key) const
{
    const auto it = data_.find(key);
    return it == data_.end() ? nullptr : &*it;
}

void JSONLocalStorage::Put(std::string_view key, Json value)
{
    data_[std::string(key)] = std::move(value);
    fileCurrent_ = false;
}

bool JSONLocalStorage::Holds(std::string_view key, const Json& value) const
{
    const Json* stored = fileCurrent_ ? Find(key) : nullptr;
    return stored && *stored == value;
}

bool JSONLocalStorage::Erase(std::string_view key)
{
    const auto it = data_.find(key);
    if (it == data_.end()) {
        return false;
    }
    data_.erase(it);
    fileCurrent_ = false;
    return true;
}

Checked<std::int32_t> JSONLocalStorage::TryGetInt(std::string_view key) const
{
    std::lock_guard lock(lock_);
    const Json* v = Find(key);
    return v ? ToInt32(*v) : Checked<std::int32_t>::Of(DEFAULT_INT);
}

Checked<std::int64_t> JSONLocalStorage::TryGetLong(std::string_view key) const
{
    std::lock_guard lock(lock_);
    const Json* v = Find(key);
    return v ? ToInt64(*v) : Checked<std::int64_t>::Of(DEFAULT_LONG);
}

Checked<float> JSONLocalStorage::TryGetFloat(std::string_view key) const
{
    std::lock_guard lock(lock_);
    const Json* v = Find(key);
    return v ? ToSingle(*v) : Checked<float>::Of(DEFAULT_FLOAT);
}

std::optional<std::string> JSONLocalStorage::GetString(std::string_view key) const
{
    std::lock_guard lock(lock_);
    const Json* v = Find(key);
    if (!v || v->is_null()) {
        return std::nullopt;
    }
    return Text::FromJson(*v);
}

bool JSONLocalStorage::HasKey(std::string_view key) const
{
    std::lock_guard lock(lock_);
    return Find(key) != nullptr;
}

std::optional<Json> JSONLocalStorage::Get(std::string_view key) const
{
    std::lock_guard lock(lock_);
    const Json* v = Find(key);
    return v ? std::optional<Json>(*v) : std::nullopt;
}

void JSONLocalStorage::Set(std::string_view key, Json value)
{
    std::lock_guard lock(lock_);
    if (Holds(key, value)) {
        return;
    }
    Put(key, std::move(value));
    Save();
}

void JSONLocalStorage::SetInt(std::string_view key, std::int32_t value) { Set(key, Json(value)); }
void JSONLocalStorage::SetLong(std::string_view key, std::int64_t value) { Set(key, Json(value)); }
void JSONLocalStorage::SetFloat(std::string_view key, float value) { Set(key, Json(Text::WidenFloat(value))); }
void JSONLocalStorage::SetString(std::string_view key, std::string_view value) { Set(key, Json(std::string(value))); }

void JSONLocalStorage::Increment(std::string_view key)
{
    std::lock_guard lock(lock_);
    LocalStorage::Increment(key);
}

void JSONLocalStorage::Decrement(std::string_view key)
{
    std::lock_guard lock(lock_);
    LocalStorage::Decrement(key);
}

std::optional<Json> JSONLocalStorage::ReadDocument(const std::filesystem::path& path, bool& existed, bool& readable)
{
    existed = io_->Exists(path);
    readable = false;
    if (!existed) {
        return std::nullopt;
    }
    std::string error;
    auto text = io_->Read(path, error);
    if (!text) {
        Engine::Debug::LogError("[JSONLocalStorage] Error in ReadDataFromFile - " + error);
        return std::nullopt;
    }
    if (text->empty()) {
        return std::nullopt;  // a save is never empty: this one was cut short
    }
    auto doc = Deserialize(text);
    readable = doc.has_value();
    return doc;
}

JSONLocalStorage::ReadOutcome JSONLocalStorage::ReadDataFromFile()
{
    bool existed = false;
    bool readable = false;
    auto doc = ReadDocument(filePath_, existed, readable);
    if (!existed) {
        return ReadOutcome::Missing;
    }
    if (!readable) {
        return ReadOutcome::Unreadable;
    }
    data_ = std::move(*doc);
    return ReadOutcome::Loaded;
}

void JSONLocalStorage::Initialize()
{
    std::lock_guard lock(lock_);
    data_ = Json::object();
    fileCurrent_ = false;
    switch (ReadDataFromFile()) {
    case ReadOutcome::Loaded:
        fileTrusted_ = true;
        return;
    case ReadOutcome::Missing:
        fileTrusted_ = true;  // nothing there to protect
        return;
    case ReadOutcome::Unreadable:
        break;
    }
    // A torn save must not look like a first run: the player would lose
    // everything. The file stays untrusted so the next write does not rotate
    // it over the good backup.
    fileTrusted_ = false;
    bool existed = false;
    bool readable = false;
    auto backup = ReadDocument(BackupPath(), existed, readable);
    if (readable) {
        data_ = std::move(*backup);
        fileCurrent_ = false;
        Engine::Debug::LogError("[JSONLocalStorage] the save file could not be read; restored the backup");
        // Put the good copy back on disk now, so the torn file doesn't wait for
        // the next change to be replaced.
        WriteDataToFile();
    } else {
        Engine::Debug::LogError("[JSONLocalStorage] the save file could not be read and there is no usable backup");
    }
}

std::optional<Json> JSONLocalStorage::Deserialize(const std::optional<std::string>& text) const
{
    if (!text || text->empty()) {
        return Json::object();
    }
    auto parsed = Engine::JsonIO::Parse(*text);
    if (!parsed || !parsed.value->is_object()) {
        return std::nullopt;
    }
    return std::move(parsed.value);
}

std::string JSONLocalStorage::Serialize(const Json& document) const { return Engine::JsonIO::Dump(document); }

bool JSONLocalStorage::WriteDataToFile()
{
    std::lock_guard lock(lock_);
    const std::string text = Serialize(data_);
    auto tmp = filePath_;
    tmp += ".tmp";
    if (const auto ec = io_->WriteDurably(tmp, text)) {
        Engine::Debug::LogError("[JSONLocalStorage] Error in WriteDataToFile - " + ec.message());
        io_->Remove(tmp);
        return false;
    }
    if (fileTrusted_ && io_->Exists(filePath_)) {
        if (const auto ec = io_->KeepCopy(filePath_, BackupPath())) {
            Engine::Debug::LogWarning("[JSONLocalStorage] could not keep the previous save as a backup - " +
                                      ec.message());
        }
    }
    if (const auto ec = io_->Rename(tmp, filePath_)) {
        Engine::Debug::LogError("[JSONLocalStorage] Error in WriteDataToFile - " + ec.message());
        io_->Remove(tmp);
        return false;
    }
    fileTrusted_ = true;
    return true;
}

void JSONLocalStorage::Save()
{
    std::lock_guard lock(lock_);
    fileCurrent_ = WriteDataToFile();
}

void JSONLocalStorage::SaveWithHash() { Save(); }

void JSONLocalStorage::DeleteFiles()
{
    std::error_code ec;
    const auto path = filePath_.parent_path() / "someFileName";
    if (std::filesystem::exists(path, ec)) {
        Engine::Debug::Log("deleting opponents file ");
        std::filesystem::remove(path, ec);
    }
}

bool JSONLocalStorage::ValidateStorage() { return true; }

void JSONLocalStorage::DeleteKey(std::string_view key)
{
    std::lock_guard lock(lock_);
    if (Erase(key)) {
        Save();
    }
}

void JSONLocalStorage::DeleteAll()
{
    std::lock_guard lock(lock_);
    data_ = Json::object();
    Save();
    DeleteFiles();
}

Json JSONLocalStorage::GetSerializedData() const
{
    std::lock_guard lock(lock_);
    return data_;
}

Json JSONLocalStorage::GetSerializedDataForHash() const { return GetSerializedData(); }
