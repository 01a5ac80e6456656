#pragma once
// Reads the player's save the way the next launch will, straight from the
// files in a home folder: ROT47 text of a JSON object whose "hash_key" is the
// SHA-1 of the important keys, the salt and the device identifier, and the
// checksum file beside it: the SHA-256 of each save file it vouches for, one
// a line, then "seal " and the SHA-256 of those lines. Judges them without
// the game's store, so a fault in the store cannot hide itself.
// Any thread; nothing throws; a file that cannot be judged says why.

#include "framework/storage/ROTSecuredLocalStorage.h"
#include "framework/storage/StorageSettings.h"
#include "platform/json/Json.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <openssl/sha.h>

namespace e2e {

namespace fs = std::filesystem;

inline fs::path DataDir(const fs::path& home) { return home / "data"; }
inline fs::path SavePath(const fs::path& home) { return DataDir(home) / std::string(StorageSettings::kSaveFileName); }
inline fs::path BackupPath(const fs::path& home) { return fs::path(SavePath(home).string() + ".bak"); }
inline fs::path ChecksumPath(const fs::path& home) { return fs::path(SavePath(home).string() + ".sum"); }
inline fs::path DeviceIdPath(const fs::path& home) { return DataDir(home) / "device_id"; }
inline fs::path DeviceIdCopyPath(const fs::path& home) { return DataDir(home) / "device_id.bak"; }

inline std::optional<std::string> ReadBytes(const fs::path& p)
{
    std::error_code ec;
    if (!fs::is_regular_file(p, ec)) {
        return std::nullopt;
    }
    std::ifstream in(p, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline bool WriteBytes(const fs::path& p, std::string_view bytes)
{
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

inline bool LooksLikeDeviceId(std::string_view id)
{
    if (id.size() != 32) {
        return false;
    }
    for (char c : id) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

// The identifier the next launch signs with: the file's first line, or its
// copy's when the file is gone or torn. Empty when neither holds one.
inline std::string DeviceId(const fs::path& home)
{
    for (const fs::path& p : {DeviceIdPath(home), DeviceIdCopyPath(home)}) {
        const auto bytes = ReadBytes(p);
        if (!bytes) {
            continue;
        }
        const std::string line = bytes->substr(0, bytes->find('\n'));
        if (LooksLikeDeviceId(line)) {
            return line;
        }
    }
    return {};
}

// The digest covers exactly these keys, in this order.
inline constexpr std::array<std::string_view, 6> kImportantKeys = {
    "current_character", "current_trophies", "coins", "player_name", "current_xp", "is_updated"};
// The important keys the store reads as integers.
inline constexpr std::array<std::string_view, 4> kIntegerKeys = {"current_trophies", "coins", "current_xp",
                                                                 "is_updated"};

// A value's text in the digest: integers in decimal, texts as they are.
inline std::string DigestText(const Engine::Json& v)
{
    if (v.is_string()) {
        return v.get<std::string>();
    }
    if (v.is_number_integer()) {
        return std::to_string(v.get<std::int64_t>());
    }
    if (v.is_null()) {
        return {};
    }
    if (v.is_boolean()) {
        return v.get<bool>() ? "True" : "False";
    }
    return Engine::JsonIO::Dump(v);
}

inline std::string SaveDigest(const Engine::Json& doc, std::string_view deviceId)
{
    std::string input;
    for (std::size_t i = 0; i < kImportantKeys.size(); ++i) {
        if (i > 0) {
            input += ',';
        }
        const auto it = doc.find(std::string(kImportantKeys[i]));
        if (it != doc.end()) {
            input += DigestText(*it);
        }
    }
    input += StorageSettings::kDefaultSaveSalt;
    input += deviceId;
    unsigned char sum[SHA_DIGEST_LENGTH];
    SHA1(reinterpret_cast<const unsigned char*>(input.data()), input.size(), sum);
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (unsigned char b : sum) {
        out += hex[b >> 4];
        out += hex[b & 15];
    }
    return out;
}

inline std::string FileSum(std::string_view bytes)
{
    unsigned char sum[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), sum);
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (unsigned char b : sum) {
        out += hex[b >> 4];
        out += hex[b & 15];
    }
    return out;
}

inline std::string ChecksumText(const std::vector<std::string>& sums)
{
    std::string text;
    for (const auto& sum : sums) {
        text += sum + "\n";
    }
    return text + "seal " + FileSum(text) + "\n";
}

// The sums the checksum file beside the save at `savePath` vouches for;
// nothing when it is missing or fails its seal (the digest alone judges then).
inline std::optional<std::vector<std::string>> ReadChecksum(const fs::path& savePath)
{
    const auto bytes = ReadBytes(fs::path(savePath.string() + ".sum"));
    if (!bytes || bytes->empty() || bytes->back() != '\n') {
        return std::nullopt;
    }
    std::vector<std::string> lines;
    std::istringstream in(*bytes);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    if (lines.size() < 2 || lines.size() > 4) {
        return std::nullopt;
    }
    lines.pop_back();  // the seal, which the whole text must match
    if (ChecksumText(lines) != *bytes) {
        return std::nullopt;
    }
    return lines;
}

// Puts a fresh digest in the document and writes it scrambled, with a
// checksum file vouching for it and the backup beside it, as the store would.
inline bool WriteSignedSave(const fs::path& p, Engine::Json doc, std::string_view deviceId)
{
    doc["hash_key"] = SaveDigest(doc, deviceId);
    const std::string bytes = ROTSecuredLocalStorage::ROT47(Engine::JsonIO::Dump(doc));
    std::vector<std::string> sums{FileSum(bytes)};
    if (const auto backup = ReadBytes(fs::path(p.string() + ".bak"))) {
        sums.push_back(FileSum(*backup));
    }
    return WriteBytes(fs::path(p.string() + ".sum"), ChecksumText(sums)) && WriteBytes(p, bytes);
}

inline bool IsIntegerValue(const Engine::Json& v)
{
    if (v.is_number_integer()) {
        return true;
    }
    if (!v.is_string()) {
        return false;
    }
    const std::string& s = v.get_ref<const std::string&>();
    std::size_t i = (!s.empty() && (s[0] == '-' || s[0] == '+')) ? 1 : 0;
    if (i == s.size()) {
        return false;
    }
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') {
            return false;
        }
    }
    return true;
}

struct SaveFile {
    enum class State { Missing, Bad, Good };
    State state = State::Missing;
    Engine::Json doc;  // the parsed object, also when only its digest is wrong
    std::string why;   // for Bad
    std::string sum;   // FileSum of its bytes, when there were any
    bool good() const { return state == State::Good; }
};

inline SaveFile ReadSave(const fs::path& p, std::string_view deviceId)
{
    SaveFile out;
    const auto bytes = ReadBytes(p);
    if (!bytes) {
        return out;
    }
    out.state = SaveFile::State::Bad;
    out.sum = FileSum(*bytes);
    auto parsed = Engine::JsonIO::Parse(ROTSecuredLocalStorage::ROT47(*bytes));
    if (!parsed || !parsed.value || !parsed.value->is_object()) {
        out.why = "not a JSON object (" + std::to_string(bytes->size()) + " bytes)";
        return out;
    }
    out.doc = std::move(*parsed.value);
    for (std::string_view key : kIntegerKeys) {
        const auto it = out.doc.find(std::string(key));
        if (it != out.doc.end() && !IsIntegerValue(*it)) {
            out.why = std::string(key) + " is not an integer";
            return out;
        }
    }
    const auto digest = out.doc.find("hash_key");
    if (digest == out.doc.end() || !digest->is_string()) {
        out.why = "no digest";
        return out;
    }
    if (digest->get<std::string>() != SaveDigest(out.doc, deviceId)) {
        out.why = "digest mismatch";
        return out;
    }
    out.state = SaveFile::State::Good;
    return out;
}

// The files a bad save was set aside as.
inline std::vector<fs::path> SetAsideSaves(const fs::path& home)
{
    std::vector<fs::path> out;
    const std::string prefix = std::string(StorageSettings::kSaveFileName) + ".bad-";
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(DataDir(home), ec)) {
        if (entry.path().filename().string().starts_with(prefix)) {
            out.push_back(entry.path());
        }
    }
    return out;
}

// How often the id stands in a comma-separated list, such as "unlocked_items".
inline int Occurrences(const std::string& list, const std::string& id)
{
    std::stringstream in(list);
    int n = 0;
    for (std::string item; std::getline(in, item, ',');) {
        n += item == id ? 1 : 0;
    }
    return n;
}

// A whole number the document holds as a number or a text; -1 when absent.
inline std::int64_t Counter(const Engine::Json& doc, std::string_view key)
{
    const auto it = doc.find(std::string(key));
    if (it == doc.end()) {
        return -1;
    }
    if (it->is_number()) {
        return static_cast<std::int64_t>(it->get<double>());
    }
    std::int64_t value = -1;
    if (it->is_string()) {
        const std::string& s = it->get_ref<const std::string&>();
        if (std::from_chars(s.data(), s.data() + s.size(), value).ec != std::errc()) {
            return -1;
        }
    }
    return value;
}

}  // namespace e2e
