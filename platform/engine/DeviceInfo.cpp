#include "platform/engine/DeviceInfo.h"

#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"

#include <fstream>
#include <mutex>
#include <optional>
#include <random>
#include <sstream>

#include <openssl/rand.h>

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
}

}  // namespace Engine
