/*
 * Reads and writes a key-value JSON document in memory and keeps its file, a backup and a checksum
 * file in step with it. Initialize fills data_ through ReadDataFromFile, which judges the save and
 * falls back on the backup. Setters go through Set, which skips values already on file, refuses
 * oversized ones, then calls Put and Save. Without a writer thread, Save runs WriteDataToFile and
 * ReplaceFile before returning; with one, Commit serializes the document under lock_ and
 * WriterLoop does the file work from its own string. Both routes end in ReplaceFile under
 * fileLock_, and its outcome feeds the health state and the retry pause.
 */
#include "framework/storage/JSONLocalStorage.h"

#include "framework/storage/LocalStorageKeys.h"
#include "framework/util/InvariantText.h"

#include "platform/engine/Debug.h"
#include "platform/json/JsonSize.h"

#include <algorithm>
#include <ctime>
#include <limits>

namespace {

using Engine::Json;
using Orvel::Checked;
using Orvel::ValueError;
namespace Text = Orvel::InvariantText;

// Checks the range before narrowing, so a value that does not fit is an error and never wraps: for
// std::int32_t, 2147483647 passes and 2147483648 gives Overflow.
template <class T>
Checked<T> FromInteger(std::int64_t v)
{
    if (v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max()) {
        return Checked<T>::Fail(ValueError::Overflow);
    }
    return Checked<T>::Of(static_cast<T>(v));
}

// Converts by the stored JSON type, not by the type that was set. Null reads as 0 and booleans as
// 0 or 1; an array or object gives a Type error. CheckDocument also uses this to decide whether a
// loaded save is usable.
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
    // The JSON library parses non-negative integers as unsigned, so a 5 stored as signed by SetInt
    // can come back through this case after a reload. The comparison is made on the full 64 bits,
    // before the cast.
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
    // The upper half of the unsigned range has no signed counterpart: 9223372036854775807 passes,
    // one more gives Overflow.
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

// Integers are accepted even when a float cannot hold them exactly: 16777217 reads back as
// 16777216, since a float keeps 24 significant bits.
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

using Clock = std::chrono::steady_clock;

constexpr std::string_view kTag = "[JSONLocalStorage] ";
// Long enough for a slow card, short enough that quitting never hangs.
constexpr std::chrono::seconds kCloseFlush{5};
// With kMaxSaveBytes at 4 MiB this needs a reader limit of at least 8 MiB; raising the store's
// limit alone can stop the build here.
static_assert(JSONLocalStorage::kMaxSaveBytes * 2 <= Engine::JsonLimits{}.maxBytes,
              "the store must refuse well before the reader would");

// Room for a digest that a write of an important key adds after the check.
constexpr std::size_t kDigestReserve = 64;

// The 2 is for the colon and the comma. The last member has no comma, so in compact JSON the sum
// errs one byte on the high side.
std::size_t MemberSize(std::string_view key, const Json& value)
{
    return Engine::JsonIO::DumpedSize(key) + Engine::JsonIO::DumpedSize(value) + 2;
}

// Starts at 2 for the braces, so an empty document counts 2, the same as the initial
// sizeEstimate_. It walks every member, so it runs only when the whole document is replaced; Put
// and Erase adjust the estimate by one member instead.
std::size_t EstimateSize(const Json& document)
{
    std::size_t size = 2;
    for (const auto& [key, value] : document.items()) {
        size += MemberSize(key, value);
    }
    return size;
}

// Checks the form only: the digest is not compared with the document here. An upper-case A already
// fails.
bool IsDigestText(const Json& v)
{
    if (!v.is_string()) {
        return false;
    }
    const auto& s = v.get_ref<const std::string&>();
    return s.size() == 40 && s.find_first_not_of("0123456789abcdef") == std::string::npos;
}

// Appends to the whole file name and does not replace the extension: save.json with .bak becomes
// save.json.bak, in the same folder.
std::filesystem::path WithSuffix(const std::filesystem::path& path, std::string_view suffix)
{
    auto p = path;
    p += std::string(suffix);
    return p;
}

}  // namespace

// While this constructor runs, virtual calls reach this class's own versions, so loading here uses
// the plain Deserialize and CheckDocument. A subclass that overrides them needs the protected
// constructor.
JSONLocalStorage::JSONLocalStorage(std::filesystem::path filePath, std::shared_ptr<SaveFileIO> io)
    : JSONLocalStorage(std::move(filePath), std::move(io), true)
{
}

