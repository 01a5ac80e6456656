/*
 * Layers ROT47 scrambling and a SHA-1 digest over a JSON document store. On the way in,
 * Deserialize undoes the scrambling before the base class parses, and CheckDocument compares the
 * stored digest with one computed from the parsed document. On the way out, the typed setters go
 * through PutWithDigest, which updates value and digest under lock_ before a single Save(), and
 * Serialize scrambles the text. Both directions build the digest's input in HashInput, so a change
 * to its format makes existing saves stop matching.
 */
#include "framework/storage/ROTSecuredLocalStorage.h"

#include "framework/storage/LocalStorageKeys.h"
#include "framework/storage/StorageSettings.h"
#include "framework/util/InvariantText.h"
#include "framework/util/Util.h"

#include "platform/engine/Debug.h"
#include "platform/engine/DeviceInfo.h"

#include <algorithm>

#include <openssl/evp.h>

using Engine::Json;

ROTSecuredLocalStorage::ROTSecuredLocalStorage(std::filesystem::path filePath, std::shared_ptr<SaveFileIO> io,
                                               DeviceIdSource deviceId, IdentifierIsNewSource identifierIsNew)
    : JSONLocalStorage(std::move(filePath), std::move(io), false),
      deviceId_(std::move(deviceId)),
      identifierIsNew_(std::move(identifierIsNew))
{
    if (!deviceId_) {
        deviceId_ = [] { return Engine::DeviceInfo::deviceUniqueIdentifier(); };
        if (!identifierIsNew_) {
            identifierIsNew_ = [] { return Engine::DeviceInfo::identifierIsNew(); };
        }
    }
    if (!identifierIsNew_) {
        identifierIsNew_ = [] { return false; };
    }
    // Has to come after both sources are set, since the digest check calls them. It runs here
    // because virtual calls made during the base constructor would not reach this class's
    // overrides.
    Initialize();
}

// Closes while this class is still whole; once the base destructor runs, virtual calls no longer
// reach Serialize here.
ROTSecuredLocalStorage::~ROTSecuredLocalStorage() { Close(); }

