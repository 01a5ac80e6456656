#pragma once
// What every fuzz target shares: a scratch home and data root of its own
// under the temporary folder (removed at a normal exit), so a target never
// touches the player's folders or the repository, and a silent log, since
// every refused input logs and the fuzzer runs thousands a second.
// Call Setup() once, from LLVMFuzzerInitialize.

#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <unistd.h>

namespace FuzzSupport {

inline std::filesystem::path& Root()
{
    static std::filesystem::path root;
    return root;
}

// The persistent data folder of the scratch home.
inline std::filesystem::path Persistent() { return Engine::Application::persistentDataPath(); }
// The built-in resources of the scratch data root.
inline std::filesystem::path Resources() { return Root() / "res"; }

inline void Setup()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "kodran-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::abort();
    }
    Root() = pattern;
    std::filesystem::create_directories(Resources());
    ::setenv("KODRAN_HOME", (Root() / "home").c_str(), 1);
    ::setenv("KODRAN_DATA", Resources().c_str(), 1);
    Engine::Application::ResetFolders();
    Engine::Debug::SetSink([](Engine::LogLevel, std::string_view) {});
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(Root(), ec);
    });
}

inline std::string_view Text(const unsigned char* data, std::size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace FuzzSupport