// A null io falls back to the default file access, so io_ is then taken from
// SaveFileIO::Default(). With initialize false nothing is loaded until the subclass calls
// Initialize.
JSONLocalStorage::JSONLocalStorage(std::filesystem::path filePath, std::shared_ptr<SaveFileIO> io, bool initialize)
    : filePath_(std::move(filePath)), io_(io ? std::move(io) : SaveFileIO::Default())
{
    if (initialize) {
        Initialize();
    }
}

JSONLocalStorage::~JSONLocalStorage() { Close(); }

void JSONLocalStorage::Close()
{
    // Only the first call does the work. A subclass destructor calls Close and the base destructor
    // calls it again, when the subclass's Serialize no longer exists.
    if (closed_.exchange(true)) {
        return;
    }
    // StopWriter does its own flush and logging. In the other branch a failure with writesLocked_
    // set stays quiet, because StopWriting has already reported why nothing is saved.
    if (writer_.joinable()) {
        StopWriter();
    } else if (!Flush(kCloseFlush) && !writesLocked_) {
        Engine::Debug::LogError(std::string(kTag) + "the last changes could not be saved before closing");
    }
}

std::filesystem::path JSONLocalStorage::BackupPath() const { return WithSuffix(filePath_, ".bak"); }

std::filesystem::path JSONLocalStorage::ChecksumPath() const { return WithSuffix(filePath_, ".sum"); }

// The pointer leads into data_ itself, so it may be used only while lock_ is held and before the
// member is erased or the document replaced.
const Json* JSONLocalStorage::Find(std::string_view key) const
{
    const auto it = data_.find(key);
    return it == data_.end() ? nullptr : &*it;
}

// The old member is measured before it is overwritten and the new value before it is moved from.
// The std::min keeps the unsigned estimate from wrapping below zero.
void JSONLocalStorage::Put(std::string_view key, Json value)
{
    if (const Json* old = Find(key)) {
        sizeEstimate_ -= std::min(sizeEstimate_, MemberSize(key, *old));
    }
    sizeEstimate_ += MemberSize(key, value);
    data_[std::string(key)] = std::move(value);
    fileCurrent_ = false;
}

// Works out the size as if the value had replaced the old one. With an estimate of 1000, a new
// member of 30 and an old one of 20, it compares 1000 + 30 + 64 - 20 = 1074 with sizeLimit_; a
// size equal to the limit still fits.
bool JSONLocalStorage::Fits(std::string_view key, const Json& value) const
{
    std::size_t size = sizeEstimate_ + MemberSize(key, value) + kDigestReserve;
    if (const Json* old = Find(key)) {
        size -= std::min(size, MemberSize(key, *old));
    }
    if (size <= sizeLimit_) {
        return true;
    }
    Engine::Debug::LogError(std::string(kTag) + "refused to store \"" + std::string(key) +
                            "\": the save would grow to about " + std::to_string(size) + " bytes, over its limit of " +
                            std::to_string(sizeLimit_));
    return false;
}

bool JSONLocalStorage::Holds(std::string_view key, const Json& value) const
{
    // While fileCurrent_ is false even an equal value counts as not held, so setting it again
    // after a failed write leads to another attempt. Numbers compare by value, so a signed 5
    // matches a 5 that was reloaded as unsigned.
    const Json* stored = fileCurrent_ ? Find(key) : nullptr;
    return stored && *stored == value;
}

// False means there was nothing to remove, which lets DeleteKey skip the write.
bool JSONLocalStorage::Erase(std::string_view key)
{
    const auto it = data_.find(key);
    if (it == data_.end()) {
        return false;
    }
    sizeEstimate_ -= std::min(sizeEstimate_, MemberSize(key, *it));
    data_.erase(it);
    fileCurrent_ = false;
    return true;
}

// A missing key is a success carrying DEFAULT_INT, not an error. Errors are left for a value that
// is present but does not convert, so callers can tell the two apart.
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

// A missing key and a stored null both give nothing, although HasKey is true for the null. Other
// types are returned as text.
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

// Returns a copy, so the caller can use it after the lock is released. A stored null comes back as
// a null value, not as nothing.
std::optional<Json> JSONLocalStorage::Get(std::string_view key) const
{
    std::lock_guard lock(lock_);
    const Json* v = Find(key);
    return v ? std::optional<Json>(*v) : std::nullopt;
}

// Holds comes first, so a value already in place is neither measured nor written. A refused value
// leaves the old one standing, and the caller learns of it only through the log. The lock covers
// check, change and save as one step.
void JSONLocalStorage::Set(std::string_view key, Json value)
{
    std::lock_guard lock(lock_);
    if (Holds(key, value) || !Fits(key, value)) {
        return;
    }
    Put(key, std::move(value));
    Save();
}

