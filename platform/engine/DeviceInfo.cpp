/*
 * Answers questions about the device from two caches, one for the identifier and one for the
 * system facts, both filled on first use under one mutex. The identifier comes from either of two
 * files, each repaired from the other, or is made from random bytes when neither holds a valid
 * one. Facts are gathered together by ReadFacts, and callers get copies. ResetCache empties both
 * caches, so the next call reads again.
 */
#include "platform/engine/DeviceInfo.h"

#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Digest.h"
#include "platform/engine/Screen.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <optional>
#include <random>
#include <sstream>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/utsname.h>
#include <unistd.h>

namespace Engine {
namespace {

constexpr const char* kIdFile = "device_id";
// A second copy, so one torn or lost file never changes the identifier.
constexpr const char* kIdCopyFile = "device_id.bak";

// Guards the cached identifier, its new flag and the facts. It is not recursive: a function
// holding it must not call another that locks it.
std::mutex& IdMutex()
{
    static std::mutex m;
    return m;
}

std::optional<std::string>& CachedId()
{
    static std::optional<std::string> id;
    return id;
}

bool& IdIsNew()
{
    static bool isNew = false;
    return isNew;
}

struct Facts {
    std::string model;
    std::string os;
    int memoryMb = 0;
    std::string name;
};

std::optional<Facts>& CachedFacts()
{
    static std::optional<Facts> facts;
    return facts;
}

constexpr const char* kUnknown = "unknown";

// A missing file gives an empty string, just as a placeholder does, so callers have one case to
// test.
std::string FirstLine(const char* path)
{
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    // Trimmed before the comparison below, or a placeholder with trailing blanks would pass as a
    // real name.
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r' || line.back() == '\t')) {
        line.pop_back();
    }
    // Firmware fills unset fields with placeholders rather than leaving them empty.
    if (line == "To be filled by O.E.M." || line == "Default string" || line == "System Product Name") {
        return {};
    }
    return line;
}

std::string OsReleaseName()
{
    std::ifstream in("/etc/os-release");
    std::string line;
    while (std::getline(in, line)) {
        // Searching back from position 0 can match only at the start of the line; the 12 below is
        // the length of this prefix.
        if (line.rfind("PRETTY_NAME=", 0) == 0) {
            std::string v = line.substr(12);
            // Drops the first and last characters: "Debian" with its quotes is 8 long and keeps
            // the 6 between. The size test stops a lone quote from making the length wrap round.
            if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'')) {
                v = v.substr(1, v.size() - 2);
            }
            return v;
        }
    }
    return {};
}

int MemoryMb()
{
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    if (pages > 0 && pageSize > 0) {
        // Widened before multiplying, since the byte count may not fit a 32-bit long: 4194304
        // pages of 4096 bytes are 16 GiB, which gives 16384.
        return static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
    }
    std::ifstream in("/proc/meminfo");
    std::string key;
    long long kb = 0;
    while (in >> key >> kb) {
        if (key == "MemTotal:") {
            return static_cast<int>(kb / 1024);
        }
        // Skips the unit after the number, so that the next read starts at a key. Without this,
        // "kB" would be taken as the key and the following number read would fail.
        in.ignore(256, '\n');
    }
    return 0;
}

Facts ReadFacts()
{
    Facts f;
    utsname u{};
    const bool haveUname = ::uname(&u) == 0;
    const std::string vendor = FirstLine("/sys/devices/virtual/dmi/id/sys_vendor");
    const std::string product = FirstLine("/sys/devices/virtual/dmi/id/product_name");
    // The vendor counts only together with a product; alone it would not tell machines apart, so
    // the architecture is used instead.
    if (!product.empty()) {
        f.model = vendor.empty() ? product : vendor + " " + product;
    } else {
        f.model = haveUname ? u.machine : kUnknown;
    }
    if (haveUname) {
        f.os = std::string(u.sysname) + " " + u.release;
        const std::string distro = OsReleaseName();
        if (!distro.empty()) {
            f.os += " (" + distro + ")";
        }
        f.os += std::string(" ") + u.machine;
    } else {
        f.os = kUnknown;
    }
    f.memoryMb = MemoryMb();
    char host[256] = {};
    // A truncated host name may come without its ending zero. Offering one byte less than the
    // zeroed buffer keeps the last one as terminator.
    f.name = (::gethostname(host, sizeof host - 1) == 0 && host[0] != '\0') ? host : kUnknown;
    return f;
}

// A copy, taken under the lock: ResetCache may replace the facts meanwhile.
Facts GetFacts()
{
    std::lock_guard lock(IdMutex());
    if (!CachedFacts()) {
        CachedFacts() = ReadFacts();
    }
    return *CachedFacts();
}

