/*
 * Works out the persistent, cache and data folders on first use and keeps them, with the headless
 * flag, the quit flag and the last address, in function-local statics. Configure stores the
 * command-line folders in two optionals and then has ResetFolders resolve again, so it should run
 * before other code reads a path; an earlier getter call would already have created the
 * environment's folders. Nothing here takes a lock.
 */
#include "platform/engine/Application.h"

#include "platform/engine/Debug.h"

#include <cstdlib>
#include <optional>
#include <utility>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace Engine {
namespace {

struct Folders {
    std::filesystem::path persistent;
    std::filesystem::path cache;
    std::filesystem::path data;
};

// Being optional, it tells "not given" from "given": a flag that is set hides the environment
// variable even when its path is empty, and Resolve then falls through to the default.
std::optional<std::filesystem::path>& HomeFlag()
{
    static std::optional<std::filesystem::path> flag;
    return flag;
}

std::optional<std::filesystem::path>& DataFlag()
{
    static std::optional<std::filesystem::path> flag;
    return flag;
}

// An unset and an empty variable both come back as an empty path, so callers need only test
// empty().
std::filesystem::path EnvPath(const char* name)
{
    const char* v = std::getenv(name);
    return (v && *v) ? std::filesystem::path(v) : std::filesystem::path();
}

Folders Resolve()
{
    Folders f;
    std::filesystem::path home = HomeFlag() ? *HomeFlag() : EnvPath("KODRAN_HOME");
    if (!home.empty()) {
        f.persistent = home / "data";
        f.cache = home / "cache";
    } else {
        std::filesystem::path user = EnvPath("HOME");
        if (user.empty()) {
            user = std::filesystem::temp_directory_path();
        }
        std::filesystem::path xdgData = EnvPath("XDG_DATA_HOME");
        std::filesystem::path xdgCache = EnvPath("XDG_CACHE_HOME");
        // With HOME=/home/p and no XDG_DATA_HOME this gives /home/p/.local/share/kodran-run; with
        // XDG_DATA_HOME=/x it gives /x/kodran-run.
        f.persistent = (xdgData.empty() ? user / ".local" / "share" : xdgData) / Application::kFolderName;
        f.cache = (xdgCache.empty() ? user / ".cache" : xdgCache) / Application::kFolderName;
    }
    std::filesystem::path data = DataFlag() ? *DataFlag() : EnvPath("KODRAN_DATA");
    f.data = data.empty() ? std::filesystem::path(KODRAN_DATA_DIR) : data;

    std::error_code ec;
    // The error_code form reports instead of throwing, and a folder that already exists is no
    // error. After a failure the path is still kept, so the program starts and later writes fail.
    // The data root is never created here.
    std::filesystem::create_directories(f.persistent, ec);
    if (ec) {
        Debug::LogError("[Application] cannot create " + f.persistent.string() + ": " + ec.message());
    }
    std::filesystem::create_directories(f.cache, ec);
    if (ec) {
        Debug::LogError("[Application] cannot create " + f.cache.string() + ": " + ec.message());
    }
    return f;
}

Folders& Current()
{
    static Folders folders = Resolve();
    return folders;
}

struct State {
    bool headless = false;
    bool quit = false;
    std::string lastUrl;
};

State& AppState()
{
    static State s;
    return s;
}

}  // namespace

void Application::Configure(std::optional<std::filesystem::path> home, std::optional<std::filesystem::path> data)
{
    HomeFlag() = std::move(home);
    DataFlag() = std::move(data);
    ResetFolders();
}

// Assigns into the existing object, so references handed out by the path getters stay valid but
// read the new paths.
void Application::ResetFolders() { Current() = Resolve(); }

const std::filesystem::path& Application::persistentDataPath() { return Current().persistent; }
const std::filesystem::path& Application::temporaryCachePath() { return Current().cache; }
const std::filesystem::path& Application::dataRoot() { return Current().data; }

RuntimePlatform Application::platform()
{
#if defined(__ANDROID__)
    return RuntimePlatform::Android;
#else
    return RuntimePlatform::LinuxPlayer;
#endif
}

std::string Application::version() { return "1.0.0"; }
std::string Application::identifier() { return "com.orvel.kodranrun"; }

bool Application::isHeadless() { return AppState().headless; }
void Application::SetHeadless(bool headless) { AppState().headless = headless; }

bool Application::OpenURL(std::string_view url)
{
    const bool allowed = url.starts_with("https://") || url.starts_with("http://") || url.starts_with("mailto:");
    if (!allowed) {
        Debug::LogError("[Application] OpenURL refused an address with an unsupported scheme");
        return false;
    }
    // Stored before the headless return and the spawn, so it is recorded even when no handler
    // starts.
    AppState().lastUrl = std::string(url);
    if (isHeadless()) {
        return true;
    }
    // No shell: the address is one argument of xdg-open and nothing else.
    std::string target(url);
    char prog[] = "xdg-open";
    char* args[] = {prog, target.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns the error number itself. A true result means only that the helper was
    // started, not that it opened the address.
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, args, environ) != 0) {
        Debug::LogWarning("[Application] xdg-open is not available");
        return false;
    }
    return true;
}

const std::string& Application::lastOpenedURL() { return AppState().lastUrl; }

void Application::Quit() { AppState().quit = true; }
bool Application::quitRequested() { return AppState().quit; }
void Application::ClearQuitRequest() { AppState().quit = false; }

}  // namespace Engine