void JSONLocalStorage::SetInt(std::string_view key, std::int32_t value) { Set(key, Json(value)); }
void JSONLocalStorage::SetLong(std::string_view key, std::int64_t value) { Set(key, Json(value)); }
void JSONLocalStorage::SetFloat(std::string_view key, float value) { Set(key, Json(Text::WidenFloat(value))); }
void JSONLocalStorage::SetString(std::string_view key, std::string_view value) { Set(key, Json(std::string(value))); }

// Holding the lock around the base class's step keeps another thread from changing the value
// midway. The mutex is recursive, so accessors called inside can take it again.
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

// ---- Loading -------------------------------------------------------------

JSONLocalStorage::LoadedFile JSONLocalStorage::LoadFile(const std::filesystem::path& path) const
{
    using Kind = LoadedFile::Kind;
    LoadedFile f;
    if (!io_->Exists(path)) {
        return f;
    }
    std::string error;
    const auto text = io_->Read(path, error);
    // A file that exists but cannot be read is kept apart from a bad one: its contents are
    // unknown, so ReadDataFromFile stops writing and does not move it aside.
    if (!text) {
        f.kind = Kind::Unreadable;
        f.reason = error;
        return f;
    }
    // Bad is set in advance, so every early return below reports it; only a document that passes
    // CheckDocument is raised to Good.
    f.kind = Kind::Bad;
    // Taken over the raw bytes before parsing, because the checksum file vouches for bytes and not
    // for the parsed document.
    f.sum = SaveChecksum::Of(*text);
    // Deserialize would turn empty text into a new empty document, so a truncated file has to be
    // caught before it gets there.
    if (text->empty()) {
        f.reason = "it is empty";  // a save is never empty: this one was cut short
        return f;
    }
    auto doc = Deserialize(text);
    if (!doc) {
        f.reason = "it is not a JSON object";
        return f;
    }
    f.reason = CheckDocument(*doc, f.resigned);
    if (f.reason.empty()) {
        f.kind = Kind::Good;
        f.document = std::move(*doc);
    }
    return f;
}

// Returns the first reason found, or an empty string when the document passes. This version
// changes nothing and never sets the resigned flag; that is left to overrides.
std::string JSONLocalStorage::CheckDocument(Json& document, bool& /*resigned*/) const
{
    for (const auto& [key, value] : document.items()) {
        if (!value.is_number() && !value.is_string()) {
            return "\"" + key + "\" holds a " + value.type_name() + ", which the store never writes";
        }
    }
    // The digest is optional: a document without one passes.
    if (const auto it = document.find(std::string(LocalStorageKeys::HASH_KEY));
        it != document.end() && !IsDigestText(*it)) {
        return "its digest is not 40 lower-case hexadecimal characters";
    }
    // The profile reads these as integers; a save where they are not would
    // show the player a wallet of zero.
    for (std::string_view key : {LocalStorageKeys::TROPHIES_KEY, LocalStorageKeys::COINS_KEY,
                                 LocalStorageKeys::XP_KEY, LocalStorageKeys::LOCAL_STORAGE_UPGRADE_KEY}) {
        const auto it = document.find(std::string(key));
        // A missing key passes, and so does a string that ToInt32 can parse. A number such as
        // 3000000000 fails, being beyond 32 bits.
        if (it != document.end() && !ToInt32(*it)) {
            return "\"" + std::string(key) + "\" is not an integer";
        }
    }
    return {};
}

// The name carries the time in seconds, and a counter when that name is taken:
// save.json.bad-1700000000, then save.json.bad-1700000000-2. False means the bad file still stands
// under its old name, and callers must then stop writing so that it is not replaced.
bool JSONLocalStorage::SetAside(const std::filesystem::path& path, std::string_view what, std::string_view reason)
{
    const auto stamp = std::to_string(static_cast<long long>(std::time(nullptr)));
    auto aside = WithSuffix(path, ".bad-" + stamp);
    for (int n = 2; io_->Exists(aside); ++n) {
        aside = WithSuffix(path, ".bad-" + stamp + "-" + std::to_string(n));
    }
    if (const auto ec = io_->Rename(path, aside)) {
        Engine::Debug::LogError(std::string(kTag) + "the " + std::string(what) + " is bad (" + std::string(reason) +
                                ") and could not be set aside - " + ec.message());
        return false;
    }
    io_->SyncFolder(path.parent_path());
    Engine::Debug::LogError(std::string(kTag) + "the " + std::string(what) + " is bad (" + std::string(reason) +
                            "); set aside as " + aside.filename().string());
    return true;
}