bool ROTSecuredLocalStorage::IsImportantKey(std::string_view key)
{
    const auto& keys = LocalStorageKeys::IMPORTANT_KEYS;
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

std::string ROTSecuredLocalStorage::QK_RANDOM() { return StorageSettings::SaveSalt(); }

std::string ROTSecuredLocalStorage::ROT47(std::string_view text) { return Orvel::Util::ROT47Str(text); }

void ROTSecuredLocalStorage::ROT47(std::span<std::uint8_t> bytes)
{
    for (auto& b : bytes) {
        if (b >= 33 && b <= 126) {
            // The +14 is 47 less the 33 that brings the range to zero. 'A' is 65: 65 + 14 = 79,
            // and 33 + 79 = 112, 'p'. Back again, (112 + 14) % 94 = 32, and 33 + 32 = 65.
            b = static_cast<std::uint8_t>(33 + ((b + 14) % 94));
        }
    }
}

std::string ROTSecuredLocalStorage::Encode(std::string_view text)
{
    const std::string rotated = ROT47(text);
    // Four characters for each started group of three bytes: 4 bytes give 4 * (6 / 3) = 8.
    // EVP_EncodeBlock also writes a closing NUL, which lands on the string's own terminator.
    std::string out(4 * ((rotated.size() + 2) / 3), '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                  reinterpret_cast<const unsigned char*>(rotated.data()), static_cast<int>(rotated.size()));
    out.resize(static_cast<std::size_t>(std::max(n, 0)));
    return out;
}

std::optional<std::string> ROTSecuredLocalStorage::Decode(std::string_view text)
{
    if (text.size() % 4 != 0) {
        return std::nullopt;
    }
    std::string out(3 * (text.size() / 4), '\0');
    const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                  reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (n < 0) {
        return std::nullopt;
    }
    std::size_t size = static_cast<std::size_t>(n);
    // "QQ==" decodes to 3 bytes; the two '=' take that down to the 1 real byte.
    for (std::size_t i = text.size(); i > 0 && text[i - 1] == '=' && size > 0; --i) {
        --size;  // the decoder counts padding as zero bytes
    }
    out.resize(size);
    return ROT47(out);
}

std::optional<Json> ROTSecuredLocalStorage::Deserialize(const std::optional<std::string>& text) const
{
    // Missing text is passed on as it is, so the base class alone decides what a missing file
    // means.
    if (!text) {
        return JSONLocalStorage::Deserialize(text);
    }
    return JSONLocalStorage::Deserialize(ROT47(*text));
}

std::string ROTSecuredLocalStorage::Serialize(const Json& document) const
{
    return ROT47(JSONLocalStorage::Serialize(document));
}

namespace {

// The digest's input for a document: the important keys' text forms joined by
// commas (an absent key contributes nothing), the salt, the device.
std::string HashInput(const Json& document, const std::string& deviceId)
{
    std::string input;
    bool first = true;
    // The order of IMPORTANT_KEYS is part of the signed format: adding, removing or reordering
    // keys changes the digest of saves already written. Separators are added for absent keys too,
    // so values 5, none and 7 start the input as "5,,7" and a value cannot slide into its
    // neighbour's place.
    for (std::string_view key : LocalStorageKeys::IMPORTANT_KEYS) {
        if (!first) {
            input += LocalStorage::SEPARATOR;
        }
        first = false;
        const auto it = document.find(std::string(key));
        // An explicit null signs the same as an absent key.
        if (it != document.end() && !it->is_null()) {
            input += Orvel::InvariantText::FromJson(*it);
        }
    }
    input += ROTSecuredLocalStorage::QK_RANDOM();
    input += deviceId;
    return input;
}

}  // namespace

std::string ROTSecuredLocalStorage::GetSerializedDataForHashText() const
{
    // PutWithDigest, SaveWithHash, ValidateStorage and DeleteKey already hold lock_ when they get
    // here through Digest(), so lock_ must be a mutex its owning thread can take again.
    std::lock_guard lock(lock_);
    return HashInput(data_, deviceId_());
}

std::string ROTSecuredLocalStorage::Digest() const { return Orvel::Util::SHA1Encode(GetSerializedDataForHashText()); }

// Hashes the document it is given and not data_, so it takes no lock; CheckDocument needs this to
// judge a document passed in by its caller.
std::string ROTSecuredLocalStorage::DigestOf(const Json& document) const
{
    return Orvel::Util::SHA1Encode(HashInput(document, deviceId_()));
}

// An empty result accepts the document; any other text is the reason for refusing it. resigned is
// set when the digest inside the document was replaced, so the caller can tell that it now differs
// from what was read.
std::string ROTSecuredLocalStorage::CheckDocument(Json& document, bool& resigned) const
{
    std::string why = JSONLocalStorage::CheckDocument(document, resigned);
    if (!why.empty()) {
        return why;
    }
    const auto stored = document.find(std::string(LocalStorageKeys::HASH_KEY));
    if (stored == document.end()) {
        // A document without a digest passes only if it has no important key either. Otherwise it
        // falls through and is treated like a mismatch, so deleting the digest does not get around
        // the check.
        const bool anyImportant = std::any_of(LocalStorageKeys::IMPORTANT_KEYS.begin(),
                                              LocalStorageKeys::IMPORTANT_KEYS.end(),
                                              [&](std::string_view key) { return document.contains(std::string(key)); });
        if (!anyImportant) {
            return {};  // nothing signed yet, as after DeleteAll
        }
    }
    const std::string expected = DigestOf(document);
    if (stored != document.end() && stored->get_ref<const std::string&>() == expected) {
        return {};
    }
    // The identifier files went, not the save: keep the player's progress.
    if (identifierIsNew_()) {
        document[std::string(LocalStorageKeys::HASH_KEY)] = expected;
        resigned = true;
        return {};
    }
    return "its digest does not match";
}

void ROTSecuredLocalStorage::PutWithDigest(std::string_view key, Json value)
{
    std::lock_guard lock(lock_);
    // Returning here skips the digest and the Save() too, so a value turned away costs no file
    // write.
    if (Holds(key, value) || !Fits(key, value)) {
        return;
    }
    // The value goes in before Digest() reads the document; the other way round, the stored digest
    // would describe the old value.
    Put(key, std::move(value));
    if (IsImportantKey(key)) {
        Put(LocalStorageKeys::HASH_KEY, Json(Digest()));
    }
    Save();
}

void ROTSecuredLocalStorage::SetInt(std::string_view key, std::int32_t value) { PutWithDigest(key, Json(value)); }

void ROTSecuredLocalStorage::SetLong(std::string_view key, std::int64_t value) { PutWithDigest(key, Json(value)); }

void ROTSecuredLocalStorage::SetString(std::string_view key, std::string_view value)
{
    PutWithDigest(key, Json(std::string(value)));
}

void ROTSecuredLocalStorage::SaveWithHash()
{
    std::lock_guard lock(lock_);
    // Signs the document as it stands without comparing the old digest first, so call
    // ValidateStorage before this if a mismatch matters.
    Put(LocalStorageKeys::HASH_KEY, Json(Digest()));
    Save();
}

bool ROTSecuredLocalStorage::ValidateStorage()
{
    std::lock_guard lock(lock_);
    // A missing digest fails here even when no important key is present, unlike in CheckDocument.
    const auto stored = GetString(LocalStorageKeys::HASH_KEY);
    if (stored && *stored == Digest()) {
        return true;
    }
    Engine::Debug::LogError("*** [Secured Storage] ERROR - Hash Mismatch ***");
    return false;
}

void ROTSecuredLocalStorage::DeleteKey(std::string_view key)
{
    std::lock_guard lock(lock_);
    // Erased before the digest is made, so the key's place in the hash input is already empty.
    const bool removed = Erase(key);
    if (IsImportantKey(key)) {
        // Also for a key that was not there: the digest is made fresh anyway.
        Put(LocalStorageKeys::HASH_KEY, Json(Digest()));
        Save();
    } else if (removed) {
        Save();
    }
}
