#include "platform/engine/DeviceInfo.h"

#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Screen.h"

#include <fstream>
#include <mutex>
#include <optional>
#include <random>
#include <sstream>

#include <openssl/rand.h>
#include <sys/utsname.h>
#include <unistd.h>

namespace Engine {
namespace {

constexpr const char* kIdFile = "device_id";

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

std::string FirstLine(const char* path)
{
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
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
        if (line.rfind("PRETTY_NAME=", 0) == 0) {
            std::string v = line.substr(12);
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
        return static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
    }
    std::ifstream in("/proc/meminfo");
    std::string key;
    long long kb = 0;
    while (in >> key >> kb) {
        if (key == "MemTotal:") {
            return static_cast<int>(kb / 1024);
        }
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
    unsigned char bytes[16];
    if (RAND_bytes(bytes, sizeof bytes) != 1) {
        std::random_device rd;
        for (auto& b : bytes) {
            b = static_cast<unsigned char>(rd());
        }
    }
    static const char* hex = "0123456789abcdef";
    std::string id;
    for (unsigned char b : bytes) {
        id += hex[b >> 4];
        id += hex[b & 15];
    }
    return id;
}

}  // namespace

std::string DeviceInfo::deviceUniqueIdentifier()
{
    std::lock_guard lock(IdMutex());
    if (CachedId()) {
        return *CachedId();
    }
    const auto path = Application::persistentDataPath() / kIdFile;
    std::string id;
    {
        std::ifstream in(path);
        std::getline(in, id);
    }
    if (!LooksLikeId(id)) {
        id = MakeId();
        const auto tmp = path.string() + ".tmp";
        {
            std::ofstream out(tmp, std::ios::trunc);
            out << id << '\n';
        }
        std::error_code ec;
        std::filesystem::rename(tmp, path, ec);
        if (ec) {
            Debug::LogError("[DeviceInfo] cannot keep the device identifier: " + ec.message());
        }
    }
    CachedId() = id;
    return id;
}

void DeviceInfo::ResetCache()
{
    std::lock_guard lock(IdMutex());
    CachedId().reset();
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