std::optional<SaveChecksum> JSONLocalStorage::LoadChecksum() const
{
    const auto path = ChecksumPath();
    if (!io_->Exists(path)) {
        return std::nullopt;  // a save from before the checksum, or none yet
    }
    std::string error;
    const auto text = io_->Read(path, error);
    auto checksum = text ? SaveChecksum::Parse(*text) : std::nullopt;
    if (!checksum) {
        Engine::Debug::LogWarning(std::string(kTag) + "the checksum file " +
                                  (text ? std::string("is damaged") : "cannot be read - " + error) +
                                  "; the save is judged by its digest alone");
    }
    return checksum;
}

// Works in two stages: judge the save, then, only if it is missing or was set aside, judge the
// backup. It fills data_ and the stored checksums directly, and Initialize counts the size
// afterwards.
JSONLocalStorage::ReadOutcome JSONLocalStorage::ReadDataFromFile()
{
    using Kind = LoadedFile::Kind;
    const auto checksum = LoadChecksum();
    // With no usable checksum everything counts as vouched for, so the checksum can only ever add
    // doubt to a document that already passed its own checks.
    const auto vouched = [&](const LoadedFile& f) { return !checksum || checksum->Vouches(f.sum); };
    auto save = LoadFile(filePath_);
    std::optional<LoadedFile> backupRead;
    if (save.kind == Kind::Good && !vouched(save)) {
        // The digest passes but some byte it does not cover changed. Only a
        // backup the checksum does vouch for may take its place: when it
        // vouches for neither, the checksum file is the stale one.
        backupRead = LoadFile(BackupPath());
        // Marking the save Bad sends it through the same route as a torn one: it is set aside
        // below, and backupRead is reused without a second read.
        if (backupRead->kind == Kind::Good && vouched(*backupRead)) {
            save.kind = Kind::Bad;
            save.reason = "its bytes do not match their checksum";
        } else {
            Engine::Debug::LogWarning(std::string(kTag) +
                                      "the checksum file vouches for neither the save nor its backup; the save "
                                      "is kept on its digest");
        }
    }
    // Good and Unreadable return from inside the switch. Only a missing save, or a bad one already
    // moved aside, goes on to the backup.
    switch (save.kind) {
    case Kind::Good:
        data_ = std::move(save.document);
        fileCurrent_ = true;
        // Remembered so that the next WriteChecksum keeps vouching for this file while it is being
        // replaced.
        saveSum_ = save.sum;
        if (checksum) {
            // Kept vouched for while it stays the backup, so it can still
            // stand in should the save be damaged before the next rotation.
            if (!backupRead) {
                backupRead = LoadFile(BackupPath());
            }
            if (backupRead->kind == Kind::Good && checksum->Vouches(backupRead->sum)) {
                backupSum_ = backupRead->sum;
            }
        }
        // Calls ReplaceFile directly because Initialize already holds fileLock_. That mutex is not
        // recursive, so going through WriteDataToFile would lock it twice.
        if (save.resigned) {
            Engine::Debug::LogWarning(std::string(kTag) +
                                      "the device identifier is new; the save is kept and re-signed");
            fileCurrent_ = ReplaceFile(Serialize(data_));
        }
        return ReadOutcome::Loaded;
    case Kind::Unreadable:
        Engine::Debug::LogError(std::string(kTag) + "Error in ReadDataFromFile - " + save.reason);
        // Whatever is in there may be the only copy of the player's progress.
        StopWriting("the save file cannot be read - " + save.reason);
        // Writing is already stopped, so the backup only fills the memory. If it is not good
        // either, the document stays empty.
        if (auto backup = LoadFile(BackupPath()); backup.kind == Kind::Good) {
            data_ = std::move(backup.document);
            Engine::Debug::LogWarning(std::string(kTag) + "loaded the backup for reading only");
        }
        return ReadOutcome::Unreadable;
    case Kind::Bad:
        // If the rename failed, the bad file still has the save's name and the next write would
        // replace it, so writing stops and the backup is not tried.
        if (!SetAside(filePath_, "save file", save.reason)) {
            StopWriting("the bad save file could not be set aside");
            return ReadOutcome::Unreadable;
        }
        break;
    case Kind::Missing:
        break;
    }

    // A backup that passes its digest beats starting empty, vouched or not.
    auto backup = backupRead ? std::move(*backupRead) : LoadFile(BackupPath());
    switch (backup.kind) {
    case Kind::Good:
        // The save's name is free by now, so ReplaceFile finds nothing to rotate and the backup
        // just read stays as it is. backupSum_ is set first so that the new checksum file covers
        // it.
        data_ = std::move(backup.document);
        backupSum_ = backup.sum;
        Engine::Debug::LogWarning(std::string(kTag) + "the save file " +
                                  (save.kind == Kind::Missing ? "is missing" : "could not be used") +
                                  "; restored the backup");
        // Put the good copy back on disk now, so the save doesn't wait for the
        // next change to exist again.
        fileCurrent_ = ReplaceFile(Serialize(data_));
        return ReadOutcome::Restored;
    case Kind::Unreadable:
        Engine::Debug::LogError(std::string(kTag) + "Error in ReadDataFromFile - " + backup.reason);
        StopWriting("the backup cannot be read - " + backup.reason);
        return ReadOutcome::Unreadable;
    case Kind::Bad:
        if (!SetAside(BackupPath(), "backup", backup.reason)) {
            StopWriting("the bad backup could not be set aside");
            return ReadOutcome::Unreadable;
        }
        Engine::Debug::LogError(std::string(kTag) + "neither the save file nor its backup could be used; starting empty");
        return ReadOutcome::Unusable;
    case Kind::Missing:
        break;
    }
    // save.kind still tells a first run from a loss: Missing here means neither file existed,
    // while Bad means a save was set aside. Only Unusable raises the discarded notice in
    // Initialize.
    if (save.kind == Kind::Missing) {
        return ReadOutcome::Missing;  // a first run
    }
    Engine::Debug::LogError(std::string(kTag) + "the save file could not be used and there is no backup; starting empty");
    return ReadOutcome::Unusable;
}

