/*
 * Serves integer preferences from one cached JSON object, which the first call of any kind loads
 * from disk. Reads and key checks then use that object alone, and a set changes it before writing
 * the whole of it to the file. Dropping the cache makes the next call load again.
 */
#include "ui/frontend/story/PlayerPrefs.h"

#include "framework/util/FileReplace.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/json/Json.h"

#include <filesystem>
#include <limits>
#include <optional>
#include <string>

namespace PlayerPrefs {
namespace {

// Preferences are a few flags; anything bigger is not ours.
constexpr std::uintmax_t kMaxFileBytes = 64 * 1024;

std::optional<Engine::Json>& Cache()
{
    static std::optional<Engine::Json> cache;
    return cache;
}

std::filesystem::path FilePath() { return Engine::Application::persistentDataPath() / kFileName; }

Engine::Json& Values()
{
    std::optional<Engine::Json>& cache = Cache();
    if (cache) {
        return *cache;
    }
    // The empty object is stored before the file is looked at, so every early return leaves a
    // usable cache and a failed load is not tried or logged again on the next call.
    cache = Engine::Json::object();
    const std::filesystem::path path = FilePath();
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        return *cache;
    }
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    // The size is tested before parsing; a file of exactly 65536 bytes still passes.
    if (ec || size > kMaxFileBytes) {
        Engine::Debug::LogError("[PlayerPrefs] " + path.string() + " is unreadable or too big; starting empty");
        return *cache;
    }
    Engine::JsonResult read = Engine::JsonIO::ParseFile(path);
    if (!read || !read.value->is_object()) {
        Engine::Debug::LogError("[PlayerPrefs] " + path.string() + " is not a JSON object (" + read.error + "); starting empty");
        return *cache;
    }
    *cache = std::move(*read.value);
    return *cache;
}

}  // namespace

std::int32_t GetInt(std::string_view key, std::int32_t fallback)
{
    const Engine::Json& values = Values();
    const auto it = values.find(std::string(key));
    if (it == values.end() || !it->is_number_integer()) {
        return fallback;
    }
    // Read as 64 bits so the range test comes before narrowing: 2147483648 gives the fallback
    // instead of wrapping to a negative number.
    const std::int64_t v = it->get<std::int64_t>();
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) {
        return fallback;
    }
    return static_cast<std::int32_t>(v);
}

// True for a value of any type, so a key holding text exists here while GetInt still returns its
// fallback.
bool HasKey(std::string_view key) { return Values().contains(std::string(key)); }

void SetInt(std::string_view key, std::int32_t value)
{
    Engine::Json& values = Values();
    values[std::string(key)] = value;
    if (!Orvel::FileReplace::Write(FilePath(), Engine::JsonIO::Dump(values))) {
        Engine::Debug::LogError("[PlayerPrefs] could not write " + FilePath().string());
    }
}

void Reload() { Cache().reset(); }

}  // namespace PlayerPrefs