// Accepts just what MakeId produces: 16 bytes as 32 lower-case hex digits. Upper case is refused,
// so a change to HexText's digits would make stored identifiers unusable.
bool LooksLikeId(const std::string& s)
{
    if (s.size() != 32) {
        return false;
    }
    for (char c : s) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

std::string MakeId()
{
    // The kernel's generator, not OpenSSL's: its set-up stays resident for good.
    unsigned char bytes[16];
    // An error and a short read are treated alike: all 16 bytes are drawn again, one call for
    // each.
    if (::getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) {
        std::random_device rd;
        for (auto& b : bytes) {
            b = static_cast<unsigned char>(rd());
        }
    }
    return HexText(bytes, sizeof bytes);
}

// The identifier in a file, or nothing when it is missing or not one.
std::optional<std::string> ReadId(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Removes the single newline that WriteIdDurably adds. Any further whitespace makes the length
    // wrong, and the file then counts as unusable.
    if (!text.empty() && text.back() == '\n') {
        text.pop_back();
    }
    if (!LooksLikeId(text)) {
        return std::nullopt;
    }
    return text;
}

// A rename is a change to the folder, so the folder itself must be synced for the new name to
// survive a power loss.
bool SyncFolder(const std::filesystem::path& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// tmp, fsync, rename, fsync of the folder: a crash leaves the old file or the
// new one, never half of one.
std::string WriteIdDurably(const std::filesystem::path& path, const std::string& id)
{
    const auto tmp = path.string() + ".tmp";
    // The temporary file sits beside its target because rename replaces atomically only within one
    // file system. Truncating clears what an interrupted run left behind, and 0600 keeps the file
    // to its owner.
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        return std::strerror(errno);
    }
    const std::string text = id + "\n";
    const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    // Saved at once, because the close and unlink below may overwrite errno.
    const int writeErrno = errno;
    const bool synced = written && ::fsync(fd) == 0;
    const int syncErrno = errno;
    ::close(fd);
    if (!written || !synced) {
        ::unlink(tmp.c_str());
        return std::strerror(written ? syncErrno : (writeErrno ? writeErrno : EIO));
    }
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        ::unlink(tmp.c_str());
        return ec.message();
    }
    if (!SyncFolder(path.parent_path())) {
        return std::strerror(errno);
    }
    return {};
}

void KeepId(const std::filesystem::path& path, const std::string& id)
{
    // An empty string means success. A failure is only logged, so the caller still has an
    // identifier to use in this run.
    if (const std::string error = WriteIdDurably(path, id); !error.empty()) {
        Debug::LogError("[DeviceInfo] cannot keep the device identifier in " + path.filename().string() + ": " + error);
    }
}

}  // namespace

std::string DeviceInfo::deviceUniqueIdentifier()
{
    // Held through the reading and repairing too, so that two threads on a first run cannot each
    // make an identifier.
    std::lock_guard lock(IdMutex());
    if (CachedId()) {
        return *CachedId();
    }
    const auto folder = Application::persistentDataPath();
    const auto primary = ReadId(folder / kIdFile);
    const auto copy = ReadId(folder / kIdCopyFile);
    std::string id;
    IdIsNew() = false;
    if (primary) {
        id = *primary;
        // An empty optional differs from a filled one, so this covers a missing copy as well as
        // one with another identifier. The primary file wins.
        if (copy != primary) {
            KeepId(folder / kIdCopyFile, id);
        }
    } else if (copy) {
        id = *copy;
        Debug::LogWarning("[DeviceInfo] the device identifier file was lost or torn; repaired from its copy");
        KeepId(folder / kIdFile, id);
    } else {
        id = MakeId();
        IdIsNew() = true;
        KeepId(folder / kIdFile, id);
        KeepId(folder / kIdCopyFile, id);
    }
    // Cached even when the files could not be written, so the identifier stays the same until
    // ResetCache or the end of the process.
    CachedId() = id;
    return id;
}

bool DeviceInfo::identifierIsNew()
{
    // Called for its effect of setting the flag, and before the lock is taken, since it locks the
    // same mutex.
    deviceUniqueIdentifier();
    std::lock_guard lock(IdMutex());
    return IdIsNew();
}

void DeviceInfo::ResetCache()
{
    std::lock_guard lock(IdMutex());
    CachedId().reset();
    IdIsNew() = false;
    CachedFacts().reset();
}

std::string DeviceInfo::deviceModel() { return GetFacts().model; }
std::string DeviceInfo::operatingSystem() { return GetFacts().os; }
int DeviceInfo::systemMemorySize() { return GetFacts().memoryMb; }
std::string DeviceInfo::deviceName() { return GetFacts().name; }
bool DeviceInfo::isAndroid() { return Application::isAndroid(); }
int DeviceInfo::screenWidth() { return Screen::width; }
int DeviceInfo::screenHeight() { return Screen::height; }
float DeviceInfo::screenDpi() { return Screen::dpi; }

}  // namespace Engine