// Takes the locks in their fixed order and holds fileLock_ throughout, so a write under way
// finishes first and no other starts before loading ends. The epoch goes up under that lock, which
// makes WriterLoop drop bytes it picked up earlier.
void JSONLocalStorage::Initialize()
{
    std::lock_guard lock(lock_);
    std::lock_guard files(fileLock_);
    ++epoch_;
    {
        // Bytes of the document being replaced must never reach the file.
        std::lock_guard queue(writerLock_);
        pending_.reset();
        // The dropped bytes will never be written, so their generation is counted as done;
        // otherwise a Flush waiting for it would sit out its whole timeout.
        writtenGen_ = handedGen_;
    }
    writerDone_.notify_all();
    {
        std::lock_guard health(healthLock_);
        health_ = {};
        healthNotice_ = false;
        retryAt_ = {};
    }
    // Clears the stop set by StopWriting, so loading again gives an unreadable file a fresh
    // chance. It must come before ReadDataFromFile, which may set it anew.
    writesLocked_ = false;
    fileTrusted_ = true;  // nothing there yet that a write could spoil
    saveSum_.clear();
    backupSum_.clear();
    data_ = Json::object();
    fileCurrent_ = true;
    // A failure here is only noted. Loading goes on, since a folder that refuses writes may still
    // hold a readable save. It follows the health reset, which would otherwise erase it.
    if (const auto ec = io_->CheckWritable(filePath_.parent_path())) {
        NoteWriteFailure("the save folder is not writable - " + ec.message());
    }
    discardedNotice_ = ReadDataFromFile() == ReadOutcome::Unusable;
    // Comes last because ReadDataFromFile replaces data_ without going through Put.
    sizeEstimate_ = EstimateSize(data_);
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

// ---- Writing -------------------------------------------------------------

bool JSONLocalStorage::ReplaceFile(std::string_view bytes)
{
    // Checked here as well as in the callers, since loading and the writer thread come here
    // directly.
    if (writesLocked_) {
        return false;
    }
    const auto tmp = WithSuffix(filePath_, ".tmp");
    // Every failure before the final rename ends here: the temporary file goes and the current
    // save keeps its name and bytes.
    const auto fail = [&](const std::string& reason) {
        io_->Remove(tmp);
        NoteWriteFailure(reason);
        return false;
    };
    if (const auto ec = io_->WriteDurably(tmp, bytes)) {
        return fail(ec.message());
    }
    // A disk that lies about a write must not cost the good save.
    std::string error;
    const auto back = io_->Read(tmp, error);
    if (!back) {
        return fail("the new save could not be read back - " + error);
    }
    if (*back != bytes) {
        return fail("the new save did not read back as written");
    }
    // Take a save A, a backup B and new bytes C. The checksum file now lists C, A and B; then A is
    // copied over B, then C is renamed over A. Whichever step is the last to finish, the files
    // present are on that list.
    const std::string newSum = SaveChecksum::Of(bytes);
    if (const auto ec = WriteChecksum(newSum)) {
        return fail("the checksum file could not be written - " + ec.message());
    }
    if (fileTrusted_ && io_->Exists(filePath_)) {
        // A backup that cannot be made costs only a warning and the new save still goes in.
        // backupSum_ then keeps describing the older backup.
        if (const auto ec = io_->KeepCopy(filePath_, BackupPath())) {
            Engine::Debug::LogWarning(std::string(kTag) + "could not keep the previous save as a backup - " +
                                      ec.message());
        } else {
            // The backup now holds the old save's bytes, so it takes over that checksum. This has
            // to happen before saveSum_ is set to the new one.
            backupSum_ = saveSum_;
        }
    }
    if (const auto ec = io_->Rename(tmp, filePath_)) {
        return fail(ec.message());
    }
    // From here the new file is in place, so the checksum and the write count move on even if the
    // folder flush below fails. That failure still returns false, so the bytes are written again
    // later.
    saveSum_ = newSum;
    fileTrusted_ = true;
    ++fileWrites_;
    // Until the folder is on the disk, a power cut can bring the old name back.
    if (const auto ec = io_->SyncFolder(filePath_.parent_path())) {
        NoteWriteFailure("the save folder could not be flushed - " + ec.message());
        return false;
    }
    NoteWriteSuccess();
    return true;
}

// The checksum file goes down whole (renamed in) before the save it vouches
// for, and keeps vouching for the save and backup it replaces. So wherever a
// crash stops the rest of ReplaceFile (the backup's rotation, the save's
// rename), the files on disk are ones it vouches for, and a save written
// whole is never taken for a damaged one. It never vouches for bytes read
// from the disk unjudged: only for what this store wrote or loaded.
std::error_code JSONLocalStorage::WriteChecksum(const std::string& newSaveSum)
{
    SaveChecksum checksum;
    checksum.Add(newSaveSum);
    checksum.Add(saveSum_);
    checksum.Add(backupSum_);
    const auto tmp = WithSuffix(ChecksumPath(), ".tmp");
    auto ec = io_->WriteDurably(tmp, checksum.Text());
    if (!ec) {
        ec = io_->Rename(tmp, ChecksumPath());
    }
    // The rename did not happen, so the previous checksum file still stands. ReplaceFile gives up
    // at this point, before it touches the backup or the save.
    if (ec) {
        io_->Remove(tmp);
        return ec;
    }
    // Its name must reach the disk before the save's new name does. A failure
    // here shows again at the flush after the save's rename, which reports it.
    io_->SyncFolder(filePath_.parent_path());
    return {};
}

// The retry time moves with every failure, also the ones not logged. With the default interval of
// 1000 ms, a failure at 10.0 s holds automatic attempts back until 11.0 s. The reason in health_
// stays that of the first failure in the row.
void JSONLocalStorage::NoteWriteFailure(const std::string& reason)
{
    std::lock_guard lock(healthLock_);
    retryAt_ = Clock::now() + retryInterval_;
    if (health_.state == SaveHealth::NotSaving) {
        return;  // told once; quiet until a write works again
    }
    Engine::Debug::LogError(std::string(kTag) + "Error in WriteDataToFile - " + reason);
    health_ = {SaveHealth::NotSaving, reason};
    healthNotice_ = true;
}

// Clears the retry pause and the health state but not healthNotice_, so a failure nobody has asked
// about yet is still announced after it has passed.
void JSONLocalStorage::NoteWriteSuccess()
{
    std::lock_guard lock(healthLock_);
    retryAt_ = {};
    if (health_.state == SaveHealth::NotSaving) {
        Engine::Debug::Log(std::string(kTag) + "the save is written again");
        health_ = {};
    }
}

// Unlike NoteWriteFailure this sets no retry time: writesLocked_ stays set until Initialize runs
// again.
void JSONLocalStorage::StopWriting(const std::string& reason)
{
    writesLocked_ = true;
    std::lock_guard lock(healthLock_);
    Engine::Debug::LogError(std::string(kTag) + "not saving: " + reason);
    health_ = {SaveHealth::NotSaving, reason};
    healthNotice_ = true;
}

std::chrono::steady_clock::time_point JSONLocalStorage::RetryAt() const
{
    std::lock_guard lock(healthLock_);
    return retryAt_;
}

// Takes lock_ before fileLock_, the fixed order; lock_ is recursive, so callers may hold it
// already. The document stays locked until the file is written, which is the cost of working
// without the writer thread.
bool JSONLocalStorage::WriteDataToFile()
{
    std::lock_guard lock(lock_);
    if (writesLocked_) {
        return false;
    }
    const std::string text = Serialize(data_);
    std::lock_guard files(fileLock_);
    return ReplaceFile(text);
}

void JSONLocalStorage::Save()
{
    std::lock_guard lock(lock_);
    // In a batch or with the writer thread the document is only marked as changed. Otherwise the
    // write happens at once, without regard to the retry pause.
    if (batchDepth_ > 0 || writerMode_) {
        fileCurrent_ = false;  // Commit or the batch's end writes it
        return;
    }
    fileCurrent_ = WriteDataToFile();
}

void JSONLocalStorage::Commit()
{
    std::lock_guard lock(lock_);
    if (fileCurrent_ || batchDepth_ > 0 || writesLocked_) {
        return;
    }
    if (!writerMode_) {
        // Only Commit honours the pause here, so calling it often on a failing disk does not write
        // each time.
        if (Clock::now() >= RetryAt()) {
            fileCurrent_ = WriteDataToFile();
        }
        return;
    }
    // The text is made under lock_, so the writer gets a finished snapshot and never needs the
    // document.
    HandToWriter(Serialize(data_));
    // Means handed over, not yet on disk. The writer keeps the bytes until they are written or
    // newer ones replace them, and StopWriter sets the flag back if they never land.
    fileCurrent_ = true;
}

// Replaces bytes still waiting and numbers the new ones. If generations 4 and 5 are handed over
// before the writer wakes, only 5 is written, and writtenGen_ at 5 also satisfies a Flush waiting
// for 4.
void JSONLocalStorage::HandToWriter(std::string bytes)
{
    {
        std::lock_guard queue(writerLock_);
        pending_ = std::move(bytes);
        pendingEpoch_ = epoch_;
        pendingGen_ = ++handedGen_;
    }
    writerWake_.notify_all();
}

// True means that everything handed over so far has been dealt with. Without the writer thread it
// writes on the spot, ignoring both the retry pause and the timeout; an open batch is not written.
bool JSONLocalStorage::Flush(std::chrono::milliseconds timeout)
{
    if (writesLocked_) {
        return false;
    }
    {
        std::lock_guard lock(lock_);
        if (!writerMode_) {
            if (!fileCurrent_ && batchDepth_ == 0) {
                fileCurrent_ = WriteDataToFile();
            }
            return fileCurrent_;
        }
    }
    // Hands over changes not yet committed, so the target read below includes them.
    Commit();
    std::unique_lock queue(writerLock_);
    const std::uint64_t target = handedGen_;
    const std::uint64_t failuresBefore = failures_;
    if (writtenGen_ >= target) {
        return true;
    }
    // Past the retry pause: the game may be about to die. Only for bytes
    // still waiting; a write under way is not tried twice because of it.
    if (pending_) {
        attemptNow_ = true;
    }
    writerWake_.notify_all();
    // Waiting ends when the target is written, when an attempt at it fails after this call began,
    // or when the writer stops. With a target of 7, a failure of generation 6 does not end it,
    // because 7 may still succeed.
    writerDone_.wait_for(queue, timeout, [&] {
        return writtenGen_ >= target || (failures_ > failuresBefore && lastFailedGen_ >= target) || stopWriter_;
    });
    return writtenGen_ >= target;
}

// Holds writerLock_ except during file work, so handing over new bytes never waits for the disk.
void JSONLocalStorage::WriterLoop()
{
    std::unique_lock queue(writerLock_);
    for (;;) {
        // Checked again after each wake, since wakes can be spurious and RetryAt may have moved.
        // RetryAt takes healthLock_ while writerLock_ is held, so code holding healthLock_ must
        // not take writerLock_.
        while (!stopWriter_ && !(pending_ && (attemptNow_ || Clock::now() >= RetryAt()))) {
            if (pending_) {
                writerWake_.wait_until(queue, RetryAt());
            } else {
                writerWake_.wait(queue);
            }
        }
        if (stopWriter_) {
            return;  // StopWriter flushed first
        }
        // Bytes, generation and epoch are taken together before unlocking, because HandToWriter
        // may overwrite all three during the write.
        std::string bytes = std::move(*pending_);
        pending_.reset();
        const std::uint64_t gen = pendingGen_;
        const std::uint64_t epoch = pendingEpoch_;
        attemptNow_ = false;
        queue.unlock();
        bool ok = true;
        {
            std::lock_guard files(fileLock_);
            // Compared under fileLock_, which Initialize holds while it raises the epoch, so the
            // answer cannot change before the write ends. Outdated bytes are skipped with ok still
            // true, so they do not count as a failure.
            if (epoch == epoch_) {
                ok = ReplaceFile(bytes);
            }
        }
        queue.lock();
        if (ok) {
            // Initialize may have moved writtenGen_ ahead in the meantime; with gen 3 and
            // writtenGen_ already at 5, std::max keeps it from going back.
            writtenGen_ = std::max(writtenGen_, gen);
        } else {
            ++failures_;
            lastFailedGen_ = gen;
            // Try these bytes again later unless newer ones came meanwhile.
            if (!pending_ && !writesLocked_) {
                // The bytes go back with their own generation and epoch, so a Flush still
                // recognises them and a reload still drops them.
                pending_ = std::move(bytes);
                pendingGen_ = gen;
                pendingEpoch_ = epoch;
            }
        }
        writerDone_.notify_all();
    }
}

void JSONLocalStorage::UseWriterThread(bool on)
{
    if (!on) {
        StopWriter();
        return;
    }
    std::lock_guard lock(lock_);
    if (writerMode_) {
        return;
    }
    {
        std::lock_guard queue(writerLock_);
        // Left over from an earlier stop, this flag would make the new thread return at once, so
        // it is cleared before the thread starts.
        stopWriter_ = false;
    }
    writerMode_ = true;
    writer_ = std::thread([this] { WriterLoop(); });
}

void JSONLocalStorage::StopWriter()
{
    if (!writer_.joinable()) {
        return;
    }
    // Flushing comes before the stop flag, since WriterLoop returns on that flag without writing
    // what is pending.
    const bool flushed = Flush(kCloseFlush);
    if (!flushed && !writesLocked_) {
        Engine::Debug::LogError(std::string(kTag) + "the last changes could not be saved before the writer stopped");
    }
    {
        std::lock_guard queue(writerLock_);
        stopWriter_ = true;
        pending_.reset();
    }
    writerWake_.notify_all();
    writerDone_.notify_all();
    // writerLock_ is released before the join because the writer needs it to see the flag and
    // finish. The writer may also still be inside a write, which is completed first.
    writer_.join();
    std::lock_guard lock(lock_);
    writerMode_ = false;
    // Commit marked the document as current when it handed the bytes over; as they did not reach
    // the disk in time, that mark is taken back.
    if (!flushed) {
        fileCurrent_ = false;  // so the next Save or Commit tries again
    }
}

// Can lower the limit but not raise it: asking for 8 MiB gives 4 MiB. The limit is checked only in
// Fits, so a document already above it stays, and a Set that leaves it too large is refused.
void JSONLocalStorage::SetSizeLimit(std::size_t bytes)
{
    std::lock_guard lock(lock_);
    sizeLimit_ = std::min(bytes, kMaxSaveBytes);
}

void JSONLocalStorage::SetRetryInterval(std::chrono::milliseconds interval)
{
    std::lock_guard lock(healthLock_);
    retryInterval_ = interval;
}

SaveHealthStatus JSONLocalStorage::Health() const
{
    std::lock_guard lock(healthLock_);
    return health_;
}

// Reads and clears in one step under the lock, so each raised notice is handed out once.
bool JSONLocalStorage::TakeHealthNotice()
{
    std::lock_guard lock(healthLock_);
    return std::exchange(healthNotice_, false);
}

bool JSONLocalStorage::TakeDiscardedNotice()
{
    std::lock_guard lock(lock_);
    return std::exchange(discardedNotice_, false);
}

std::uint64_t JSONLocalStorage::FileWrites() const { return fileWrites_; }

// Batches nest by counting. Three Sets inside one batch lead to a single write at the outermost
// EndBatch.
void JSONLocalStorage::BeginBatch()
{
    std::lock_guard lock(lock_);
    ++batchDepth_;
}

void JSONLocalStorage::EndBatch()
{
    std::lock_guard lock(lock_);
    // The depth drops before Save is called, because Save only marks the document while the depth
    // is above zero.
    if (--batchDepth_ == 0 && !fileCurrent_) {
        Save();
    }
}

// Adds no digest here; it is the same as Save.
void JSONLocalStorage::SaveWithHash() { Save(); }

// Removes one extra file beside the save and leaves the save, backup and checksum alone. Errors go
// into ec, so nothing is thrown and a failed removal is ignored.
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

// Writes an empty document in place of removing the save, so ReplaceFile rotates as usual and the
// previous contents can become the backup.
void JSONLocalStorage::DeleteAll()
{
    std::lock_guard lock(lock_);
    data_ = Json::object();
    sizeEstimate_ = EstimateSize(data_);
    fileCurrent_ = false;
    Save();
    DeleteFiles();
}

// Returns a full copy made under the lock, so later changes to the store do not show in it.
Json JSONLocalStorage::GetSerializedData() const
{
    std::lock_guard lock(lock_);
    return data_;
}

// The same full copy: a digest stored under HASH_KEY is not taken out here.
Json JSONLocalStorage::GetSerializedDataForHash() const { return GetSerializedData(); }
