#pragma once
// Facts about the running program and its data folders.
//
// The persistent data folder holds the player's save and cached copies; the
// temporary cache folder holds what can be fetched again. On Linux they live
// under the XDG data and cache folders in "kodran-run"; `--home DIR` or the
// environment variable KODRAN_HOME moves both (DIR/data and DIR/cache) so that
// tests and CI never touch a player's files. Built-in resources come from the
// data root: `--data DIR`, KODRAN_DATA, or the folder the build was made from.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class RuntimePlatform { LinuxPlayer, Android };

class Application {
public:
    static constexpr std::string_view kFolderName = "kodran-run";

    // Takes the folders given as --home and --data (none: the environment's
    // or the default) and resolves the folders again.
    static void Configure(std::optional<std::filesystem::path> home, std::optional<std::filesystem::path> data);

    static const std::filesystem::path& persistentDataPath();
    static const std::filesystem::path& temporaryCachePath();
    static const std::filesystem::path& dataRoot();

    static RuntimePlatform platform();
    static bool isAndroid() { return platform() == RuntimePlatform::Android; }
    static std::string version();
    static std::string identifier();
    static bool isHeadless();
    static void SetHeadless(bool headless);

    // Opens an http(s) or mailto address in the desktop's handler. Other
    // schemes are refused. The last address is kept for tests.
    static bool OpenURL(std::string_view url);
    static const std::string& lastOpenedURL();

    static void Quit();
    static bool quitRequested();
    static void ClearQuitRequest();

    // Re-reads KODRAN_HOME / KODRAN_DATA (tests set them before calling).
    static void ResetFolders();
};

}  // namespace Engine
